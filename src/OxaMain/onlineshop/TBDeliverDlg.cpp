// CTBDeliverDlg: the dialog, its opening, the area lists and the two addresses,
// painting, the keys and closing.
#include "onlineshop/TBDeliverDlg.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/FramePieces.h"
#include "framework/PageSteps.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <platform/GuiThread.h>

namespace {

using D = CTBDeliverDlg;

// Captions are owner-drawn buttons without WS_TABSTOP, so Tab passes them by and stops at the
// edits, the lists and the real buttons. The notice controls below are built without kShown, which
// is why they start hidden.
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kCaption = BS_OWNERDRAW | kShown;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | kShown;
// CBS_DROPDOWNLIST allows no free typing, so a chosen text is one of the list's entries; a region
// the list lacks has to be added first, as SelectRegion does.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kShown;
constexpr DWORD kButton = BS_OWNERDRAW | WS_TABSTOP | kShown;

// Each item ends with its left, top, width and height in dialog units, which scale with the dialog
// font. For the controls that PlaceControls handles, the pixel places set there replace these, so
// moving such a control means changing it there. A list's height includes its opened part, hence
// 150 for an area list.
platform::DialogTemplate DeliverTemplate()
{
    platform::DialogTemplate dialog;
    // WS_POPUP without WS_CAPTION gives a window with no system title bar: OnPaint draws the title
    // and OnLButtonDown makes the window movable.
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT | DS_MODALFRAME;
    dialog.cx = 494;
    dialog.cy = 246;
    dialog.caption = u"门市版-确认淘宝发货";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.items = {
        {D::IDC_CLOSE, u"BUTTON", u"", kButton, 0, 468, 0, 26, 15},
        // The headings and the area lists stay where the template puts them.
        {D::IDC_SENDER_HEAD, u"BUTTON", u"卖家信息", kCaption, 0, 7, 23, 80, 12},
        {D::IDC_RECEIVER_HEAD, u"BUTTON", u"买家信息", kCaption, 0, 7, 91, 80, 12},
        {D::IDC_LOGISTICS_HEAD, u"BUTTON", u"物流信息", kCaption, 0, 7, 159, 80, 12},
        {D::IDC_SENDER_NAME_LABEL, u"BUTTON", u"发货人：", kCaption, 0, 7, 40, 86, 15},
        {D::IDC_SENDER_NAME, u"EDIT", u"", kEdit | WS_BORDER, 0, 93, 40, 93, 15},
        {D::IDC_SENDER_MOBILE_LABEL, u"BUTTON", u"手机号码：", kCaption, 0, 190, 40, 47, 15},
        {D::IDC_SENDER_MOBILE, u"EDIT", u"", kEdit | WS_BORDER, 0, 237, 40, 93, 15},
        {D::IDC_SENDER_ZIP_LABEL, u"BUTTON", u"邮政编码：", kCaption, 0, 334, 40, 47, 15},
        {D::IDC_SENDER_ZIP, u"EDIT", u"", kEdit | WS_BORDER, 0, 381, 40, 93, 15},
        {D::IDC_SENDER_ADDRESS_LABEL, u"BUTTON", u"卖家地址：", kCaption, 0, 7, 62, 86, 15},
        {D::IDC_SENDER_PROVINCE, u"COMBOBOX", u"", kList, 0, 93, 62, 44, 150},
        {D::IDC_SENDER_CITY, u"COMBOBOX", u"", kList, 0, 141, 62, 44, 150},
        {D::IDC_SENDER_DISTRICT, u"COMBOBOX", u"", kList, 0, 189, 62, 44, 150},
        {D::IDC_SENDER_ADDRESS, u"EDIT", u"", kEdit | WS_BORDER, 0, 237, 62, 237, 15},
        {D::IDC_RECEIVER_NAME_LABEL, u"BUTTON", u"收货人：", kCaption, 0, 7, 108, 86, 15},
        {D::IDC_RECEIVER_NAME, u"EDIT", u"", kEdit | WS_BORDER, 0, 93, 108, 93, 15},
        {D::IDC_RECEIVER_MOBILE_LABEL, u"BUTTON", u"手机号码：", kCaption, 0, 190, 108, 47, 15},
        {D::IDC_RECEIVER_MOBILE, u"EDIT", u"", kEdit | WS_BORDER, 0, 237, 108, 93, 15},
        {D::IDC_RECEIVER_ZIP_LABEL, u"BUTTON", u"邮政编码：", kCaption, 0, 334, 108, 47, 15},
        {D::IDC_RECEIVER_ZIP, u"EDIT", u"", kEdit | WS_BORDER, 0, 381, 108, 93, 15},
        {D::IDC_RECEIVER_ADDRESS_LABEL, u"BUTTON", u"买家地址：", kCaption, 0, 7, 129, 86, 15},
        {D::IDC_RECEIVER_PROVINCE, u"COMBOBOX", u"", kList, 0, 93, 129, 44, 150},
        {D::IDC_RECEIVER_CITY, u"COMBOBOX", u"", kList, 0, 141, 129, 44, 150},
        {D::IDC_RECEIVER_DISTRICT, u"COMBOBOX", u"", kList, 0, 189, 129, 44, 150},
        {D::IDC_RECEIVER_ADDRESS, u"EDIT", u"", kEdit | WS_BORDER, 0, 237, 129, 237, 15},
        {D::IDC_MODE_LABEL, u"BUTTON", u"物流发货形式：", kCaption, 0, 7, 177, 86, 15},
        {D::IDC_MODE, u"COMBOBOX", u"", kList, 0, 100, 178, 140, 100},
        {D::IDC_COMPANY_LABEL, u"BUTTON", u"物流公司：", kCaption, 0, 247, 177, 47, 15},
        {D::IDC_COMPANY, u"COMBOBOX", u"", kList, 0, 300, 178, 93, 150},
        {D::IDC_REFRESH, u"BUTTON", u"刷新物流公司信息", kButton, 0, 400, 177, 80, 15},
        {D::IDC_TRACKING_LABEL, u"BUTTON", u"物流单号：", kCaption, 0, 7, 198, 86, 15},
        {D::IDC_TRACKING, u"EDIT", u"", kEdit | WS_BORDER, 0, 93, 198, 93, 15},
        {D::IDC_CONFIRM, u"BUTTON", u"确定(&O)", kButton, 0, 378, 225, 51, 15},
        {D::IDC_CANCEL, u"BUTTON", u"取消(&C)", kButton, 0, 436, 225, 51, 15},
        // The buyer's notice: made hidden, and nothing shows it.
        {D::IDC_SMS_NOTICE, u"BUTTON", u"发送短信通知", BS_OWNERDRAW | WS_TABSTOP, 0, 193, 201, 53, 12},
        {D::IDC_SMS_EDIT, u"BUTTON", u"短信编辑", BS_OWNERDRAW | WS_TABSTOP, 0, 253, 201, 53, 12},
        {D::IDC_BALANCE, u"BUTTON", u"", BS_OWNERDRAW, 0, 307, 198, 90, 15},
        {D::IDC_RECHARGE, u"BUTTON", u"立即充值", BS_OWNERDRAW | WS_TABSTOP, 0, 397, 198, 40, 15},
        {D::IDC_SMS_LABEL, u"BUTTON", u"短信内容：", BS_OWNERDRAW, 0, 7, 150, 86, 15},
        {D::IDC_SMS_TEXT, u"EDIT", u"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | WS_BORDER, 0,
         93, 150, 380, 40},
        {D::IDC_SMS_LENGTH, u"BUTTON", u"", BS_OWNERDRAW, 0, 227, 200, 133, 15},
        {D::IDC_SIGNATURE_LABEL, u"BUTTON", u"短信签名：", BS_OWNERDRAW, 0, 7, 200, 86, 15},
        {D::IDC_SIGNATURE, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 0, 93, 200, 120, 15},
    };
    return dialog;
}

// Registered during static initialisation under IDD, the same id the constructor passes to
// CDialog, so the template is in place before the dialog is opened.
const platform::DialogTemplateRegistrar g_deliverTemplate(CTBDeliverDlg::IDD, DeliverTemplate());

// The key colour: the drawing and region calls are given it as the colour to leave out, so a skin
// picture cannot use it for a part that should be seen.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kInside = RGB(247, 252, 255);
constexpr COLORREF kHeadColour = RGB(0, 101, 169);
constexpr COLORREF kTitleColour = RGB(40, 50, 100);

// The thirteen skin pictures, in the order of their slots.
const char16_t* const kSkinFiles[13] = {
    u"dialog\\bg-line.bmp",         u"dialog\\frame_topleft.bmp",     u"dialog\\frame_topmid.bmp",
    u"dialog\\frame_topright.bmp",  u"dialog\\frame_bottomleft.bmp",  u"dialog\\frame_bottomright.bmp",
    u"dialog\\frame_bottommid.bmp", u"dialog\\frame_leftmid.bmp",     u"dialog\\frame_rightmid.bmp",
    u"frame_logo.bmp",              u"welcome\\titlebg.bmp",          u"welcome\\line1.bmp",
    u"welcome\\line2.bmp",
};
// These are indexes into both m_hSkins and kSkinFiles, so the two orders must change together:
// kLogo is 9, and slot 9 is frame_logo.bmp. The bottom right corner comes before the bottom middle
// piece.
enum Skin { kBgLine, kTopLeft, kTopMid, kTopRight, kBottomLeft, kBottomRight, kBottomMid, kLeftMid, kRightMid,
            kLogo, kTitleBg, kLine1, kLine2 };

// The row captions, in the order of m_lblCaptions.
const int kCaptionIds[11] = {D::IDC_SENDER_NAME_LABEL,   D::IDC_SENDER_MOBILE_LABEL,   D::IDC_SENDER_ZIP_LABEL,
                             D::IDC_SENDER_ADDRESS_LABEL, D::IDC_RECEIVER_NAME_LABEL, D::IDC_RECEIVER_MOBILE_LABEL,
                             D::IDC_RECEIVER_ZIP_LABEL,  D::IDC_RECEIVER_ADDRESS_LABEL, D::IDC_MODE_LABEL,
                             D::IDC_COMPANY_LABEL,       D::IDC_TRACKING_LABEL};

} // namespace

