// CDlgVipInsert: the window, its controls and their place, the mode, the points
// boxes, the birthday and the status text. The lists and the keys are in
// DlgVipInsertLists.cpp, loading and saving in DlgVipInsertSave.cpp.
#include "members/DlgVipInsert.h"

#include "members/MemberCardRules.h"
#include "members/MemberDialogs.h"
#include "members/MemberDialogLook.h"

#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

#include <initializer_list>

namespace {

using D = CDlgVipInsert;
using pagesteps::PlaceIfMoved;

// The change card is 25 pixels taller to make room for the refresh box, which ends at y 373. The
// bottom buttons start at height minus 35: 390 on the change card, but 365 on the add card, where
// that box is hidden.
constexpr int kWidth = 630;
constexpr int kAddHeight = 400;
constexpr int kChangeHeight = 425;
constexpr UINT kStatusMs = 1500;
constexpr COLORREF kLinkText = RGB(58, 117, 215);
constexpr COLORREF kStatusText = RGB(45, 135, 255);
// The text is drawn in the first rectangle and the second is repainted. The second reaches 5
// pixels further up and down, so clearing it removes the whole text.
const CRect kStatusLine(20, 260, 170, 280);
const CRect kStatusArea(20, 255, 170, 285);

// The labels in the order of D::IDC_FIRST_LABEL on.
constexpr const char16_t* kLabelTexts[D::kLabels] = {u" 客户名称", u"性别",   u" 会员卡号", u"联系人",
                                                     u" 手机",     u"座机",   u"生日",      u"传真",
                                                     u"QQ",        u"E_mail", u"地址",      u" 会员类型"};
// Indexes into kLabelTexts and m_labels: customer name, mobile and member level. Reordering the
// labels means changing these too.
constexpr int kRequiredLabels[] = {0, 4, 11};

// Windows takes the tab order from the item order, so the fields are listed in the order the user
// steps through them. The labels come last and are no tab stops.
platform::DialogTemplate CardTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 420;
    dialog.cy = 283;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kEdit = kShown | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kButton = kShown | WS_TABSTOP | BS_OWNERDRAW;
    constexpr DWORD kLabel = kShown | SS_LEFT | SS_CENTERIMAGE;
    // Every control is placed by the layout; the template only makes them.
    const auto item = [](int id, const char16_t* cls, const char16_t* text, DWORD style) {
        return platform::DialogItem{id, cls, text, style, 0, 0, 0, 40, 12};
    };
    dialog.items = {
        item(D::IDC_CUSTOMER, u"EDIT", u"", kEdit),
        item(D::IDC_CUSTOMER_DROP, u"BUTTON", u"", kButton),
        item(D::IDC_SEX, u"EDIT", u"", kEdit),
        item(D::IDC_CODE, u"EDIT", u"", kEdit),
        item(D::IDC_LINKMAN, u"EDIT", u"", kEdit),
        item(D::IDC_MOBILE, u"EDIT", u"", kEdit),
        item(D::IDC_TEL, u"EDIT", u"", kEdit),
        item(D::IDC_BIRTHDAY, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        item(D::IDC_FAX, u"EDIT", u"", kEdit),
        item(D::IDC_QQ, u"EDIT", u"", kEdit),
        item(D::IDC_MAIL, u"EDIT", u"", kEdit),
        item(D::IDC_ADDR, u"EDIT", u"", kEdit),
        item(D::IDC_LEVEL, u"EDIT", u"", kEdit | ES_READONLY),
        item(D::IDC_LEVEL_DROP, u"BUTTON", u"", kButton),
        item(D::IDC_DISCOUNT_LABEL, u"STATIC", u"折扣", kLabel),
        item(D::IDC_DISCOUNT, u"STATIC", u"100%", kLabel),
        item(D::IDC_LEVELS, u"BUTTON", u"会员类型设置", kButton),
        item(D::IDC_ADJUST, u"BUTTON", u"积分调整", kButton),
        item(D::IDC_POINTS, u"EDIT", u"0", kEdit),
        item(D::IDC_POINTS_HINT, u"STATIC", u"（正数为赠送积分，负数为扣除积分）", kLabel),
        item(D::IDC_IMPORT, u"BUTTON", u"导入历史积分", kButton),
        item(D::IDC_REFRESH, u"BUTTON", u"根据当前积分规则更新积分（不包括会员注册前的消费记录）", kButton),
        item(D::IDC_PREVIOUS, u"BUTTON", u"上一个", kButton),
        item(D::IDC_NEXT, u"BUTTON", u"下一个", kButton),
        item(D::IDC_SAVE, u"BUTTON", u"保存", kButton),
        item(D::IDC_SAVE_NEW, u"BUTTON", u"保存并新增", kButton),
        item(D::IDC_CLOSE_BTN, u"BUTTON", u"关闭", kButton),
        item(D::IDC_CLOSE_BOX, u"BUTTON", u"", kButton),
    };
    // Label ids run without a gap from IDC_FIRST_LABEL: index 0 is 3681 and index 11 is 3692. The
    // same index picks the text here and the member in DoDataExchange, so the twelve ids must stay
    // consecutive.
    for (int i = 0; i < D::kLabels; ++i)
        dialog.items.push_back(item(D::IDC_FIRST_LABEL + i, u"STATIC", kLabelTexts[i], kLabel));
    return dialog;
}

// Registered while the program's globals are built, ahead of any card. The texts CardTemplate
// reads are constexpr and so are ready by then.
const platform::DialogTemplateRegistrar g_cardTemplate(CDlgVipInsert::IDD, CardTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgVipInsert, CBaseDlg)
ON_MESSAGE(CDlgVipInsert::WM_PICK_RESULT, &CDlgVipInsert::OnPickResult)
ON_NOTIFY(DTN_DATETIMECHANGE, CDlgVipInsert::IDC_BIRTHDAY, &CDlgVipInsert::OnBirthdayChange)
ON_EN_SETFOCUS(CDlgVipInsert::IDC_SEX, &CDlgVipInsert::OnSexSetFocus)
ON_EN_KILLFOCUS(CDlgVipInsert::IDC_SEX, &CDlgVipInsert::OnSexKillFocus)
ON_EN_SETFOCUS(CDlgVipInsert::IDC_LEVEL, &CDlgVipInsert::OnLevelSetFocus)
ON_EN_KILLFOCUS(CDlgVipInsert::IDC_LEVEL, &CDlgVipInsert::OnLevelKillFocus)
ON_EN_KILLFOCUS(CDlgVipInsert::IDC_CUSTOMER, &CDlgVipInsert::OnCustomerKillFocus)
ON_BN_CLICKED(CDlgVipInsert::IDC_CUSTOMER_DROP, &CDlgVipInsert::OnCustomerDrop)
ON_BN_CLICKED(CDlgVipInsert::IDC_LEVEL_DROP, &CDlgVipInsert::OnLevelDrop)
ON_BN_CLICKED(CDlgVipInsert::IDC_LEVELS, &CDlgVipInsert::OnLevels)
ON_BN_CLICKED(CDlgVipInsert::IDC_ADJUST, &CDlgVipInsert::OnClickAdjust)
ON_BN_CLICKED(CDlgVipInsert::IDC_IMPORT, &CDlgVipInsert::OnClickImport)
ON_BN_CLICKED(CDlgVipInsert::IDC_REFRESH, &CDlgVipInsert::OnClickRefresh)
ON_BN_CLICKED(CDlgVipInsert::IDC_PREVIOUS, &CDlgVipInsert::OnPrevious)
ON_BN_CLICKED(CDlgVipInsert::IDC_NEXT, &CDlgVipInsert::OnNext)
ON_BN_CLICKED(CDlgVipInsert::IDC_SAVE, &CDlgVipInsert::OnSave)
ON_BN_CLICKED(CDlgVipInsert::IDC_SAVE_NEW, &CDlgVipInsert::OnSaveNew)
ON_BN_DOUBLECLICKED(CDlgVipInsert::IDC_SAVE_NEW, &CDlgVipInsert::OnSaveNew)
ON_BN_CLICKED(CDlgVipInsert::IDC_CLOSE_BTN, &CDlgVipInsert::OnCloseCard)
ON_BN_CLICKED(CDlgVipInsert::IDC_CLOSE_BOX, &CDlgVipInsert::OnCloseCard)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_NCHITTEST()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgVipInsert::CDlgVipInsert(CWnd* pParent) : CBaseDlg(IDD, pParent) {}

// A card that was on screen has already dropped its lists in OnDestroy, so this is a second pass
// over the same three members. It covers a card whose window never got that message.
CDlgVipInsert::~CDlgVipInsert()
{
    DestroyLists();
}

void CDlgVipInsert::DestroyLists()
{
    // The loop runs over the addresses of the members, so Drop is handed the member itself and not
    // a copy in the loop variable. Lists that were never opened are still null here, and Drop has
    // to accept that.
    for (CCompSelectDlg** list : {&m_pSexList, &m_pLevelList, &m_pCustomerList})
        CCompSelectDlg::Drop(*list);
}

// Call it before the dialog opens: OnInitDialog reads the mode for the height, the fields and the
// buttons. The position is stored as given, without a check against the number of ids.
void CDlgVipInsert::SetMemberList(const CString& strIds, int nPosition, int nMode)
{
    m_ids = vipcard::SplitIds(strIds);
    m_nPosition = nPosition;
    // Any value other than 1 means adding, so later tests can compare with 1 alone.
    m_nMode = nMode == 1 ? 1 : 0;
}

// Attaches the control members to their windows. Until the base OnInitDialog has run this, calls
// on those members have no window to act on.
void CDlgVipInsert::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    for (int i = 0; i < kLabels; ++i)
        DDX_Control(pDX, IDC_FIRST_LABEL + i, m_labels[i]);
    DDX_Control(pDX, IDC_CUSTOMER, m_editCustomer);
    DDX_Control(pDX, IDC_CUSTOMER_DROP, m_btnCustomerDrop);
    DDX_Control(pDX, IDC_SEX, m_editSex);
    DDX_Control(pDX, IDC_CODE, m_editCode);
    DDX_Control(pDX, IDC_LINKMAN, m_editLinkman);
    DDX_Control(pDX, IDC_MOBILE, m_editMobile);
    DDX_Control(pDX, IDC_TEL, m_editTel);
    DDX_Control(pDX, IDC_BIRTHDAY, m_dtBirthday);
    DDX_Control(pDX, IDC_FAX, m_editFax);
    DDX_Control(pDX, IDC_QQ, m_editQQ);
    DDX_Control(pDX, IDC_MAIL, m_editMail);
    DDX_Control(pDX, IDC_ADDR, m_editAddr);
    DDX_Control(pDX, IDC_LEVEL, m_editLevel);
    DDX_Control(pDX, IDC_LEVEL_DROP, m_btnLevelDrop);
    DDX_Control(pDX, IDC_DISCOUNT_LABEL, m_lblDiscount);
    DDX_Control(pDX, IDC_DISCOUNT, m_lblDiscountValue);
    DDX_Control(pDX, IDC_LEVELS, m_btnLevels);
    DDX_Control(pDX, IDC_ADJUST, m_chkAdjust);
    DDX_Control(pDX, IDC_POINTS, m_editPoints);
    DDX_Control(pDX, IDC_POINTS_HINT, m_lblPointsHint);
    DDX_Control(pDX, IDC_IMPORT, m_chkImport);
    DDX_Control(pDX, IDC_REFRESH, m_chkRefresh);
    DDX_Control(pDX, IDC_PREVIOUS, m_btnPrevious);
    DDX_Control(pDX, IDC_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_SAVE_NEW, m_btnSaveNew);
    DDX_Control(pDX, IDC_CLOSE_BTN, m_btnClose);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnCloseBox);
}

