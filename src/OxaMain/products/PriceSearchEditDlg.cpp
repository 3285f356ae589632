// CPriceSearchEditDlg: the window, loading a row, the save with its checks, the
// strip's layout and the focus watch.
#include "products/PriceSearchEditDlg.h"

#include "products/PriceSearchDlg.h"
#include "products/PriceSearchEditRules.h"
#include "products/StockByBills.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

#include <initializer_list>

namespace {

using D = CPriceSearchEditDlg;
namespace rules = pricesearchedit;

constexpr COLORREF kBackground = RGB(176, 206, 235);
// How often the focus is looked at: after the focus leaves, the strip stays visible for up to
// about a second.
constexpr UINT kWatchMs = 1000;
// SaveProduct finds the search page by this title, so it has to match the title the page is
// registered under.
constexpr const char16_t* kPriceSearchTitle = u"报价";
// LoadRow takes the category id, purchase price, remark, picture flag and deleted flag from this
// reply. A further column has to be named here before it can be read there.
constexpr const char16_t* kProductFields =
    u"id,name,code,unit,unit2,ratio,ptype_id,pur_prc,sale_prc,trade_prc,cur_stock,min_stock,max_stock,remark,"
    u"has_pic,is_del";

// Every control is placed in pixels by the layout; the template only names them.
platform::DialogTemplate EditTemplate()
{
    platform::DialogTemplate dialog;
    // As a popup the strip is moved in screen coordinates, which is how the search page places it
    // over a row.
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 444;
    dialog.cy = 33;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kNumber = kEdit | ES_RIGHT;
    // These styles only mean that the control starts hidden and is no tab stop. LoadRow does show
    // the purchase mask, and the hidden unit, ratio and remark edits carry loaded values through
    // to the save.
    constexpr DWORD kNeverShown = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
    struct Item {
        int id;
        const char16_t* cls;
        const char16_t* text;
        DWORD style;
    };
    // In the order the focus takes with Tab (and with Enter, which stands for Tab here).
    const Item items[] = {
        {D::IDC_CODE, u"EDIT", u"", kEdit},
        {D::IDC_NAME, u"EDIT", u"", kEdit},
        {D::IDC_STOCK, u"EDIT", u"", kNumber},
        {D::IDC_UNIT, u"EDIT", u"", kEdit},
        {D::IDC_PUR_PRICE, u"EDIT", u"", kNumber},
        {D::IDC_PUR_MASK, u"EDIT", u"***", kNeverShown | WS_DISABLED | ES_READONLY},
        {D::IDC_TRADE_PRICE, u"EDIT", u"", kNumber},
        {D::IDC_SALE_PRICE, u"EDIT", u"", kNumber},
        {D::IDC_REF_PRICE, u"EDIT", u"", kNeverShown | WS_DISABLED | ES_RIGHT},
        {D::IDC_UNIT2, u"EDIT", u"", kNeverShown},
        {D::IDC_RATIO, u"EDIT", u"", kNeverShown},
        {D::IDC_REMARK, u"EDIT", u"", kNeverShown},
        {D::IDC_SAVE, u"BUTTON", u"保存", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
    };
    // The 10 by 10 size is only a placeholder.
    for (const Item& item : items)
        dialog.items.push_back({item.id, item.cls, item.text, item.style, 0, 0, 0, 10, 10});
    return dialog;
}

// A namespace-scope object, so the template is registered at start-up, before the search page can
// create the dialog by its IDD.
const platform::DialogTemplateRegistrar g_editTemplate(CPriceSearchEditDlg::IDD, EditTemplate());

// Without a main window each right counts as missing, so the purchase price is then masked.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

bool ProductCodesOn()
{
    return g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
}

// A reply's record, or none: "product.r" and "rec.r" answer no members (or id 0) when nothing matched.
bool HasRecord(const Json::Value& reply)
{
    return reply.isObject() && JsonInt(JsonMember(reply, "id")) > 0;
}

} // namespace

// No focus notifications are mapped. Leaving the strip is noticed only by the timer, in
// CheckFocus.
BEGIN_MESSAGE_MAP(CPriceSearchEditDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_TIMER()
ON_BN_CLICKED(CPriceSearchEditDlg::IDC_SAVE, &CPriceSearchEditDlg::OnSaveClicked)
END_MESSAGE_MAP()

CPriceSearchEditDlg::CPriceSearchEditDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPriceSearchEditDlg::~CPriceSearchEditDlg() = default;

// MFC runs this from CDialog::OnInitDialog. Until then the control members have no windows, so
// nothing may be set on them.
void CPriceSearchEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CODE, m_editCode);
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Control(pDX, IDC_STOCK, m_editStock);
    DDX_Control(pDX, IDC_UNIT, m_editUnit);
    DDX_Control(pDX, IDC_PUR_PRICE, m_editPurPrice);
    DDX_Control(pDX, IDC_PUR_MASK, m_editPurMask);
    DDX_Control(pDX, IDC_TRADE_PRICE, m_editTradePrice);
    DDX_Control(pDX, IDC_SALE_PRICE, m_editSalePrice);
    DDX_Control(pDX, IDC_REF_PRICE, m_editRefPrice);
    DDX_Control(pDX, IDC_UNIT2, m_editUnit2);
    DDX_Control(pDX, IDC_RATIO, m_editRatio);
    DDX_Control(pDX, IDC_REMARK, m_editRemark);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
}

