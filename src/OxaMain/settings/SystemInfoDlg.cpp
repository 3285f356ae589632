// CSystemInfoDlg: the page's window, its controls, the two modes and the layout.
#include "settings/SystemInfoDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "settings/IndustryList.h"
#include "settings/OperatorDialogSupport.h"
#include "settings/SetCenterMessages.h"
#include "settings/WizardTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Profile.h>

namespace {

using D = CSystemInfoDlg;
using wizard::PixelItem;

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFT | SS_CENTERIMAGE | kShown;
// Owner-drawn buttons have no check state that Windows keeps for them, so the radio and check
// classes attached in DoDataExchange hold the state and paint it.
constexpr DWORD kPicture = BS_OWNERDRAW | WS_TABSTOP | kShown;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | kShown;
// There is no CBS_SORT here, so entries stay in the order they were added. The decimal lists rely
// on that, because LoadOptions works out a selection index from the value.
constexpr DWORD kList = CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | kShown;

// Where each control stands, in page pixels; the save button's place depends on the mode.
struct Place {
    int id;
    // Width and height, not the right and bottom edges; LayoutControls adds them to x and y when
    // it compares rectangles.
    int x, y, cx, cy;
};
// The places while m_nMode is MODE_SHOP. The height of 200 for the industry list takes in its
// dropped part, so it may run over the rows below.
constexpr Place kShopPlaces[] = {
    {D::IDC_NAME_LABEL, 110, 50, 65, 22},     {D::IDC_NAME, 175, 50, 345, 22},
    {D::IDC_MODE_LABEL, 110, 105, 65, 20},    {D::IDC_WHOLESALE, 180, 105, 70, 20},
    {D::IDC_RETAIL, 260, 105, 70, 20},        {D::IDC_BOTH, 340, 105, 90, 20},
    {D::IDC_INDUSTRY_LABEL, 110, 160, 65, 22}, {D::IDC_INDUSTRY, 180, 160, 220, 200},
    {D::IDC_ADDR_LABEL, 110, 215, 65, 22},    {D::IDC_ADDR, 175, 215, 350, 22},
    {D::IDC_CONTACT_LABEL, 110, 267, 65, 22}, {D::IDC_CONTACT, 175, 267, 350, 22},
    {D::IDC_MAIL_LABEL, 110, 319, 65, 22},    {D::IDC_MAIL, 175, 319, 350, 22},
    {D::IDC_QQ_LABEL, 110, 371, 65, 22},      {D::IDC_QQ, 175, 371, 350, 22},
    {D::IDC_SAVE, 175, 413, 88, 28},
};
// The places for the options mode. The save button stands in both tables, at x 175 in the store
// form and at x 210 here, so a mode switch has to lay the page out again.
constexpr Place kOptionPlaces[] = {
    {D::IDC_BILL_LABEL, 110, 50, 100, 20},         {D::IDC_PROD_CODE, 210, 50, 92, 20},
    {D::IDC_PROD_CODE_HINT, 302, 50, 340, 20},     {D::IDC_PICTURE, 210, 80, 70, 20},
    {D::IDC_PICTURE_HINT, 280, 80, 360, 20},       {D::IDC_EACH_DISCOUNT, 210, 110, 92, 20},
    {D::IDC_EACH_DISCOUNT_HINT, 302, 110, 300, 20}, {D::IDC_SYMBOL_LABEL, 110, 155, 100, 20},
    {D::IDC_SYMBOL, 210, 155, 150, 20},            {D::IDC_DECIMAL_LABEL, 110, 200, 100, 20},
    {D::IDC_COUNT_LABEL, 210, 200, 65, 20},        {D::IDC_COUNT_DECIMALS, 275, 200, 90, 200},
    {D::IDC_PRICE_LABEL, 375, 200, 90, 20},        {D::IDC_PRICE_DECIMALS, 465, 200, 90, 200},
    {D::IDC_PRICE_CONTROL_LABEL, 110, 250, 100, 20}, {D::IDC_CHECK_PRICE, 210, 250, 160, 20},
    {D::IDC_CUST_PRICE, 375, 250, 120, 20},        {D::IDC_CLOSE_LABEL, 110, 295, 100, 20},
    {D::IDC_TO_TRAY, 210, 295, 120, 20},           {D::IDC_EXIT, 375, 295, 160, 20},
    {D::IDC_START_LABEL, 110, 340, 100, 20},       {D::IDC_AUTO_START, 210, 340, 120, 20},
    {D::IDC_STOCK_WARNING, 375, 340, 160, 20},     {D::IDC_RECALC_LABEL, 110, 370, 110, 20},
    {D::IDC_RECALC_PROGRESS, 220, 370, 270, 20},   {D::IDC_RECALC, 510, 370, 80, 22},
    {D::IDC_RECALC_HINT, 130, 390, 500, 28},       {D::IDC_SAVE, 210, 413, 88, 28},
};

// Controls shown in store mode and hidden in options mode. The save button is in neither group, so
// switching modes never brings it back for a user from whom OnInitDialog hid it.
constexpr int kShopGroup[] = {D::IDC_NAME_LABEL, D::IDC_NAME,     D::IDC_MAIL_LABEL,    D::IDC_MAIL,
                              D::IDC_MODE_LABEL, D::IDC_WHOLESALE, D::IDC_RETAIL,       D::IDC_BOTH,
                              D::IDC_INDUSTRY_LABEL, D::IDC_INDUSTRY, D::IDC_ADDR_LABEL, D::IDC_ADDR,
                              D::IDC_CONTACT_LABEL, D::IDC_CONTACT, D::IDC_QQ_LABEL,    D::IDC_QQ};
// The counterpart for options mode. The progress bar is left out on purpose of the loop: its
// visibility also depends on a running recalculation, and ShowControlGroup decides it separately.
constexpr int kOptionGroup[] = {
    D::IDC_BILL_LABEL,    D::IDC_PROD_CODE,       D::IDC_PROD_CODE_HINT, D::IDC_PICTURE,
    D::IDC_PICTURE_HINT,  D::IDC_EACH_DISCOUNT,   D::IDC_EACH_DISCOUNT_HINT, D::IDC_SYMBOL_LABEL,
    D::IDC_SYMBOL,        D::IDC_DECIMAL_LABEL,   D::IDC_COUNT_LABEL,    D::IDC_COUNT_DECIMALS,
    D::IDC_PRICE_LABEL,   D::IDC_PRICE_DECIMALS,  D::IDC_PRICE_CONTROL_LABEL, D::IDC_CHECK_PRICE,
    D::IDC_CUST_PRICE,    D::IDC_CLOSE_LABEL,     D::IDC_TO_TRAY,        D::IDC_EXIT,
    D::IDC_START_LABEL,   D::IDC_AUTO_START,      D::IDC_STOCK_WARNING,  D::IDC_RECALC_LABEL,
    D::IDC_RECALC_HINT,   D::IDC_RECALC};

// Builds the template in memory instead of taking it from a resource. A new control needs an item
// here, a row in a place table and, if it follows the mode, an entry in a group.
platform::DialogTemplate SystemInfoTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT | WS_CLIPCHILDREN;
    // Pixels turned into dialog units for a base unit of 6 by 13 pixels: 680 * 4 / 6 gives 453 and
    // 460 * 8 / 13 gives 283, both rounded down.
    dialog.cx = 680 * 4 / 6;
    dialog.cy = 460 * 8 / 13;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    auto item = [](int id, const char16_t* cls, const char16_t* text, DWORD style, DWORD exStyle = 0) {
        // Position 0, 0 and size 10 by 10 are only placeholders; LayoutControls gives each control
        // its real rectangle from the place tables.
        return PixelItem(id, cls, text, style, 0, 0, 10, 10, exStyle);
    };
    // The order of the items is also the tab order. The currency symbol box is a plain
    // BS_CHECKBOX, which Windows does not toggle on a click, and the progress bar has no
    // WS_VISIBLE, so it starts hidden.
    dialog.items = {
        item(D::IDC_NAME_LABEL, u"STATIC", u"店铺名称*", kLabel),
        item(D::IDC_NAME, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE),
        item(D::IDC_MODE_LABEL, u"STATIC", u"经营方式", kLabel),
        item(D::IDC_WHOLESALE, u"BUTTON", u"批发", kPicture),
        item(D::IDC_RETAIL, u"BUTTON", u"零售", kPicture),
        item(D::IDC_BOTH, u"BUTTON", u"批零兼营", kPicture),
        item(D::IDC_INDUSTRY_LABEL, u"STATIC", u"行业范围", kLabel),
        item(D::IDC_INDUSTRY, u"COMBOBOX", u"", kList),
        item(D::IDC_ADDR_LABEL, u"STATIC", u"店铺地址", kLabel),
        item(D::IDC_ADDR, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE),
        item(D::IDC_CONTACT_LABEL, u"STATIC", u"联系方式", kLabel),
        item(D::IDC_CONTACT, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE),
        item(D::IDC_MAIL_LABEL, u"STATIC", u"电子邮箱*", kLabel),
        item(D::IDC_MAIL, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE),
        item(D::IDC_QQ_LABEL, u"STATIC", u"Q Q 号码", kLabel),
        item(D::IDC_QQ, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE),

        item(D::IDC_BILL_LABEL, u"STATIC", u"单据应用设置", kLabel),
        item(D::IDC_PROD_CODE, u"BUTTON", u"使用货品代码", kPicture),
        item(D::IDC_PROD_CODE_HINT, u"STATIC", u"（建议使用条形码作为货品代码，以便使用条形码扫描）", kLabel),
        item(D::IDC_PICTURE, u"BUTTON", u"使用图片", kPicture),
        item(D::IDC_PICTURE_HINT, u"STATIC", u"（货品能够导入图片，单据选择货品的时能显示图片）", kLabel),
        item(D::IDC_EACH_DISCOUNT, u"BUTTON", u"使用单行折扣", kPicture),
        item(D::IDC_EACH_DISCOUNT_HINT, u"STATIC", u"（销售单和进货单可对单个商品打折）", kLabel),
        item(D::IDC_SYMBOL_LABEL, u"STATIC", u"货币符号设置", kLabel),
        item(D::IDC_SYMBOL, u"BUTTON", u"开启打印货币符号", BS_CHECKBOX | WS_TABSTOP | kShown),
        item(D::IDC_DECIMAL_LABEL, u"STATIC", u"小数位设置", kLabel),
        item(D::IDC_COUNT_LABEL, u"STATIC", u"数量小数位", kLabel),
        item(D::IDC_COUNT_DECIMALS, u"COMBOBOX", u"", kList),
        item(D::IDC_PRICE_LABEL, u"STATIC", u"单价小数位", kLabel),
        item(D::IDC_PRICE_DECIMALS, u"COMBOBOX", u"", kList),
        item(D::IDC_PRICE_CONTROL_LABEL, u"STATIC", u"销售单价格控制", kLabel),
        item(D::IDC_CHECK_PRICE, u"BUTTON", u"销售价低于进货价提示", kPicture),
        item(D::IDC_CUST_PRICE, u"BUTTON", u"使用大客户价", kPicture),
        item(D::IDC_CLOSE_LABEL, u"STATIC", u"关闭本软件时", kLabel),
        item(D::IDC_TO_TRAY, u"BUTTON", u"最小化到托盘", kPicture),
        item(D::IDC_EXIT, u"BUTTON", u"退出岚舟青禾门市版", kPicture),
        item(D::IDC_START_LABEL, u"STATIC", u"开机启动设置", kLabel),
        item(D::IDC_AUTO_START, u"BUTTON", u"开机自动启动", kPicture),
        item(D::IDC_STOCK_WARNING, u"BUTTON", u"开启库存预警提示", kPicture),
        item(D::IDC_RECALC_LABEL, u"STATIC", u"利润成本重新核算", kLabel),
        item(D::IDC_RECALC_PROGRESS, u"msctls_progress32", u"", 0),
        item(D::IDC_RECALC, u"BUTTON", u"重新核算", BS_PUSHBUTTON | WS_TABSTOP | kShown),
        item(D::IDC_RECALC_HINT, u"STATIC",
             u"提示：重新核算后，负库存导致的异常成本会得到修复，利润和库存金额会随之修正", SS_LEFT | kShown),
        item(D::IDC_SAVE, u"BUTTON", u"", BS_PUSHBUTTON | WS_TABSTOP | kShown),
    };
    return dialog;
}