// The order matters. InitControls writes starting values such as the sex and zero points, and
// SetUpMode may then load a member over them; swapped, the defaults would overwrite the loaded
// data. The height is set before centering and before the layout, which both depend on it.
BOOL CDlgVipInsert::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    SetWindowText(vipcard::kTitle);
    SetWindowPos(nullptr, 0, 0, kWidth, m_nMode == 1 ? kChangeHeight : kAddHeight, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
    m_tip.Create(this, TRUE);
    InitControls();
    SetUpMode();
    LayoutControls();
    // The first field to type in; the sex and level edits would open their lists on the focus.
    (m_nMode == 1 ? static_cast<CWnd&>(m_editCode) : static_cast<CWnd&>(m_editCustomer)).SetFocus();
    // FALSE tells Windows that the focus has been set here; with TRUE it would move the focus to
    // the first tab stop.
    return FALSE;
}

void CDlgVipInsert::InitControls()
{
    // The picker and m_birthday start from the same date. They are separate copies, so code that
    // sets one must set the other.
    m_birthday = CSysBLL().CString2COleDateTime(u"1901-01-01 00:00:00");
    m_dtBirthday.SetTime(m_birthday);
    m_editSex.SetWindowTextW(u"男");

    // The order of this array is tied to limits below: entry 9 is the address with 100 characters,
    // entry 1 the sex with 2. A new edit needs an entry at the same index in both.
    CSkinEdit* edits[] = {&m_editCustomer, &m_editSex, &m_editCode, &m_editLinkman, &m_editMobile, &m_editTel,
                          &m_editFax,      &m_editQQ,  &m_editMail, &m_editAddr,    &m_editLevel};
    // Without a font the controls keep the one they were created with.
    if (CFont* pFont = memberlook::TextFont()) {
        m_dtBirthday.SetFont(pFont);
        m_editPoints.SetFont(pFont);
        for (CSkinEdit* edit : edits)
            edit->SetFont(pFont);
    }
    // Whole numbers of up to ten digits; the points box takes no fraction.
    m_editPoints.SetIntegerDigits(10);
    m_editPoints.SetDecimalDigits(0);
    m_editPoints.SetWindowTextW(u"0");
    const int limits[] = {20, 2, 30, 30, 30, 20, 30, 30, 30, 100, 20};
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        // Both limits get the same number, one through the skin edit's own call and one through
        // the standard edit limit. The standard limit holds for typing and pasting, not for text
        // set by the program.
        edits[i]->SetTextLengLimit(limits[i]);
        edits[i]->SetLimitText(limits[i]);
    }
    for (int required : kRequiredLabels)
        m_labels[required].SetTextNoNULL(1);

    const CString work = CVantorWTS().GetWorkPath(0);
    const CString skin = work + u"\\Skin2\\";
    const CString btn = skin + u"btn\\";
    for (CSkinBtn* drop : {&m_btnCustomerDrop, &m_btnLevelDrop})
        drop->SetImage(skin + u"droparrow_normal.bmp", skin + u"droparrow_on.bmp", skin + u"droparrow_press.bmp",
                       skin + u"droparrow_disable.bmp", 0);
    memberlook::SkinCloseBox(m_btnCloseBox);
    memberlook::SkinCommonButton(m_btnClose, work);
    memberlook::SkinBlueButton(m_btnSave, work);
    memberlook::SkinBlueButton(m_btnSaveNew, work);
    m_btnPrevious.SetImage(btn + u"btn_printl_nomal.bmp", btn + u"btn_printl_on.bmp", btn + u"btn_printl_press.bmp",
                           btn + u"btn_printl_disable.bmp", 0);
    m_btnNext.SetImage(btn + u"btn_printr_nomal.bmp", btn + u"btn_printr_on.bmp", btn + u"btn_printr_press.bmp",
                       btn + u"btn_printr_disable.bmp", 0);
    for (CGrapChexBox* box : {&m_chkAdjust, &m_chkImport, &m_chkRefresh})
        box->SetCheckSkin(skin + u"login\\ChexBox.bmp", 16, 17);
    m_btnLevels.SetTextHeight(13);
    m_btnLevels.SetColor(kLinkText, kLinkText);
    m_btnLevels.SetAlignLeft(1);
    m_btnLevels.SetFontType(400, 1);
}