// Two decimals stand in when there is no main window, matching the search page's own fallback, so
// both format numbers alike.
int CPriceSearchEditDlg::PriceDecimals() const
{
    return g_pMainDlg ? g_pMainDlg->m_nPriceDecimals : 2;
}

int CPriceSearchEditDlg::CountDecimals() const
{
    return g_pMainDlg ? g_pMainDlg->m_nCountDecimals : 2;
}

BOOL CPriceSearchEditDlg::OnInitDialog()
{
    // The base call comes first because it binds the control members used in the rest of the
    // function.
    CDialog::OnInitDialog();
    if (g_pMainDlg != nullptr) {
        for (CEdit* pEdit : std::initializer_list<CEdit*>{&m_editCode, &m_editName, &m_editStock, &m_editUnit,
                                                           &m_editPurPrice, &m_editPurMask, &m_editTradePrice,
                                                           &m_editSalePrice, &m_editRefPrice, &m_editRemark})
            pEdit->SetFont(&g_pMainDlg->m_font);
    }
    for (CSkinEdit* pText : {&m_editCode, &m_editName, &m_editRemark}) {
        pText->SetTextLengLimit(70);
        pText->SetLimitText(70);
    }
    m_editUnit.SetLimitText(10);

    const int nPrice = PriceDecimals();
    const int nCount = CountDecimals();
    struct NumberSetup {
        CNumberEdit* edit;
        int decimals;
        int length;
    };
    // The length allows eight characters besides the decimals. With 2 decimals that is 10: seven
    // digits, the point and two decimals, as in 1234567.89. With 0 decimals it is 8, all of them
    // digits.
    const NumberSetup numbers[] = {
        {&m_editStock, nCount, nCount + 8},      {&m_editPurPrice, nPrice, nPrice + 8},
        {&m_editTradePrice, nPrice, nPrice + 8}, {&m_editSalePrice, nPrice, nPrice + 8},
        {&m_editRefPrice, 2, nPrice + 8},        {&m_editRatio, nCount, nCount + 8},
    };
    for (const NumberSetup& number : numbers) {
        number.edit->SetDecimalDigits(static_cast<UINT>(number.decimals));
        number.edit->SetIntegerDigits(8); // the length limit is the tighter bound
        number.edit->SetLimitText(static_cast<UINT>(number.length));
    }
    m_editRefPrice.EnableWindow(FALSE);

    const CString strDialog = g_strWorkPath + u"\\Skin2\\dialog\\";
    m_btnSave.SetImage(strDialog + u"btn_l_normal.bmp", strDialog + u"btn_l_on.bmp", strDialog + u"btn_l_press.bmp",
                       strDialog + u"btn_l_disable.bmp", 0);

    m_tooltip.Create(this, TRUE);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);

    // Hiding the code edit does not take it out of use: LoadRow still fills it and SaveProduct
    // still sends its text, so a product keeps its code while codes are switched off.
    m_editCode.ShowWindow(ProductCodesOn() ? SW_SHOW : SW_HIDE);
    // Set only once the controls are bound and prepared, because LayoutControls returns at once
    // without it. Size messages during creation therefore move nothing.
    m_bInitialised = TRUE;
    LayoutControls();
    SetTimer(kFocusTimer, kWatchMs);
    return TRUE;
}

