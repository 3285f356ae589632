// CAcctiveNoteAddDlg: the editor's template, set-up from the record and layout.
#include "notes/AcctiveNoteAddDlg.h"

#include "notes/CalendarDlg.h"
#include "notes/NoteRules.h"
#include "notes/NoteTable.h"

#include "framework/CloseBoxImages.h"
#include "framework/PopupSupport.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinSubWindow.h>

namespace {

// Builds the dialog's template in code instead of a resource. The positions are dialog units and
// only provisional, since LayoutControls moves the controls to pixel positions at the end of
// OnInitDialog. The ahead and frequency controls lack WS_VISIBLE and stay hidden until
// ShowReminderControls shows them.
platform::DialogTemplate EditorTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 290;
    dialog.cy = 149;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CAcctiveNoteAddDlg;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kSkin = BS_OWNERDRAW | WS_TABSTOP | kShown;
    // The ahead and frequency texts cannot be typed; they come from the choices behind the
    // pickers.
    constexpr DWORD kReadOnly = ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP;
    dialog.items = {
        {D::IDC_TIME_LABEL, u"STATIC", u"时间：", kShown, 0, 7, 27, 25, 16},
        {D::IDC_DATE, u"BUTTON", u"", kSkin, 0, 35, 27, 80, 16},
        {D::IDC_HOUR, u"BUTTON", u"", kSkin, 0, 115, 27, 33, 16},
        {D::IDC_MINUTE, u"BUTTON", u"", kSkin, 0, 148, 27, 33, 16},
        {D::IDC_CONTENT_LABEL, u"STATIC", u"内容：", kShown, 0, 7, 50, 25, 16},
        {D::IDC_CONTENT, u"EDIT", u"", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP | kShown,
         WS_EX_CLIENTEDGE, 35, 50, 248, 40},
        {D::IDC_REMIND, u"BUTTON", u"提醒我", kSkin, 0, 13, 101, 40, 14},
        {D::IDC_AHEAD_LABEL, u"STATIC", u"提前", WS_CHILD, 0, 60, 98, 20, 16},
        {D::IDC_AHEAD, u"EDIT", u"", kReadOnly | WS_CHILD, WS_EX_CLIENTEDGE, 80, 98, 53, 16},
        {D::IDC_AHEAD_DROP, u"BUTTON", u"", BS_OWNERDRAW | WS_TABSTOP | WS_CHILD, 0, 133, 98, 17, 16},
        {D::IDC_FREQUENCY_LABEL, u"STATIC", u"频率：", WS_CHILD, 0, 157, 98, 25, 16},
        {D::IDC_FREQUENCY, u"EDIT", u"", kReadOnly | WS_CHILD, WS_EX_CLIENTEDGE, 185, 98, 60, 16},
        {D::IDC_FREQUENCY_DROP, u"BUTTON", u"", BS_OWNERDRAW | WS_TABSTOP | WS_CHILD, 0, 245, 98, 17, 16},
        {D::IDC_SAVE, u"BUTTON", u"保存(&S)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 174, 126, 51, 16},
        {D::IDC_CANCEL, u"BUTTON", u"取消(&C)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 232, 126, 51, 16},
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 265, 0, 25, 16},
    };
    return dialog;
}

// Constructed during static initialization, so the template is handed over under IDD before the
// program's normal run can open the dialog.
const platform::DialogTemplateRegistrar g_editorTemplate(CAcctiveNoteAddDlg::IDD, EditorTemplate());

} // namespace

// Save and cancel have their own ids and handlers. OnOK and OnCancel are empty in the class, so
// the framework's standard OK and Cancel commands do not end the dialog.
BEGIN_MESSAGE_MAP(CAcctiveNoteAddDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_DATE, &CAcctiveNoteAddDlg::OnDateButton)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_HOUR, &CAcctiveNoteAddDlg::OnHourButton)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_MINUTE, &CAcctiveNoteAddDlg::OnMinuteButton)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_AHEAD_DROP, &CAcctiveNoteAddDlg::OnAheadDrop)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_FREQUENCY_DROP, &CAcctiveNoteAddDlg::OnFrequencyDrop)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_REMIND, &CAcctiveNoteAddDlg::OnRemindCheck)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_SAVE, &CAcctiveNoteAddDlg::OnSave)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_CANCEL, &CAcctiveNoteAddDlg::OnCancelButton)
ON_BN_CLICKED(CAcctiveNoteAddDlg::IDC_CLOSE_BOX, &CAcctiveNoteAddDlg::OnCloseButton)
ON_EN_SETFOCUS(CAcctiveNoteAddDlg::IDC_AHEAD, &CAcctiveNoteAddDlg::OnSetFocusAhead)
ON_EN_SETFOCUS(CAcctiveNoteAddDlg::IDC_FREQUENCY, &CAcctiveNoteAddDlg::OnSetFocusFrequency)
ON_EN_SETFOCUS(CAcctiveNoteAddDlg::IDC_CONTENT, &CAcctiveNoteAddDlg::OnSetFocusContent)
END_MESSAGE_MAP()