// Turns one window into two cards. Changing locks the customer and shows the step buttons, the
// save button and the refresh box; adding shows the save-and-new button in their stead. Save and
// save-and-new share one rectangle in LayoutControls, so exactly one of them may be visible.
void CDlgVipInsert::SetUpMode()
{
    const bool change = m_nMode == 1;
    m_editCustomer.EnableWindow(change ? FALSE : TRUE);
    m_btnCustomerDrop.EnableWindow(change ? FALSE : TRUE);
    pagesteps::Show(m_btnSaveNew, !change);
    pagesteps::Show(m_btnPrevious, change);
    pagesteps::Show(m_btnNext, change);
    pagesteps::Show(m_btnSave, change);
    pagesteps::Show(m_chkImport, true);
    pagesteps::Show(m_chkRefresh, change);
    // The points boxes start unchecked in both modes, so a points step runs only after the user
    // has asked for it.
    for (CGrapChexBox* box : {&m_chkAdjust, &m_chkImport, &m_chkRefresh})
        box->SetCheck(0);
    if (change) {
        GetMemberInfo();
    } else {
        // The level edit is read-only for typing, so a new card stays without a level until one is
        // picked from the list.
        m_editLevel.SetWindowTextW(u"");
        m_strDiscount = u"1";
        ShowDiscount(m_strDiscount);
    }
    ShowStepButtons();
}