// Fills the strip from a row of the search page, checked against the stored product. Returns 1
// when loaded, 0 when the row is unusable or the product is gone, and -1 when a read fails. The
// shown values come from the row, while category, remark and picture flag come from the service.
int CPriceSearchEditDlg::LoadRow(CString strRow, BOOL /*bRefColumn: no reference column is ever shown*/)
{
    if (strRow.IsEmpty())
        return 0;
    // Cleared first and set again only after the last read. If loading stops halfway, the edits
    // may already be filled, but SaveProduct sees an id below 1 and writes nothing.
    m_nProductId = 0;
    m_nTypeId = 0;
    m_nHasPic = 0;
    m_strCategoryName.Empty();
    rules::EditRow row;
    if (!rules::ReadEditRow(strRow, row))
        return 0;

    CMVGetJsonData client;
    Json::Value product;
    if (!client.ReadRecord(u"products", row.nId, CString(), kProductFields, product))
        return -1;
    // Read by id the service also answers a deleted product, which is gone for the editor.
    if (row.nId <= 0 || !HasRecord(product) || JsonInt(JsonMember(product, "is_del")) != 0)
        return 0;
    // Held in a local until the category has been read as well, so m_nTypeId never belongs to a
    // product that failed to load.
    const int nTypeId = JsonInt(product["ptype_id"]);

    m_editCode.SetWindowTextW(row.strCode);
    m_editName.SetWindowTextW(row.strName);
    m_editStock.SetWindowTextW(row.strStock);
    m_editUnit.SetWindowText(row.strUnit);
    // The row's purchase price is kept in the hidden edit when masked, and sent back as it is;
    // a row that carries no number there takes the stored price.
    CString strPurPrice = row.strPurPrice;
    if (!CUtils::IsNumber(strPurPrice))
        strPurPrice = CUtils::FormatNumber(JsonReal(product["pur_prc"]), PriceDecimals());
    m_editPurPrice.SetWindowTextW(strPurPrice);
    // Exactly one of price and mask is shown, and both share one rectangle in the layout. Hiding
    // the edit does not clear it, so a user without the right sends the price back unseen.
    const BOOL bSeesPurchase = Right(u"0100");
    m_editPurPrice.ShowWindow(bSeesPurchase ? SW_SHOW : SW_HIDE);
    m_editPurMask.ShowWindow(bSeesPurchase ? SW_HIDE : SW_SHOW);
    m_editTradePrice.SetWindowTextW(row.strTradePrice);
    m_editSalePrice.SetWindowTextW(row.strSalePrice);
    m_editRefPrice.SetWindowTextW(row.strRefPrice);
    m_editUnit2.SetWindowTextW(row.strUnit2);
    m_editRatio.SetWindowTextW(row.strRatio);
    m_editRemark.SetWindowTextW(JsonText(product["remark"]));

    Json::Value category;
    if (!client.ReadRecord(u"ptypes", nTypeId, CString(), u"id,name", category))
        return -1;
    // A category that was not found leaves the name empty. SaveProduct then skips the lookup by
    // name and sends the type id kept here.
    m_strCategoryName = JsonText(JsonMember(category, "name"));
    m_nTypeId = nTypeId;
    // Any value other than 1 counts as no picture.
    m_nHasPic = JsonInt(product["has_pic"]) == 1 ? 1 : 0;
    m_nProductId = row.nId;
    // The stock limits have no edits in the strip. They are kept from the row and returned
    // unchanged with the save.
    m_strMaxStock = row.strMaxStock;
    m_strMinStock = row.strMinStock;
    // The stock as first shown, against which SaveProduct decides whether the user typed another
    // one.
    m_strShownStock = row.strStock;
    return 1;
}