// SetCurSel sends no CBN_SELCHANGE, so those entries serve the user's own choices; code that
// selects a region calls the handler itself to refill the lists below. Both district lists share
// one handler.
BEGIN_MESSAGE_MAP(CTBDeliverDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_BN_CLICKED(CTBDeliverDlg::IDC_CONFIRM, &CTBDeliverDlg::OnConfirm)
    ON_BN_CLICKED(CTBDeliverDlg::IDC_CANCEL, &CTBDeliverDlg::OnCancelButton)
    ON_BN_CLICKED(CTBDeliverDlg::IDC_CLOSE, &CTBDeliverDlg::OnCloseButton)
    ON_BN_CLICKED(CTBDeliverDlg::IDC_REFRESH, &CTBDeliverDlg::OnRefreshCompanies)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_SENDER_PROVINCE, &CTBDeliverDlg::OnSenderProvinceChanged)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_SENDER_CITY, &CTBDeliverDlg::OnSenderCityChanged)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_SENDER_DISTRICT, &CTBDeliverDlg::OnDistrictChanged)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_RECEIVER_PROVINCE, &CTBDeliverDlg::OnReceiverProvinceChanged)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_RECEIVER_CITY, &CTBDeliverDlg::OnReceiverCityChanged)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_RECEIVER_DISTRICT, &CTBDeliverDlg::OnDistrictChanged)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_MODE, &CTBDeliverDlg::OnDeliveryModeChanged)
    ON_CBN_EDITCHANGE(CTBDeliverDlg::IDC_MODE, &CTBDeliverDlg::OnDeliveryModeEdited)
    ON_CBN_SELCHANGE(CTBDeliverDlg::IDC_COMPANY, &CTBDeliverDlg::OnCompanyChanged)
    ON_EN_CHANGE(CTBDeliverDlg::IDC_TRACKING, &CTBDeliverDlg::OnTrackingNumberChanged)
    ON_EN_CHANGE(CTBDeliverDlg::IDC_SMS_TEXT, &CTBDeliverDlg::OnSmsTextChanged)
    ON_BN_CLICKED(CTBDeliverDlg::IDC_SMS_NOTICE, &CTBDeliverDlg::OnSmsNoticeClicked)
    ON_BN_CLICKED(CTBDeliverDlg::IDC_SMS_EDIT, &CTBDeliverDlg::OnSmsEdit)
    ON_BN_CLICKED(CTBDeliverDlg::IDC_RECHARGE, &CTBDeliverDlg::OnRecharge)
    ON_MESSAGE(CTBDeliverDlg::WM_TOOLTIP_LINK, &CTBDeliverDlg::OnTooltipLink)
    ON_MESSAGE(CTBDeliverDlg::WM_GATEWAY_DONE, &CTBDeliverDlg::OnGatewayDone)