CAcctiveNoteAddDlg::CAcctiveNoteAddDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The pickers, their items and the date popup are held by raw pointers and must be released here.
// The pointers start as null, so a dialog that was never run passes through as well.
CAcctiveNoteAddDlg::~CAcctiveNoteAddDlg()
{
    FreePickers();
}

void CAcctiveNoteAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_AHEAD_LABEL, m_lblAhead);
    DDX_Control(pDX, IDC_FREQUENCY_LABEL, m_lblFrequency);
    DDX_Control(pDX, IDC_TIME_LABEL, m_lblTime);
    DDX_Control(pDX, IDC_CONTENT_LABEL, m_lblContent);
    DDX_Control(pDX, IDC_FREQUENCY, m_editFrequency);
    DDX_Control(pDX, IDC_CONTENT, m_editContent);
    DDX_Control(pDX, IDC_REMIND, m_chkRemind);
    DDX_Control(pDX, IDC_HOUR, m_btnHour);
    DDX_Control(pDX, IDC_FREQUENCY_DROP, m_btnFrequencyDrop);
    DDX_Control(pDX, IDC_AHEAD_DROP, m_btnAheadDrop);
    DDX_Control(pDX, IDC_MINUTE, m_btnMinute);
    DDX_Control(pDX, IDC_AHEAD, m_editAhead);
    DDX_Control(pDX, IDC_DATE, m_btnDate);
}

BOOL CAcctiveNoteAddDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows; the
    // control calls below depend on it.
    CDialog::OnInitDialog();
    SetWindowText(CString(CMainHost::kProductName) + u"－添加备忘录");
    // Must be set before InitSkins, which builds its image paths from it.
    m_strWorkPath = m_wts.GetWorkPath(0);
    InitSkins();

    m_editContent.EnableMultline(TRUE);
    m_editContent.SetTextLengLimit(kMaxContent);
    m_editContent.SetLimitText(kMaxContent);
    m_editContent.SetWindowTextW(m_note.ActiveContent);

    // Only the value 1 counts as reminding. The box and the visibility of the reminder controls
    // are set from the same test so that they start in agreement.
    m_chkRemind.SetCheck(m_note.IsActive == 1 ? 1 : 0);
    ShowReminderControls(m_note.IsActive == 1);

    CSysBLL bll;
    // A memo without a time, such as a new one, starts on today's date. This sets only the date
    // button; InitTimePickers fills in the hour and minute from the same memo field.
    const CTime date = m_note.ActiveNoteTime.IsEmpty() ? CTime::GetCurrentTime()
                                                       : bll.CString2CTime(m_note.ActiveNoteTime);
    m_btnDate.SetWindowText(notes::DateButtonText(date.GetYear(), date.GetMonth(), date.GetDay()));
    InitTimePickers();
    InitChoicePickers();
    // The pointer is kept only when the window was created. After a failure it stays null, the
    // editor still opens, and OnDateButton tries again.
    if (m_pDatePopup == nullptr) {
        auto* pPopup = new CCalendarDlg(this);
        if (pPopup->Create(CCalendarDlg::IDD, this))
            m_pDatePopup = pPopup;
        else
            delete pPopup;
    }

    m_editContent.SetFocus();
    m_tip.SetBehaviour(12);
    m_tip.Create(this, TRUE);
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    // Needs the attached controls and the window's real client size, so it runs near the end of
    // the set-up.
    LayoutControls();
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it from the
    // content box to the first tab stop.
    return FALSE;
}