// Tips appear in screen coordinates, a little inside the window's top left corner: a strip at
// (100, 300) gives (110, 320).
CPoint CPriceSearchEditDlg::TipPointOfWindow() const
{
    CRect rc;
    GetWindowRect(&rc);
    return CPoint(rc.left + 10, rc.top + 20);
}

CPoint CPriceSearchEditDlg::TipPointOfControl(const CWnd& control) const
{
    CRect rc;
    control.GetWindowRect(&rc);
    return CPoint(rc.left + 10, rc.top + 20);
}

// The selection goes by message because the parameter is a plain CWnd, which has no SetSel. 0 and
// -1 select the whole text, so the next key replaces the refused value.
void CPriceSearchEditDlg::FocusAndSelect(CWnd& edit)
{
    edit.SetFocus();
    edit.SendMessage(EM_SETSEL, 0, -1);
}

// Stopping and restarting the timer gives the watch a full new interval, so it does not fire
// between the tip and the focus call that follows it in the refusals. The point is passed by value
// because the tooltip takes its address.
void CPriceSearchEditDlg::ShowMessageTip(CPoint ptScreen, const CString& strText)
{
    KillTimer(kFocusTimer);
    if (m_tooltip.m_hWnd) {
        m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
        m_tooltip.ShowHelpTooltip(&ptScreen, strText);
    }
    SetTimer(kFocusTimer, kWatchMs);
}