// Works from the 1-based position and the number of ids, so it has to run again when either
// changes. It enables or disables the two buttons but leaves their visibility to SetUpMode.
void CDlgVipInsert::ShowStepButtons()
{
    const vipcard::StepButtons steps = vipcard::StepState(m_nPosition, Count());
    m_btnPrevious.EnableWindow(steps.previous ? TRUE : FALSE);
    m_btnNext.EnableWindow(steps.next ? TRUE : FALSE);
}

// An owner-drawn button does not toggle on a click by itself, so the handler reads the mark and
// sets the opposite. The next two handlers do the same for their boxes.
void CDlgVipInsert::OnClickAdjust()
{
    m_chkAdjust.SetCheck(m_chkAdjust.GetCheck() ? 0 : 1);
}

void CDlgVipInsert::OnClickImport()
{
    m_chkImport.SetCheck(m_chkImport.GetCheck() ? 0 : 1);
}

void CDlgVipInsert::OnClickRefresh()
{
    m_chkRefresh.SetCheck(m_chkRefresh.GetCheck() ? 0 : 1);
}

// Keeps m_birthday and the picker in step. A date outside the permitted range is replaced by the
// bounded one and written back, so the user sees the value the card holds. When the picker has no
// date to give, the last birthday stays.
void CDlgVipInsert::OnBirthdayChange(NMHDR*, LRESULT* pResult)
{
    COleDateTime picked;
    if (m_dtBirthday.GetTime(picked)) {
        m_birthday = vipcard::BoundBirthday(picked);
        // Written back only when the bound changed the date; a date within the range is left alone
        // in the picker.
        if (m_birthday != picked)
            m_dtBirthday.SetTime(m_birthday);
    }
    *pResult = 0;
}