END_MESSAGE_MAP()

CTBDeliverDlg::CTBDeliverDlg(CString strOrderNumber, CString strSellerNick, CWnd* pParent)
    : CDialog(IDD, pParent), m_strOrderNumber(std::move(strOrderNumber)), m_strSellerNick(std::move(strSellerNick))
{
    // Read from the member because the parameter was moved from in the initialiser list. The nick
    // stands as the sender's name from the start.
    m_fields.senderName = m_strSellerNick;
}

CTBDeliverDlg::~CTBDeliverDlg()
{
    // Join returns at once when no job runs. It is repeated here for a dialog whose window was not
    // created and so had no OnDestroy, and it must come before the members are destroyed.
    m_worker.Join();
    FreeSkinImages();
}

// Runs from CDialog::OnInitDialog and ties each member to the window the template made. Before
// that the members have no window, so the constructor cannot style or fill them. A new control
// needs both a template item and a line here.
void CTBDeliverDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    // The order counts: DrawFrame gives slot 0 the first rule picture and the other two slots the
    // second.
    DDX_Control(pDX, IDC_SENDER_HEAD, m_lblHeads[0]);
    DDX_Control(pDX, IDC_RECEIVER_HEAD, m_lblHeads[1]);
    DDX_Control(pDX, IDC_LOGISTICS_HEAD, m_lblHeads[2]);
    // Slots follow kCaptionIds: 0 to 2 are the sender's first row, 3 the sender's address, 4 to 7
    // the same for the receiver, 8 the mode, 9 the company and 10 the tracking number.
    // PlaceControls uses these numbers directly, so a caption inserted in the middle would shift
    // the ones after it.
    for (int i = 0; i < 11; ++i)
        DDX_Control(pDX, kCaptionIds[i], m_lblCaptions[i]);
    DDX_Control(pDX, IDC_SENDER_NAME, m_editSenderName);
    DDX_Control(pDX, IDC_SENDER_MOBILE, m_editSenderMobile);
    DDX_Control(pDX, IDC_SENDER_ZIP, m_editSenderZip);
    DDX_Control(pDX, IDC_SENDER_ADDRESS, m_editSenderAddress);
    DDX_Control(pDX, IDC_RECEIVER_NAME, m_editReceiverName);
    DDX_Control(pDX, IDC_RECEIVER_MOBILE, m_editReceiverMobile);
    DDX_Control(pDX, IDC_RECEIVER_ZIP, m_editReceiverZip);
    DDX_Control(pDX, IDC_RECEIVER_ADDRESS, m_editReceiverAddress);
    DDX_Control(pDX, IDC_TRACKING, m_editTracking);
    DDX_Control(pDX, IDC_SENDER_PROVINCE, m_cmbSenderProvince);
    DDX_Control(pDX, IDC_SENDER_CITY, m_cmbSenderCity);
    DDX_Control(pDX, IDC_SENDER_DISTRICT, m_cmbSenderDistrict);
    DDX_Control(pDX, IDC_RECEIVER_PROVINCE, m_cmbReceiverProvince);
    DDX_Control(pDX, IDC_RECEIVER_CITY, m_cmbReceiverCity);
    DDX_Control(pDX, IDC_RECEIVER_DISTRICT, m_cmbReceiverDistrict);
    DDX_Control(pDX, IDC_MODE, m_cmbMode);
    DDX_Control(pDX, IDC_COMPANY, m_cmbCompany);
    DDX_Control(pDX, IDC_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_CONFIRM, m_btnConfirm);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_SMS_NOTICE, m_chkSmsNotice);
    DDX_Control(pDX, IDC_SMS_EDIT, m_chkSmsEdit);
    DDX_Control(pDX, IDC_BALANCE, m_btnBalance);
    DDX_Control(pDX, IDC_RECHARGE, m_btnRecharge);
    DDX_Control(pDX, IDC_SMS_LABEL, m_lblSmsContent);
    DDX_Control(pDX, IDC_SMS_TEXT, m_editSmsText);
    DDX_Control(pDX, IDC_SMS_LENGTH, m_lblSmsLength);
    DDX_Control(pDX, IDC_SIGNATURE_LABEL, m_lblSignature);
    DDX_Control(pDX, IDC_SIGNATURE, m_editSignature);
}