// Registered during static initialisation, so the template is known under its id before a dialog
// object is constructed.
const platform::DialogTemplateRegistrar g_systemInfoTemplate(CSystemInfoDlg::IDD, SystemInfoTemplate());

} // namespace

// The ranges rely on the numeric ids: 2424 to 2427 takes in stock warning, low-price check,
// customer price and picture, while autostart at 2423 stays just outside with its own handler.
// Retail is 1544, away from 1633 and 1634, and so needs its own entry. Renumbering a control can
// silently send its clicks to another handler.
BEGIN_MESSAGE_MAP(CSystemInfoDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(CSystemInfoDlg::IDC_PROD_CODE, CSystemInfoDlg::IDC_PROD_CODE, &CSystemInfoDlg::OnCheck)
    ON_COMMAND_RANGE(CSystemInfoDlg::IDC_STOCK_WARNING, CSystemInfoDlg::IDC_PICTURE, &CSystemInfoDlg::OnCheck)
    ON_COMMAND_RANGE(CSystemInfoDlg::IDC_EACH_DISCOUNT, CSystemInfoDlg::IDC_EACH_DISCOUNT, &CSystemInfoDlg::OnCheck)
    ON_COMMAND_RANGE(CSystemInfoDlg::IDC_SYMBOL, CSystemInfoDlg::IDC_SYMBOL, &CSystemInfoDlg::OnCheck)
    ON_COMMAND_RANGE(CSystemInfoDlg::IDC_RETAIL, CSystemInfoDlg::IDC_RETAIL, &CSystemInfoDlg::OnModeRadio)
    ON_COMMAND_RANGE(CSystemInfoDlg::IDC_WHOLESALE, CSystemInfoDlg::IDC_BOTH, &CSystemInfoDlg::OnModeRadio)
    ON_COMMAND_RANGE(CSystemInfoDlg::IDC_TO_TRAY, CSystemInfoDlg::IDC_EXIT, &CSystemInfoDlg::OnCloseRadio)
    ON_BN_CLICKED(CSystemInfoDlg::IDC_AUTO_START, &CSystemInfoDlg::OnAutoStart)
    ON_BN_CLICKED(CSystemInfoDlg::IDC_SAVE, &CSystemInfoDlg::OnSave)
    ON_BN_CLICKED(CSystemInfoDlg::IDC_RECALC, &CSystemInfoDlg::OnRecalcCost)
    ON_CBN_SELCHANGE(CSystemInfoDlg::IDC_COUNT_DECIMALS, &CSystemInfoDlg::OnCountDecimalsChange)
    ON_CBN_SELCHANGE(CSystemInfoDlg::IDC_PRICE_DECIMALS, &CSystemInfoDlg::OnPriceDecimalsChange)
    ON_MESSAGE(CSystemInfoDlg::WM_RECALC_UI, &CSystemInfoDlg::OnRecalcUi)
    ON_MESSAGE(CSystemInfoDlg::WM_RECALC_DONE, &CSystemInfoDlg::OnRecalcDone)
END_MESSAGE_MAP()

CSystemInfoDlg::CSystemInfoDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // A manual-reset event, not signalled at first. Once set it stays set, so the worker sees the
    // stop request even if it was not waiting at that moment.
    m_hRecalcStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CSystemInfoDlg::~CSystemInfoDlg()
{
    // The worker has to be stopped before its stop event is closed below. OnDestroy makes the same
    // call, so StopRecalcWorker must cope with being called when no worker is left.
    StopRecalcWorker();
    if (m_hRecalcStop)
        CloseHandle(m_hRecalcStop);
}

void CSystemInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    // The members are attached to their windows here, during CDialog::OnInitDialog. Before that
    // they have no window, so code that touches them must run later.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME, m_edtName);
    DDX_Control(pDX, IDC_MAIL, m_edtMail);
    DDX_Control(pDX, IDC_ADDR, m_edtAddr);
    DDX_Control(pDX, IDC_CONTACT, m_edtContact);
    DDX_Control(pDX, IDC_QQ, m_edtQQ);
    DDX_Control(pDX, IDC_WHOLESALE, m_radWholesale);
    DDX_Control(pDX, IDC_RETAIL, m_radRetail);
    DDX_Control(pDX, IDC_BOTH, m_radBoth);
    DDX_Control(pDX, IDC_TO_TRAY, m_radToTray);
    DDX_Control(pDX, IDC_EXIT, m_radExit);
    DDX_Control(pDX, IDC_INDUSTRY, m_cmbIndustry);
    DDX_Control(pDX, IDC_COUNT_DECIMALS, m_cmbCountDecimals);
    DDX_Control(pDX, IDC_PRICE_DECIMALS, m_cmbPriceDecimals);
    DDX_Control(pDX, IDC_PROD_CODE, m_chkProdCode);
    DDX_Control(pDX, IDC_PICTURE, m_chkPicture);
    DDX_Control(pDX, IDC_EACH_DISCOUNT, m_chkEachDiscount);
    DDX_Control(pDX, IDC_CHECK_PRICE, m_chkCheckPrice);
    DDX_Control(pDX, IDC_CUST_PRICE, m_chkCustPrice);
    DDX_Control(pDX, IDC_AUTO_START, m_chkAutoStart);
    DDX_Control(pDX, IDC_STOCK_WARNING, m_chkStockWarning);
    DDX_Control(pDX, IDC_SYMBOL, m_chkSymbol);
    DDX_Control(pDX, IDC_RECALC_PROGRESS, m_barRecalc);
    DDX_Control(pDX, IDC_RECALC, m_btnRecalc);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
}