void CDlgVipInsert::OnLevels()
{
    RunMemberLevels(nullptr);
}

// The close button and the box in the corner both end here, and nothing is saved on the way.
void CDlgVipInsert::OnCloseCard()
{
    EndDialog(IDCANCEL);
}

// ---- the status text ----

void CDlgVipInsert::ShowStatus(const char16_t* text)
{
    // The text is copied, so the caller's string need not outlive the call. OnPaint draws it
    // later; here the area is only marked for repainting.
    m_strStatus = text;
    m_bStatus = true;
    InvalidateRect(&kStatusArea, FALSE);
    // Setting a timer that is already running under the same id restarts it. A second message one
    // second after the first is thus shown for its full 1.5 seconds.
    SetTimer(kStatusTimer, kStatusMs, nullptr);
}

// A Windows timer repeats until it is killed, so it is stopped on its first tick. The flag goes
// down before the area is repainted; otherwise DrawStatus would still count the text as shown.
void CDlgVipInsert::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStatusTimer) {
        CBaseDlg::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kStatusTimer);
    m_bStatus = false;
    m_strStatus.Empty();
    InvalidateRect(&kStatusArea, FALSE);
}

// ---- layout and paint ----

void CDlgVipInsert::LayoutControls()
{
    // The coordinates are fixed pixels for a card 630 wide, with a right margin of 20 for the
    // fields. Only the bottom buttons follow the height, so another height moves that row and
    // nothing else.
    CRect c;
    GetClientRect(&c);
    const int H = c.Height();
    struct Place {
        CWnd* wnd;
        CRect rect;
    };
    // With a height of 400 the bottom row starts at y 365, with 425 at y 390. Hidden controls are
    // placed as well, so showing one later needs no new layout.
    const Place places[] = {
        {&m_btnCloseBox, CRect(588, 2, 628, 22)},         {&m_labels[0], CRect(190, 40, 250, 65)},
        {&m_editCustomer, CRect(252, 40, 427, 65)},       {&m_btnCustomerDrop, CRect(427, 40, 452, 65)},
        {&m_labels[1], CRect(462, 40, 492, 65)},          {&m_editSex, CRect(494, 40, 610, 65)},
        {&m_labels[2], CRect(190, 75, 250, 100)},         {&m_editCode, CRect(252, 75, 392, 100)},
        {&m_labels[3], CRect(412, 75, 457, 100)},         {&m_editLinkman, CRect(459, 75, 610, 100)},
        {&m_labels[4], CRect(220, 110, 250, 135)},        {&m_editMobile, CRect(252, 110, 392, 135)},
        {&m_labels[5], CRect(412, 110, 457, 135)},        {&m_editTel, CRect(459, 110, 610, 135)},
        {&m_labels[6], CRect(220, 145, 250, 170)},        {&m_dtBirthday, CRect(252, 145, 392, 170)},
        {&m_labels[7], CRect(412, 145, 457, 170)},        {&m_editFax, CRect(459, 145, 610, 170)},
        {&m_labels[8], CRect(220, 180, 250, 205)},        {&m_editQQ, CRect(252, 180, 392, 205)},
        {&m_labels[9], CRect(412, 180, 457, 205)},        {&m_editMail, CRect(459, 180, 610, 205)},
        {&m_labels[10], CRect(220, 215, 250, 240)},       {&m_editAddr, CRect(252, 215, 610, 240)},
        {&m_labels[11], CRect(195, 260, 250, 285)},       {&m_editLevel, CRect(252, 260, 332, 285)},
        {&m_btnLevelDrop, CRect(332, 260, 357, 285)},     {&m_lblDiscount, CRect(362, 260, 392, 285)},
        {&m_lblDiscountValue, CRect(394, 260, 444, 285)}, {&m_btnLevels, CRect(454, 260, 534, 285)},
        {&m_chkAdjust, CRect(252, 305, 332, 321)},        {&m_editPoints, CRect(332, 300, 397, 321)},
        {&m_lblPointsHint, CRect(399, 305, 607, 321)},    {&m_chkImport, CRect(252, 331, 607, 347)},
        {&m_chkRefresh, CRect(252, 357, 607, 373)},       {&m_btnPrevious, CRect(270, H - 35, 350, H - 10)},
        {&m_btnNext, CRect(350, H - 35, 430, H - 10)},    {&m_btnSave, CRect(440, H - 35, 520, H - 9)},
        {&m_btnSaveNew, CRect(440, H - 35, 520, H - 9)},  {&m_btnClose, CRect(530, H - 35, 610, H - 10)},
    };
    for (const Place& place : places)
        PlaceIfMoved(*place.wnd, place.rect);
}