// The order carries dependencies: the controls have windows only after the base call, the skin
// loading needs the work path, and the lists must be filled before the two address loaders select
// entries in them. The gateway refresh comes last, when the dialog is set up.
BOOL CTBDeliverDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"门市版-确认淘宝发货");
    m_strWorkPath = m_wts.GetWorkPath(0);
    CFont* pFont = g_pMainDlg != nullptr ? &g_pMainDlg->m_font : nullptr;
    for (CComboBox* pList : {static_cast<CComboBox*>(&m_cmbSenderProvince), static_cast<CComboBox*>(&m_cmbSenderCity),
                             static_cast<CComboBox*>(&m_cmbSenderDistrict),
                             static_cast<CComboBox*>(&m_cmbReceiverProvince),
                             static_cast<CComboBox*>(&m_cmbReceiverCity),
                             static_cast<CComboBox*>(&m_cmbReceiverDistrict), static_cast<CComboBox*>(&m_cmbMode),
                             static_cast<CComboBox*>(&m_cmbCompany)}) {
        if (pFont != nullptr && pFont->GetSafeHandle() != nullptr)
            pList->SetFont(pFont);
        // Index -1 sets the height of the closed box, index 0 that of the entries in the opened
        // list.
        pList->SetItemHeight(-1, 18);
        pList->SetItemHeight(0, 18);
    }
    LoadSkinImages();
    SetStyles();
    m_tooltip.Create(this, TRUE);
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.SetCallbackHyperlink(m_hWnd, WM_TOOLTIP_LINK);

    Json::Value reply;
    // The tests run left to right, so the first row is read only when there is one. A failed query
    // counts as an empty cache and so leads to a refresh.
    const bool bCached = m_data.SelectSql(u"select count(*) from net_tblogst", reply) &&
                         !ReplyRows(reply).empty() && JsonInt(RowCell(ReplyRows(reply)[0], 0)) >= 1;
    InitLists();
    LoadReceiverAddress();
    LoadSenderAddress();
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_chkSmsEdit), static_cast<CWnd*>(&m_btnBalance),
                       static_cast<CWnd*>(&m_btnRecharge), static_cast<CWnd*>(&m_chkSmsNotice),
                       static_cast<CWnd*>(&m_lblSmsContent), static_cast<CWnd*>(&m_editSmsText)})
        pWnd->ShowWindow(SW_HIDE);
    LayoutSignatureRow();
    // An empty cache is filled from the gateway once, on a worker; the list follows.
    if (!bCached)
        RefreshLogisticsCache(FALSE);
    return TRUE;
}

// Builds its picture paths from m_strWorkPath and works on the controls' windows, so it has to run
// after OnInitDialog has set up both.
void CTBDeliverDlg::SetStyles()
{
    const CString skin = m_strWorkPath + u"\\Skin2\\dialog\\";
    m_btnConfirm.SetImage(skin + u"btn_h_normal.bmp", skin + u"btn_h_on.bmp", skin + u"btn_h_press.bmp",
                          skin + u"btn_h_disable.bmp", 0);
    for (CSkinBtn* pButton : {&m_btnCancel, &m_btnRefresh})
        pButton->SetImage(skin + u"btn_l_normal.bmp", skin + u"btn_l_on.bmp", skin + u"btn_l_press.bmp",
                          skin + u"btn_l_disable.bmp", 0);
    m_btnClose.SetImage(skin + u"btn_close_normal.bmp", skin + u"btn_close_on.bmp", skin + u"btn_close_press.bmp",
                        skin + u"btn_close_disable.bmp", 0);
    for (int i = 0; i < 11; ++i) {
        m_lblCaptions[i].SetAlignRight(1);
        m_lblCaptions[i].SetHoverCursor(static_cast<HICON>(nullptr));
    }
    for (CSkinBtn& head : m_lblHeads) {
        head.SetAlignLeft(1);
        head.SetFontType(800, 0);
        head.SetTextHeight(15);
        head.SetColor(kHeadColour, kHeadColour);
        head.SetHoverCursor(static_cast<HICON>(nullptr));
    }
    CFont* pFont = g_pMainDlg != nullptr ? &g_pMainDlg->m_font : nullptr;
    // Without a live font from the main window the edits keep the font of the template.
    if (pFont != nullptr && pFont->GetSafeHandle() != nullptr)
        for (CSkinEdit* pEdit : {&m_editSenderName, &m_editSenderMobile, &m_editSenderZip, &m_editSenderAddress,
                                 &m_editReceiverName, &m_editReceiverMobile, &m_editReceiverZip,
                                 &m_editReceiverAddress, &m_editTracking, &m_editSmsText, &m_editSignature})
            pEdit->SetFont(pFont);
    // The buyer's notice controls' look.
    const CString check = m_strWorkPath + u"\\Skin2\\login\\ChexBox.bmp";
    m_chkSmsNotice.SetCheckSkin(check, 16, 16);
    m_chkSmsEdit.SetCheckSkin(check, 16, 16);
    m_btnBalance.SetAlignLeft(1);
    m_btnBalance.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnRecharge.SetAlignLeft(1);
    m_btnRecharge.SetColor(RGB(40, 55, 100), RGB(0, 0, 200));
    m_lblSmsContent.SetAlignRight(1);
    m_lblSmsLength.SetAlignLeft(1);
    m_lblSmsLength.SetColor(RGB(255, 0, 0), RGB(255, 0, 0));
    m_editSmsText.SetTextLengLimit(955);
    m_editSignature.SetTextLengLimit(18);
}