// The checks run from cheap to costly: first the texts alone, then the stock, then the lookup of
// code and name. The first refusal returns before UpdateProduct, leaving the strip open with what
// was typed. Success ends with the page being told, which can destroy this object.
void CPriceSearchEditDlg::SaveProduct()
{
    if (m_nProductId < 1)
        return;
    CString strCode, strName, strStock, strUnit, strPurPrice, strTradePrice, strSalePrice, strUnit2, strRatio,
        strRemark;
    // Read by control id whether shown or not, so the masked purchase price, second unit, ratio
    // and remark come back as LoadRow left them.
    GetDlgItemText(IDC_CODE, strCode);
    GetDlgItemText(IDC_NAME, strName);
    GetDlgItemText(IDC_STOCK, strStock);
    GetDlgItemText(IDC_UNIT, strUnit);
    GetDlgItemText(IDC_PUR_PRICE, strPurPrice);
    GetDlgItemText(IDC_TRADE_PRICE, strTradePrice);
    GetDlgItemText(IDC_SALE_PRICE, strSalePrice);
    GetDlgItemText(IDC_UNIT2, strUnit2);
    GetDlgItemText(IDC_RATIO, strRatio);
    GetDlgItemText(IDC_REMARK, strRemark);
    CMVGetJsonData::CleanInputText(strCode);
    // Cleaned before the test for an empty name, so a name of which cleaning leaves nothing is
    // refused too.
    CMVGetJsonData::CleanInputText(strName);
    CMVGetJsonData::CleanInputText(strUnit);

    if (strName.IsEmpty()) {
        ShowMessageTip(TipPointOfWindow(), rules::kEmptyNameText);
        FocusAndSelect(m_editName);
        return;
    }
    if (rules::UnitsClash(strUnit, strUnit2)) {
        // The tip and the focus go to the first unit because the second one is never shown and
        // could not be corrected here.
        ShowMessageTip(TipPointOfControl(m_editUnit), rules::kSameUnitsText);
        FocusAndSelect(m_editUnit);
        return;
    }

    // A stock typed for a product that bills name would not be taken: said here, at the field.
    if (stockbybills::Retyped(strStock, m_strShownStock, CountDecimals())) {
        BOOL bHasBills = FALSE;
        // If the question cannot be answered the save stops, because whether the new stock would
        // be taken is unknown.
        if (!stockbybills::AskHasBills(m_nProductId, bHasBills))
            return;
        if (bHasBills) {
            ShowMessageTip(TipPointOfControl(m_editStock), stockbybills::kText);
            FocusAndSelect(m_editStock);
            return;
        }
    }

    CMVGetJsonData client;
    Json::Value reply;
    if (!client.ReadProduct(0, strCode, strName, CString(), reply))
        return;
    // When nothing matched, this stays as constructed and JudgeLookup decides on that.
    rules::FoundProduct found;
    if (HasRecord(reply)) {
        found.nId = JsonInt(reply["id"]);
        found.strName = JsonText(reply["name"]);
        found.nIsStop = JsonInt(reply["is_stop"]);
        // Updated only when the product found is the one being edited. A clash with another
        // product must not bring in that one's picture flag.
        if (found.nId == m_nProductId)
            m_nHasPic = JsonInt(reply["has_pic"]) == 1 ? 1 : 0; // the flag as it stands now
    }
    // Used where the clash may lie in the code as well as in the name: the tip points at the strip
    // as a whole, not at one field.
    auto refuse = [this](const CString& strText) {
        ShowMessageTip(TipPointOfWindow(), strText);
        FocusAndSelect(m_editName);
    };
    switch (rules::JudgeLookup(m_nProductId, strCode, strName, found)) {
    case rules::Verdict::Save:
        break;
    case rules::Verdict::CheckNewName: {
        Json::Value other;
        // The code is left empty this time, so the lookup goes by the new name alone. The first
        // one carried the code too and may have answered with this very product.
        if (client.ReadProduct(0, CString(), strName, CString(), other) && HasRecord(other)) {
            rules::FoundProduct byName;
            byName.nId = JsonInt(other["id"]);
            if (rules::NewNameTaken(m_nProductId, byName)) {
                ShowMessageTip(TipPointOfControl(m_editName), rules::NameTakenByRenameText(strName));
                FocusAndSelect(m_editName);
                return;
            }
        }
        break;
    }
    case rules::Verdict::CodeTaken:
        refuse(rules::CodeTakenText(found.strName));
        return;
    case rules::Verdict::NameTaken:
        refuse(rules::NameTakenText(found.strName));
        return;
    case rules::Verdict::AskToReenable: {
        // The message box takes the focus, and CheckFocus would hide the strip behind it. The
        // timer starts again on both ways out, here directly and otherwise through ShowMessageTip.
        KillTimer(kFocusTimer);
        if (ShowMessageBox(rules::kReenableCaption, rules::kReenableQuestion, 32, 4) != 1 ||
            !client.SetProductStopped(found.nId, 0)) {
            SetTimer(kFocusTimer, kWatchMs);
            return;
        }
        // Enabling the product is already a stored change, even though this save itself goes no
        // further.
        if (g_pMainDlg)
            g_pMainDlg->m_bProductsChanged = 1;
        refuse(rules::kReenableQuestion);
        return;
    }
    }

    CString strPinyin;
    // Derived from the name about to be stored, so the pinyin follows a rename.
    CSysBLL().GetFirstPY(strName, strPinyin);
    // The category by the name read at loading; when it has gone (renamed meanwhile) the
    // product keeps the category it had, rather than falling into the default one.
    int nTypeId = m_nTypeId;
    if (!m_strCategoryName.IsEmpty()) {
        Json::Value category;
        if (!client.ReadRecord(u"ptypes", 0, m_strCategoryName, u"id,name", category))
            return;
        // The id found by name replaces the loaded one only when the category exists. A failed
        // read has already ended the save above, so a failure is not mistaken for a missing
        // category.
        if (HasRecord(category))
            nTypeId = JsonInt(category["id"]);
    }

    Json::Value written;
    if (!client.UpdateProduct(m_nProductId, strName, strCode, strPinyin, strUnit, strUnit2, strRatio, nTypeId,
                              strPurPrice, strSalePrice, strTradePrice, strStock, m_strMinStock, m_strMaxStock,
                              strRemark, u"NULL", m_nHasPic, 0, written))
        return;
    // Set only after the write has succeeded.
    if (g_pMainDlg)
        g_pMainDlg->m_bProductsChanged = 1;

    // The page destroys this editor: nothing of it is touched after the call.
    excelsheet::WaitCursor wait;
    const int nProductId = m_nProductId;
    CWnd* pPage = g_pMainDlg ? g_pMainDlg->FindPage(kPriceSearchTitle) : nullptr;
    // The cast gives null for a missing page or a page of another class. Nobody is told then, and
    // the editor stays as it is.
    if (auto* pSearch = dynamic_cast<CPriceSearchDlg*>(pPage))
        pSearch->OnProductSaved(nProductId);
}