BOOL CSystemInfoDlg::IsAdmin() const
{
    // Without a main window the user counts as no administrator, so the page falls back to its
    // restricted form.
    return g_pMainDlg != nullptr && g_pMainDlg->m_bIsAdmin != 0;
}

void CSystemInfoDlg::SetupControls()
{
    // OnCtlColor hands out this brush, so it is a member that lives as long as the page. Creating
    // it belongs to the one-time set-up, not to a repaint.
    m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
    // The radio and check images get full paths built from the work folder. Their file names,
    // "unckeck" and "ckecked" included, must match the files on disk, so a spelling changed only
    // here would ask for a different file.
    const CString skin = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\";
    for (CGrapRadioBox* radio : {&m_radWholesale, &m_radRetail, &m_radBoth, &m_radToTray, &m_radExit}) {
        radio->SetCtrlBkColor(RGB(255, 255, 255));
        radio->SetRadioBtnImage(skin + u"radio_png\\unckeck_normal.png", skin + u"radio_png\\unckeck_over.png",
                                skin + u"radio_png\\unckeck_down.png", skin + u"radio_png\\ckecked_normal.png",
                                skin + u"radio_png\\ckecked_over.png", skin + u"radio_png\\ckecked_down.png");
    }
    for (CGrapChexBox* check : {&m_chkProdCode, &m_chkPicture, &m_chkEachDiscount, &m_chkCheckPrice,
                                &m_chkCustPrice, &m_chkAutoStart, &m_chkStockWarning}) {
        check->SetCtrlBkColor(RGB(255, 255, 255));
        check->SetCheckSkin(skin + u"login\\ChexBox.bmp", 16, 17);
    }
    m_btnSave.SetBackgroundImage(u"\\Skin2\\SetCenter\\setcenter_save_normal.bmp",
                                 u"\\Skin2\\SetCenter\\setcenter_save_on.bmp",
                                 u"\\Skin2\\SetCenter\\setcenter_save_press.bmp",
                                 u"\\Skin2\\SetCenter\\setcenter_save_normal.bmp",
                                 u"\\Skin2\\SetCenter\\setcenter_save_normal.bmp");
    // At most 14 whole digits and no decimals; OnInitDialog cuts the stored number to the same 14
    // characters.
    m_edtQQ.SetIntegerDigits(14);
    m_edtQQ.SetDecimalDigits(0);
}