// ---- the area lists ----

int CTBDeliverDlg::QueryAreaChildren(CString strName, Json::Value& reply)
{
    // Works in two queries: the name is turned into its id, then the rows with that parent_id are
    // fetched. The result is 1 when the second query succeeded and -1 when it failed or anything
    // threw, so no exception reaches the message handlers.
    try {
        // Stays 1 when the name finds no row or a blank id. InitLists depends on this: it passes
        // an empty name to get the provinces.
        CString strParent = u"1";
        Json::Value found;
        if (m_data.SelectSql(u"Select id from net_tbcity where name =" + SqlQuoted(strName), found) &&
            !ReplyRows(found).empty()) {
            const CString strId = JsonText(RowCell(ReplyRows(found)[0], 0));
            if (!strId.IsEmpty())
                strParent = strId;
        }
        return m_data.SelectSql(u"Select * from net_tbcity where parent_id =" + SqlQuoted(strParent), reply) ? 1 : -1;
    } catch (...) {
        return -1;
    }
}

void CTBDeliverDlg::FillAreaList(CComboBox& list, CString strParentName)
{
    Json::Value reply;
    // The list is cleared only after a successful query, so a failed one leaves the former entries
    // in place and not an empty box.
    if (QueryAreaChildren(strParentName, reply) != 1)
        return;
    list.ResetContent();
    const ReplyColumns col(reply);
    for (const Json::Value& row : ReplyRows(reply))
        list.AddString(JsonText(RowCell(row, col(u"name"))));
}

CString CTBDeliverDlg::SelectedText(CComboBox& list)
{
    // GetCurSel gives -1 when nothing is chosen. GetLBText has no entry for that index, so the
    // text stays empty.
    const int nSel = list.GetCurSel();
    CString strText;
    if (nSel >= 0)
        list.GetLBText(nSel, strText);
    return strText;
}

void CTBDeliverDlg::InitLists()
{
    const std::pair<CComboBox*, std::pair<CComboBox*, CComboBox*>> sides[] = {
        {&m_cmbReceiverProvince, {&m_cmbReceiverCity, &m_cmbReceiverDistrict}},
        {&m_cmbSenderProvince, {&m_cmbSenderCity, &m_cmbSenderDistrict}}};
    // Each side is filled from the top down, because each query needs the name selected one level
    // above. For the receiver that means the provinces, the cities of the first province, then the
    // districts of its first city.
    for (const auto& [province, rest] : sides) {
        FillAreaList(*province, CString());
        province->SetCurSel(0);
        FillAreaList(*rest.first, SelectedText(*province));
        rest.first->SetCurSel(0);
        FillAreaList(*rest.second, SelectedText(*rest.first));
        rest.second->SetCurSel(0);
    }
    m_cmbMode.ResetContent();
    for (const char16_t* mode : tbdeliver::kModes)
        static_cast<CComboBox&>(m_cmbMode).AddString(mode);
    m_cmbMode.SetCurSel(0);
    LoadCompanyList();
}

// Refilling the city list drops its selection, so the first city is chosen and the city handler is
// called to bring the districts into line. A change of province therefore resets both lower lists.
void CTBDeliverDlg::OnSenderProvinceChanged()
{
    FillAreaList(m_cmbSenderCity, SelectedText(m_cmbSenderProvince));
    m_cmbSenderCity.SetCurSel(0);
    OnSenderCityChanged();
}

// LoadSenderAddress calls this too, after it has selected the saved city; the first district then
// stands until the saved one is selected.
void CTBDeliverDlg::OnSenderCityChanged()
{
    FillAreaList(m_cmbSenderDistrict, SelectedText(m_cmbSenderCity));
    m_cmbSenderDistrict.SetCurSel(0);
}

// The receiver's side of the same cascade. LoadReceiverAddress calls it before it selects the
// city, since the call puts the city list back on its first entry.
void CTBDeliverDlg::OnReceiverProvinceChanged()
{
    FillAreaList(m_cmbReceiverCity, SelectedText(m_cmbReceiverProvince));
    m_cmbReceiverCity.SetCurSel(0);
    OnReceiverCityChanged();
}

void CTBDeliverDlg::OnReceiverCityChanged()
{
    FillAreaList(m_cmbReceiverDistrict, SelectedText(m_cmbReceiverCity));
    m_cmbReceiverDistrict.SetCurSel(0);
}