// Draws straight on the card, as the status has no control of its own. The text area ends at x 170
// and the leftmost control starts at 190, so the two do not meet.
void CDlgVipInsert::DrawStatus(CDC& dc)
{
    if (!m_bStatus)
        return;
    CFont* pFont = memberlook::TextFont();
    CFont* oldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    dc.SetTextColor(kStatusText);
    dc.SetBkMode(TRANSPARENT);
    // A copy, because DrawText takes a rectangle it may write to and the constant must stay as it
    // is.
    CRect rect = kStatusLine;
    dc.DrawText(m_strStatus, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The old font goes back into the device context, which must not keep a font it does not own.
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}

// The status comes last because the base call paints the skin over the whole card and would cover
// it. A client device context is used since the base call has already handled the paint request,
// and drawing through this one is not clipped to the invalid area.
void CDlgVipInsert::OnPaint()
{
    LayoutControls();
    CBaseDlg::OnPaint();
    CClientDC dc(this);
    DrawStatus(dc);
}

// The base dialog paints the whole skin.
BOOL CDlgVipInsert::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The tip and the lists are windows of their own that depend on the card, so they go before the
// base class finishes with it. The tip is checked first, as it has no window if the card failed
// before creating it.
void CDlgVipInsert::OnDestroy()
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip();
    DestroyLists();
    DeleteBackgroundHandle();
    CBaseDlg::OnDestroy();
}