BOOL CSystemInfoDlg::OnInitDialog()
{
    // This must come first: it runs DoDataExchange, and everything below works on the attached
    // controls.
    CDialog::OnInitDialog();
    SetupControls();
    const BOOL admin = IsAdmin();
    // 1. The screens' font; for others no save button and no decimal lists.
    operators::SetScreenFont(*this, {IDC_NAME, IDC_MAIL, IDC_ADDR, IDC_CONTACT, IDC_QQ, IDC_QQ_LABEL});
    // Hiding and disabling here only shapes the page. The save button stays hidden because neither
    // control group contains it.
    if (!admin) {
        m_btnSave.ShowWindow(SW_HIDE);
        m_cmbCountDecimals.EnableWindow(FALSE);
        m_cmbPriceDecimals.EnableWindow(FALSE);
    }
    // 2. The grey hints; the store inputs only for an administrator.
    m_edtName.SetTips(m_strNameHint);
    m_edtAddr.SetTips(m_strAddrHint);
    m_edtContact.SetTips(m_strContactHint);
    m_edtMail.SetTips(u"设置后可以通过邮箱找回密码");
    for (CWnd* input : std::initializer_list<CWnd*>{&m_edtName, &m_edtMail, &m_edtAddr, &m_edtContact, &m_edtQQ,
                                                    &m_cmbIndustry})
        input->EnableWindow(admin);
    // Done before the early returns below, so the controls leave their placeholder rectangles even
    // if the industry file or the shop record cannot be read.
    LayoutControls();
    // 3. The industry list, from the file the first-run wizard reads too.
    CStringArray industries;
    if (!settings::ReadIndustryNames(industries))
        return TRUE;
    for (const CString& industry : industries)
        m_cmbIndustry.AddString(industry, 0);
    // 4. and 5. The shop record, then the store-information mode.
    Json::Value shop;
    if (!CMVGetJsonData().ReadShopInfo(shop))
        return TRUE;
    const CString industry = JsonText(JsonMember(shop, "industry"));
    // An empty industry gives -1, which means no selection. A name that is not in the list ends
    // the same way, as the search then returns -1 too. The list must already be filled for this to
    // find anything.
    m_cmbIndustry.SetCurSel(industry.IsEmpty() ? -1 : m_cmbIndustry.FindStringExact(-1, industry));
    m_edtName.SetWindowText(JsonText(JsonMember(shop, "name")));
    m_edtAddr.SetWindowText(JsonText(JsonMember(shop, "addr")));
    m_edtContact.SetWindowText(JsonText(JsonMember(shop, "contact")));
    m_strBusinessMode = JsonText(JsonMember(shop, "mode"));
    m_edtMail.SetTextLengLimit(50);
    m_edtMail.SetWindowText(JsonText(JsonMember(shop, "mail")));
    // The cut to 14 characters agrees with the digit limit set in SetupControls.
    m_edtQQ.SetWindowText(JsonText(JsonMember(shop, "qq")).Left(14));
    // The argument 0 selects the store form, which hides the option controls that the template
    // created visible.
    SetMode(0);
    if (m_strBusinessMode.IsEmpty())
        m_strBusinessMode = u"批发";
    // Only the exact texts for retail and for both pick those buttons; anything else shows
    // wholesale. An empty mode was replaced just above, so the member and the chosen button agree
    // for a new record.
    SelectMode(m_strBusinessMode == u"零售" ? IDC_RETAIL : m_strBusinessMode == u"批零兼营" ? IDC_BOTH : IDC_WHOLESALE);
    m_edtName.SetTextLengLimit(50);
    // 6. The recalculation row at rest.
    m_barRecalc.SetRange32(0, 100);
    // ShowControlGroup shows the bar again when the options are on screen during a run.
    m_barRecalc.ShowWindow(SW_HIDE);
    // 7. The decimal lists.
    for (const char16_t* text : {u"2", u"3", u"4", u"5", u"6"})
        m_cmbPriceDecimals.AddString(text, 0);
    // This list starts at 0, so an entry's index equals its value, while the price list above
    // starts at 2 and its index is the value less 2. Both must be filled before LoadOptions
    // selects in them.
    for (const char16_t* text : {u"0", u"1", u"2", u"3", u"4", u"5", u"6"})
        m_cmbCountDecimals.AddString(text, 0);
    // 8. to 12.
    if (LoadOptions())
        LayoutControls();
    return TRUE;
}