// No list hangs below the district, so a choice there has nothing to refill.
void CTBDeliverDlg::OnDistrictChanged() {}

void CTBDeliverDlg::OnDeliveryModeChanged()
{
    // With kVirtualMode chosen, the company, the tracking number and the refresh button are
    // greyed. With any other text, an empty selection included, they are enabled.
    const BOOL bNeeded = SelectedText(m_cmbMode) != tbdeliver::kVirtualMode;
    m_cmbCompany.EnableWindow(bNeeded);
    m_editTracking.EnableWindow(bNeeded);
    m_btnRefresh.EnableWindow(bNeeded);
    ComposeNoticeText();
}

// The order's region is looked up by its whole name; a region missing from the
// list is added and chosen, so the address sent is the buyer's own.
void CTBDeliverDlg::SelectRegion(CComboBox& list, const CString& strName)
{
    // An empty name leaves the current choice alone, which lets LoadSenderAddress pass a blank
    // district without a test of its own.
    if (strName.IsEmpty())
        return;
    // Starting at -1 searches the list from its first entry. AddString returns the index of the
    // new entry, so both branches lead to the same SetCurSel.
    int nFound = list.FindStringExact(-1, strName);
    if (nFound < 0)
        nFound = list.AddString(strName);
    list.SetCurSel(nFound);
}

// Fills the receiver's side from the stored order. When the query fails or the order has no row,
// the lists stay on the entries InitLists chose and the edits are left untouched.
void CTBDeliverDlg::LoadReceiverAddress()
{
    Json::Value reply;
    if (!m_data.SelectSql(u"Select *from net_tbbillmain where tid = " + SqlQuoted(m_strOrderNumber), reply) ||
        ReplyRows(reply).empty())
        return;
    const ReplyColumns col(reply);
    const Json::Value& row = ReplyRows(reply)[0];
    auto text = [&](const char16_t* name) { return JsonText(RowCell(row, col(name))); };
    const CString strState = text(u"receiver_state");
    if (!strState.IsEmpty()) {
        // The region is selected before the handler runs, since the handler reads the selected
        // name to refill the lists below. City and district have to follow in that order: a
        // province handler run later would put the first entries back over them.
        SelectRegion(m_cmbReceiverProvince, strState);
        OnReceiverProvinceChanged();
    }
    const CString strCity = text(u"receiver_city");
    if (!strCity.IsEmpty()) {
        SelectRegion(m_cmbReceiverCity, strCity);
        OnReceiverCityChanged();
    }
    const CString strDistrict = text(u"receiver_district");
    // A district of "*" is treated like a missing one and is not added to the list.
    if (!strDistrict.IsEmpty() && strDistrict != u"*")
        SelectRegion(m_cmbReceiverDistrict, strDistrict);
    m_editReceiverAddress.SetWindowTextW(text(u"receiver_address"));
    m_editReceiverName.SetWindowTextW(text(u"receiver_name"));
    m_editReceiverMobile.SetWindowTextW(text(u"receiver_mobile"));
    m_editReceiverZip.SetWindowTextW(text(u"receiver_zip"));
    // The phone number has no edit in this dialog, so it goes straight into the fields, unlike the
    // mobile number.
    m_fields.receiverPhone = text(u"receiver_phone");
}

void CTBDeliverDlg::LoadSenderAddress()
{
    Json::Value reply;
    if (!m_data.SelectSql(u"select * from net_tbaddress limit 1", reply))
        return;
    // The nick is the fallback: a saved sender_name replaces it below, but a blank one or a table
    // without rows does not. Mobile and zip likewise keep what their members already hold when
    // there is no saved row.
    CString strName = m_strSellerNick;
    if (!ReplyRows(reply).empty()) {
        const ReplyColumns col(reply);
        const Json::Value& row = ReplyRows(reply)[0];
        auto text = [&](const char16_t* name) {
            CString value = JsonText(RowCell(row, col(name)));
            CSysBLL::GetSafeString(value);
            return value;
        };
        const CString strState = text(u"sender_state");
        if (!strState.IsEmpty()) {
            SelectRegion(m_cmbSenderProvince, strState);
            OnSenderProvinceChanged();
        }
        const CString strCity = text(u"sender_city");
        if (!strCity.IsEmpty()) {
            SelectRegion(m_cmbSenderCity, strCity);
            OnSenderCityChanged();
        }
        // No refill follows, since nothing hangs below the district.
        SelectRegion(m_cmbSenderDistrict, text(u"sender_district"));
        m_editSenderAddress.SetWindowTextW(text(u"sender_address"));
        const CString strSaved = text(u"sender_name");
        if (!strSaved.IsEmpty())
            strName = strSaved;
        m_strSenderMobile = text(u"sender_mobile");
        m_strSenderZip = text(u"sender_zip");
    }
    m_editSenderName.SetWindowTextW(strName);
    m_editSenderMobile.SetWindowTextW(m_strSenderMobile);
    m_editSenderZip.SetWindowTextW(m_strSenderZip);
}

// ---- painting, keys, closing ----

void CTBDeliverDlg::LoadSkinImages()
{
    for (int i = 0; i < 13; ++i) {
        // A slot's earlier bitmap is deleted before the slot is overwritten, so loading again does
        // not lose handles.
        if (m_hSkins[i] != nullptr)
            ::DeleteObject(m_hSkins[i]);
        m_hSkins[i] = m_wts.LoadImageFile(m_strWorkPath + u"\\Skin2\\" + kSkinFiles[i]);
    }
}