void CPriceSearchEditDlg::OnSaveClicked()
{
    SaveProduct();
}

// Takes Enter and Escape before the dialog manager can turn them into OK and Cancel. Enter saves
// only on the save button and elsewhere moves to the next control, so a half-filled row is not
// stored by accident. Returning TRUE ends the handling of the key.
BOOL CPriceSearchEditDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        if (pMsg->wParam == VK_RETURN) {
            if (pMsg->hwnd == m_btnSave.GetSafeHwnd())
                SaveProduct(); // may destroy this editor: return at once
            else
                NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Enter and Escape never close the strip; the page decides its life.
void CPriceSearchEditDlg::OnOK() {}

// MFC's own handler would call EndDialog, which merely hides a modeless dialog.
void CPriceSearchEditDlg::OnCancel() {}

// Timers with other ids are left to the base class.
void CPriceSearchEditDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kFocusTimer)
        CheckFocus();
    else
        CDialog::OnTimer(nIDEvent);
}

// Hides the strip once the focus is on none of its usable controls. What was typed is not saved;
// the window lives on and LoadRow fills it anew for the next row. A new control that can take the
// focus must join this list, or the strip vanishes soon after it is entered.
void CPriceSearchEditDlg::CheckFocus()
{
    const HWND hFocus = ::GetFocus();
    for (const CWnd* pField : std::initializer_list<const CWnd*>{&m_editCode, &m_editName, &m_editUnit, &m_editStock,
                                                                  &m_editPurPrice, &m_editTradePrice,
                                                                  &m_editSalePrice, &m_btnSave}) {
        // GetFocus gives null when the focus belongs to another thread's window, which counts as
        // outside. The null test also keeps it from matching a control that has no window.
        if (hFocus != nullptr && hFocus == pField->GetSafeHwnd())
            return;
    }
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
}

// Called from start-up, from sizing and from each paint. PlaceIfMoved leaves a control alone when
// its place is already right, so painting does not keep moving windows.
void CPriceSearchEditDlg::LayoutControls()
{
    if (!m_bInitialised || !m_btnSave.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const bool bCodes = ProductCodesOn();
    // The layout is told whether codes are on, in step with the code edit being hidden in
    // OnInitDialog. With codes off that edit is not placed at all.
    const rules::StripLayout layout = rules::LayOutStrip(client.Width(), bCodes);
    const auto place = pagesteps::PlaceIfMoved;
    if (bCodes)
        place(m_editCode, layout.rcCode);
    place(m_editName, layout.rcName);
    place(m_editStock, layout.rcStock);
    place(m_editUnit, layout.rcUnit);
    place(m_editPurPrice, layout.rcPurPrice);
    // The mask takes the price's rectangle, so swapping the two in LoadRow needs no new layout.
    place(m_editPurMask, layout.rcPurPrice);
    place(m_editTradePrice, layout.rcTradePrice);
    place(m_editSalePrice, layout.rcSalePrice);
    place(m_btnSave, layout.rcSave);
}

void CPriceSearchEditDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimised window has no usable client width to divide among the fields.
    if (nType != SIZE_MINIMIZED)
        LayoutControls();
}

void CPriceSearchEditDlg::OnPaint()
{
    // The controls are placed before drawing, so a change in the layout takes effect even without
    // a size message.
    LayoutControls();
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& dc = paint.Memory();
    // The background fills the whole bitmap before it is used for the window region and then
    // shown.
    dc.FillSolidRect(CRect(0, 0, paint.Width(), paint.Height()), kBackground);
    CVantorWTS().ChangeWindowRgn(GetSafeHwnd(), &dc, 0xFF00FF, 0);
    paint.Show();
}

BOOL CPriceSearchEditDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased. OnPaint covers the whole client area from its bitmap, and
    // a separate erase would only flicker.
    return TRUE;
}