// Copies the session's options into the controls. FALSE means it stopped early, and OnInitDialog
// then skips the second layout.
BOOL CSystemInfoDlg::LoadOptions()
{
    if (!CMVGetJsonData().LoadSystemOptions() || g_pMainDlg == nullptr)
        return FALSE;
    // Must run before the session's members are read below.
    g_pMainDlg->LoadShopSettings();
    const CMainHost& session = *g_pMainDlg;
    // The flags are integers; any value other than 0 becomes 1, so a check control only ever
    // receives 0 or 1.
    m_chkProdCode.SetCheck(session.m_nIsProdCode ? 1 : 0);
    m_chkStockWarning.SetCheck(session.m_nIsStockWarning ? 1 : 0);
    m_chkCheckPrice.SetCheck(session.m_nIsCheckPrice ? 1 : 0);
    m_chkPicture.SetCheck(session.m_nIsUsePicture ? 1 : 0);
    m_chkCustPrice.SetCheck(session.m_nIsUseCustPrice ? 1 : 0);
    m_chkEachDiscount.SetCheck(session.m_nIsUseEachDiscount ? 1 : 0);
    CString prodCode;
    // A failure ends the load here: the six boxes above are already set, while the symbol, the
    // decimal lists, the closing choice and autostart keep their earlier state.
    if (!CMVGetJsonData().AccessKeyValue(0, u"cfg.IsProdCode", CString(), u"货品代码", prodCode))
        return FALSE;
    m_chkSymbol.SetCheck(session.m_nIsUseSymbol ? BST_CHECKED : BST_UNCHECKED);
    // The baselines hold the values as loaded. ApplyDecimalRule takes a baseline by reference, so
    // it can compare a new choice with it and update it.
    m_nCountBaseline = session.m_nCountDecimals;
    m_nPriceBaseline = session.m_nPriceDecimals;
    m_cmbCountDecimals.SetCurSel(m_nCountBaseline);
    // The list begins at 2: a price setting of 2 selects entry 0, 4 selects entry 2 and 6 selects
    // entry 4.
    m_cmbPriceDecimals.SetCurSel(m_nPriceBaseline - 2);

    // A missing file or key yields the default 0. Only 1 means exit; every other number means
    // minimise to the tray, so exactly one of the two radios is set.
    const int exitValue =
        GetPrivateProfileIntW(u"SYSCONFIG", u"ExitValue", 0, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    m_radExit.SetRadio(exitValue == 1 ? 1 : 0);
    m_radToTray.SetRadio(exitValue == 1 ? 0 : 1);
    // Read from the desktop's autostart entry, not from the session's options.
    m_chkAutoStart.SetCheck(IsAutoStart() ? 1 : 0);
    return TRUE;
}

// Sets all three radios on each call, because they are separate owner-drawn controls and nothing
// else here clears the others. An id outside the three clears them all.
void CSystemInfoDlg::SelectMode(int nId)
{
    m_radWholesale.SetRadio(nId == IDC_WHOLESALE ? 1 : 0);
    m_radRetail.SetRadio(nId == IDC_RETAIL ? 1 : 0);
    m_radBoth.SetRadio(nId == IDC_BOTH ? 1 : 0);
}

// The argument is a page number, not a Mode value: 0 gives MODE_SHOP and anything else
// MODE_OPTIONS. Passing MODE_SHOP, which is 1, would therefore select the options.
void CSystemInfoDlg::SetMode(int nMode)
{
    m_nMode = nMode == 0 ? MODE_SHOP : MODE_OPTIONS;
    ShowControlGroup();
}

void CSystemInfoDlg::ShowControlGroup()
{
    // SetMode may be called before the window exists; the mode is then only stored and nothing is
    // shown or moved.
    if (!::IsWindow(m_hWnd))
        return;
    const bool shop = m_nMode == MODE_SHOP;
    for (int id : kShopGroup)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shop ? SW_SHOW : SW_HIDE);
    for (int id : kOptionGroup)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shop ? SW_HIDE : SW_SHOW);
    // The bar belongs to the options row: a run goes on behind the store information.
    m_barRecalc.ShowWindow(!shop && m_bRecalcRunning.load() ? SW_SHOW : SW_HIDE);
    // Needed on every switch because the save button is shared and its place differs between the
    // modes.
    LayoutControls();
    Invalidate();
}