void CAcctiveNoteAddDlg::InitSkins()
{
    SetStandardCloseImages(m_btnClose, m_strWorkPath);
    const CString note = m_strWorkPath + u"\\Skin2\\activenote\\";
    m_btnDate.SetImage(note + u"btn_date_normal.bmp", note + u"btn_date_on.bmp", note + u"btn_date_on.bmp",
                       note + u"btn_date_normal.bmp", 0);
    for (CSkinBtn* pButton : {&m_btnHour, &m_btnMinute})
        pButton->SetImage(note + u"btn_time_normal.bmp", note + u"btn_time_on.bmp", note + u"btn_time_on.bmp",
                          note + u"btn_time_normal.bmp", 0);
    popups::SetDropArrow(m_btnAheadDrop, m_strWorkPath);
    popups::SetDropArrow(m_btnFrequencyDrop, m_strWorkPath);
    m_chkRemind.SetCheckSkin(m_strWorkPath + u"\\Skin2\\login\\ChexBox.bmp", 16, 17);
    m_btnDate.SetTextPos(CPoint(-20, 0));
    m_btnHour.SetTextPos(CPoint(-15, 0));
    m_btnMinute.SetTextPos(CPoint(-15, 0));
    for (CSkinBtn* pButton : {&m_btnDate, &m_btnHour, &m_btnMinute})
        pButton->SetXPixels(20);
    // The font belongs to the main window and is only lent to the edits, so it must outlive them.
    // Without a main window they keep the font they have.
    if (g_pMainDlg != nullptr)
        for (CSkinEdit* pEdit : {&m_editFrequency, &m_editAhead, &m_editContent})
            pEdit->SetFont(&g_pMainDlg->m_font);
}

// Shows or hides the six ahead and frequency controls as one group. Only their visibility changes,
// so the chosen texts are still there when the reminder is switched on again. OnInitDialog and
// OnRemindCheck both go through here.
void CAcctiveNoteAddDlg::ShowReminderControls(bool bShow)
{
    // The list's type is spelled out because the controls are of different classes, and a bare
    // brace list would have no common pointer type to deduce.
    for (CWnd* pControl : std::initializer_list<CWnd*>{&m_lblAhead, &m_lblFrequency, &m_editAhead, &m_editFrequency,
                                                       &m_btnAheadDrop, &m_btnFrequencyDrop})
        pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Places the controls in client pixels. The time row is fixed to the top left, the reminder row
// keeps its distance from the bottom, and the two buttons stay in the bottom right corner.
void CAcctiveNoteAddDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    m_btnClose.MoveWindow(CRect(w - 38, 0, w, 24));
    m_lblTime.MoveWindow(CRect(10, 40, 47, 65));
    m_btnDate.MoveWindow(CRect(52, 40, 172, 65));
    m_btnHour.MoveWindow(CRect(172, 40, 222, 65));
    m_btnMinute.MoveWindow(CRect(222, 40, 272, 65));
    m_lblContent.MoveWindow(CRect(10, 75, 47, 100));
    // Takes up the spare width and height. In a client area of 580 by 300 it spans 52 to 570 and
    // 75 to 210, which leaves 11 pixels above the reminder row at 221.
    m_editContent.MoveWindow(CRect(52, 75, w - 10, h - 90));
    m_chkRemind.MoveWindow(CRect(20, h - 74, 80, h - 52));
    m_lblAhead.MoveWindow(CRect(90, h - 79, 120, h - 55));
    m_editAhead.MoveWindow(CRect(120, h - 79, 200, h - 55));
    m_btnAheadDrop.MoveWindow(CRect(200, h - 79, 225, h - 55));
    // From here to the drop button the row uses fixed x positions up to 392, so a narrower client
    // area would cut it off.
    m_lblFrequency.MoveWindow(CRect(235, h - 79, 272, h - 55));
    m_editFrequency.MoveWindow(CRect(277, h - 79, 367, h - 55));
    m_btnFrequencyDrop.MoveWindow(CRect(367, h - 79, 392, h - 55));
    m_btnCancel.MoveWindow(CRect(w - 87, h - 35, w - 10, h - 10));
    // Ends at w - 97, ten pixels left of the cancel button; a change to one button's width has to
    // be carried over to the other.
    m_btnSave.MoveWindow(CRect(w - 174, h - 35, w - 97, h - 10));
}