void CTBDeliverDlg::FreeSkinImages()
{
    for (HBITMAP& hSkin : m_hSkins) {
        if (hSkin != nullptr)
            ::DeleteObject(hSkin);
        // Nulling the slot makes a second call harmless. Closing by the button leads here from
        // OnCloseButton, then OnDestroy, then the destructor.
        hSkin = nullptr;
    }
}

// Paints in layers: the frame pieces, the logo over them, then the rules. Without its picture the
// logo is skipped, while a rule is drawn as a plain line one pixel high.
void CTBDeliverDlg::DrawFrame(CDC& dc, int nWidth, int nHeight)
{
    FramePieces pieces;
    pieces.topLeft = m_hSkins[kTopLeft];
    pieces.topMid = m_hSkins[kTopMid];
    pieces.topRight = m_hSkins[kTopRight];
    pieces.bottomLeft = m_hSkins[kBottomLeft];
    pieces.bottomMid = m_hSkins[kBottomMid];
    pieces.bottomRight = m_hSkins[kBottomRight];
    pieces.leftMid = m_hSkins[kLeftMid];
    pieces.rightMid = m_hSkins[kRightMid];
    FrameSpans spans;
    spans.sideTop = 26;
    spans.sideBottomInset = 40;
    DrawFramePieces(dc, pieces, nWidth, nHeight, spans);
    if (m_hSkins[kLogo] != nullptr)
        m_wts.DrawBitmap(&dc, m_hSkins[kLogo], CRect(10, 7, 26, 23), kMagenta, 255);
    // A rule under each section heading.
    for (CSkinBtn& head : m_lblHeads) {
        if (!::IsWindow(head.GetSafeHwnd()))
            continue;
        CRect rc;
        // The rule follows the heading's real window, whose place the template scales with the
        // font. GetWindowRect gives screen coordinates and ScreenToClient turns them into the
        // dialog's. A heading ending at y 50 in a client area 800 wide gets its picture from (10,
        // 52) to (790, 54).
        head.GetWindowRect(&rc);
        ScreenToClient(&rc);
        const HBITMAP hLine = m_hSkins[&head == &m_lblHeads[0] ? kLine1 : kLine2];
        if (hLine != nullptr)
            m_wts.DrawBitmap(&dc, hLine, CRect(10, rc.bottom + 2, nWidth - 10, rc.bottom + 4), kMagenta, 255);
        else
            dc.FillSolidRect(CRect(10, rc.bottom + 2, nWidth - 10, rc.bottom + 3), RGB(200, 215, 230));
    }
}

// Places are pixels in the client area, whose size is W by H. The close, cancel and confirm
// buttons are measured from the right edge, the last two also from the bottom: at W 740 the close
// button spans 701 to 740.
void CTBDeliverDlg::PlaceControls(int W, int H)
{
    using pagesteps::PlaceIfMoved;
    PlaceIfMoved(m_btnClose, CRect(W - 39, 0, W, 24));
    // Left and right edges of three caption and edit pairs, shared by both sides. Entry 3 is 356
    // to 496, so the sender's mobile edit lies there at y 65 to 90 and the receiver's at y 175 to
    // 200.
    const int xs[6][2] = {{10, 140}, {140, 280}, {286, 356}, {356, 496}, {502, 572}, {572, 712}};
    CWnd* sender[6] = {&m_lblCaptions[0], &m_editSenderName, &m_lblCaptions[1], &m_editSenderMobile,
                       &m_lblCaptions[2], &m_editSenderZip};
    CWnd* receiver[6] = {&m_lblCaptions[4], &m_editReceiverName, &m_lblCaptions[5], &m_editReceiverMobile,
                         &m_lblCaptions[6], &m_editReceiverZip};
    for (int i = 0; i < 6; ++i) {
        PlaceIfMoved(*sender[i], CRect(xs[i][0], 65, xs[i][1], 90));
        PlaceIfMoved(*receiver[i], CRect(xs[i][0], 175, xs[i][1], 200));
    }
    PlaceIfMoved(m_lblCaptions[3], CRect(10, 100, 140, 124));
    // The edit starts well to the right of its caption; the gap is for the three area lists, which
    // are not placed here.
    PlaceIfMoved(m_editSenderAddress, CRect(356, 100, W - 20, 124));
    PlaceIfMoved(m_lblCaptions[7], CRect(10, 210, 140, 234));
    PlaceIfMoved(m_editReceiverAddress, CRect(356, 210, W - 20, 234));
    PlaceIfMoved(m_lblCaptions[8], CRect(10, 287, 140, 312));
    // The bottom edge counts the opened list: the box runs from 290 to 410, of which the last 100
    // are room for the entries when it drops down.
    PlaceIfMoved(m_cmbMode, CRect(150, 290, 360, 310 + 100));
    PlaceIfMoved(m_lblCaptions[9], CRect(370, 287, 440, 312));
    PlaceIfMoved(m_cmbCompany, CRect(450, 290, 590, 310 + 150));
    PlaceIfMoved(m_btnRefresh, CRect(600, 287, 720, 312));
    PlaceIfMoved(m_lblCaptions[10], CRect(10, 322, 140, 347));
    PlaceIfMoved(m_editTracking, CRect(140, 322, 280, 347));
    PlaceIfMoved(m_chkSmsNotice, CRect(290, 327, 370, 347));
    PlaceIfMoved(m_chkSmsEdit, CRect(380, 327, 460, 347));
    PlaceIfMoved(m_btnBalance, CRect(460, 322, 595, 347));
    PlaceIfMoved(m_btnRecharge, CRect(595, 322, 655, 347));
    PlaceIfMoved(m_btnCancel, CRect(W - 87, H - 35, W - 10, H - 10));
    PlaceIfMoved(m_btnConfirm, CRect(W - 174, H - 35, W - 97, H - 10));
}