void CSystemInfoDlg::LayoutControls()
{
    if (!::IsWindow(m_hWnd))
        return;
    // The tables are in client pixels, but GetWindowRect answers in screen coordinates, hence the
    // conversion before comparing. An id without a window is skipped.
    auto place = [this](const Place& p) {
        CWnd* control = GetDlgItem(p.id);
        if (!control)
            return;
        CRect now;
        control->GetWindowRect(&now);
        ScreenToClient(&now);
        // OnPaint calls this method, so a control already in place is left alone; moving it
        // regardless would cause fresh painting from within painting.
        if (now != CRect(p.x, p.y, p.x + p.cx, p.y + p.cy))
            control->MoveWindow(p.x, p.y, p.cx, p.cy);
    };
    if (m_nMode == MODE_SHOP) {
        for (const Place& p : kShopPlaces)
            place(p);
    } else {
        for (const Place& p : kOptionPlaces)
            place(p);
    }
}

BOOL CSystemInfoDlg::PreTranslateMessage(MSG* pMsg)
{
    // This sees messages for the child controls too, before they are dispatched. Enter and Esc
    // therefore never reach the dialog's default handling, and dropping the right button's release
    // keeps the edits' context menus from opening.
    if ((pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) ||
        pMsg->message == WM_RBUTTONUP)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CSystemInfoDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, since OnPaint covers the whole client area itself; erasing
    // first would add flicker.
    return TRUE;
}

void CSystemInfoDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The white fill comes first so the page still has a background when the picture has no width
    // and is not drawn.
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    CSkinImage* background = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\SetCenter\\setcenter_bg.jpg");
    if (background->GetWidth() > 0)
        background->Draw(dc.GetSafeHdc(), client);
    LayoutControls();
}

HBRUSH CSystemInfoDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Edits and list parts keep the brush from the base class. A disabled edit asks with
    // CTLCOLOR_STATIC, so the locked inputs of a non-administrator turn white like the labels.
    if (nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
        return brush;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(RGB(255, 255, 255));
    if (pWnd->GetDlgCtrlID() == IDC_RECALC_HINT)
        pDC->SetTextColor(RGB(148, 151, 153));
    // Windows uses the brush after this handler returns, so it has to be the member and not a
    // local one.
    return static_cast<HBRUSH>(m_brWhite.GetSafeHandle());
}

void CSystemInfoDlg::OnDestroy()
{
    // The worker never outlives the window it touches.
    StopRecalcWorker();
    CDialog::OnDestroy();
}

// The text travels as a bare pointer into strText. SendMessage returns only after the parent has
// handled it, so the buffer is still valid; a posted message could arrive after it is gone.
// Without a parent the notice is dropped.
void CSystemInfoDlg::Notice(const CString& strText, int nKind)
{
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->SendMessage(setcenter::WM_NOTICE, reinterpret_cast<WPARAM>(strText.GetString()), nKind);
}