// Claims the erase as done. OnPaint covers the whole client area from its bitmap, and a separate
// erase before it would flicker.
BOOL CTBDeliverDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTBDeliverDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    if (W <= 0 || H <= 0)
        return;
    CDC mem;
    mem.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, W, H);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    // The picture starts wholly in the key colour. Whatever the frame pieces leave uncovered in
    // the outer 5 pixels stays magenta, and the region call below works from that.
    mem.FillSolidRect(&client, kMagenta);
    CRect inside = client;
    inside.DeflateRect(5, 5);
    mem.FillSolidRect(&inside, kInside);
    DrawFrame(mem, W, H);
    CString strTitle;
    GetWindowText(strTitle);
    if (!strTitle.IsEmpty())
        DrawFrameTitle(mem, strTitle, CRect(32, 7, W - 60, 27), kTitleColour);
    // The region is taken from the finished picture, so this has to follow DrawFrame. m_szRegion
    // holds the size it was made for, and later paints of that size skip the work. It is stored
    // before the call, so a repaint caused by the change does not start it again.
    if (m_szRegion != CSize(W, H)) {
        m_szRegion = CSize(W, H);
        m_wts.ChangeWindowRgn(m_hWnd, &mem, kMagenta, 0);
    }
    paint.BitBlt(0, 0, W, H, &mem, 0, 0, SRCCOPY);
    // The old bitmap goes back first: bitmap is destroyed before mem, being declared later, and
    // GDI does not delete a bitmap still selected into a device context.
    mem.SelectObject(pOld);
    // The message map has no size handler, so the controls are placed here, with the size just
    // painted.
    PlaceControls(W, H);
}

void CTBDeliverDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    // The press is handed on as one on a title bar, which starts the system's own window move.
    // Posting it lets this handler finish first.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

BOOL CTBDeliverDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tip gets its look at the message before the keys are filtered out below.
    if (::IsWindow(m_tooltip.GetSafeHwnd()))
        m_tooltip.RelayEvent(pMsg);
    // Enter and Esc end here and do not reach the dialog's default handling. Enter acts as a click
    // when one of the four buttons has the focus and does nothing in an edit; while m_bBusy is set
    // it does nothing at all. Esc has no action.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        if (pMsg->wParam == VK_RETURN && !m_bBusy) {
            const HWND hFocus = ::GetFocus();
            if (hFocus == m_btnConfirm.GetSafeHwnd())
                OnConfirm();
            else if (hFocus == m_btnCancel.GetSafeHwnd())
                OnCancelButton();
            else if (hFocus == m_btnClose.GetSafeHwnd())
                OnCloseButton();
            else if (hFocus == m_btnRefresh.GetSafeHwnd())
                OnRefreshCompanies();
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// OnOK and OnCancel are empty so that the standard IDOK and IDCANCEL commands, such as the one a
// WM_CLOSE leads to, do not end the dialog. Cancelling goes through OnCloseButton, which tests
// m_bBusy first.
void CTBDeliverDlg::OnOK() {}

void CTBDeliverDlg::OnCancel() {}

void CTBDeliverDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 1 || nIDEvent == 2) {
        KillTimer(nIDEvent);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

void CTBDeliverDlg::OnCancelButton()
{
    OnCloseButton();
}

// Does nothing while m_bBusy is set. Otherwise the dialog ends with IDCANCEL, which is what
// DoModal then returns to the opener.
void CTBDeliverDlg::OnCloseButton()
{
    if (m_bBusy)
        return;
    FreeSkinImages();
    EndDialog(IDCANCEL);
}

void CTBDeliverDlg::OnDestroy()
{
    // The worker is waited for while the window still exists, because a job may yet send messages
    // to it.
    m_worker.Join();
    FreeSkinImages();
    CDialog::OnDestroy();
}

BOOL CTBDeliverDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bBusy) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // TRUE ends the handling here; the default would put the ordinary cursor back over the
        // wait cursor.
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

// Puts the tip 10 pixels inside the control's top left corner, in the screen coordinates
// GetWindowRect gives: a control at (300, 200) gets it at (310, 210). Without a control or a tip
// window nothing is shown.
void CTBDeliverDlg::ShowFieldTip(CWnd* pControl, CString strText)
{
    if (pControl == nullptr || !::IsWindow(m_tooltip.GetSafeHwnd()))
        return;
    CRect rc;
    pControl->GetWindowRect(&rc);
    CPoint at(rc.left + 10, rc.top + 10);
    m_tooltip.ShowHelpTooltip(&at, strText);
}

UINT CTBDeliverDlg::InitListsThread(LPVOID pParam)
{
    // Nothing starts this thread; the lists are the dialog's own, filled on its thread.
    if (auto* pDlg = static_cast<CTBDeliverDlg*>(pParam))
        platform::SendToGuiThread([pDlg] { pDlg->InitLists(); });
    return 0;
}
