// CPrintSetDlg: the print options dialog.
#include "print/PrintSetDlg.h"

#include "host/MainHost.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CPrintSetDlg;

// Builds, shows and reads back the print options dialog. The template is registered in code;
// OnInitDialog copies the public members into the controls and LayoutControls then places them in
// pixels. The edit texts return to the members only in OnOK, whereas checks and colour are stored
// at each click by OnCommand. After a cancel those members may therefore already differ, and a
// caller should take the values only on IDOK.
platform::DialogTemplate PrintSetTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 234; // 350 x 260 pixels
    dialog.cy = 160;
    dialog.caption = u"打印设置-其他设置";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kDigits = ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP | kShown;
    constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kShown;
    // Each row holds id, class, text, style, extended style, then x, y, width and height in dialog
    // units. The entry count's label and edit lack kShown and start hidden, yet the edit is still
    // filled and read back like the others.
    dialog.items = {
        {D::IDC_PAGE_GROUP, u"BUTTON", u"页面", BS_GROUPBOX | kShown, 0, 6, 16, 222, 84},
        {D::IDC_COPIES_LABEL, u"STATIC", u"    打印份数：", SS_LEFT | kShown, 0, 13, 27, 60, 9},
        {D::IDC_COPIES, u"EDIT", u"", kDigits, WS_EX_CLIENTEDGE, 76, 25, 50, 12},
        {D::IDC_ROWS_LABEL, u"STATIC", u"每页打印行数：", SS_LEFT | kShown, 0, 13, 43, 60, 9},
        {D::IDC_ROWS, u"EDIT", u"", kDigits, WS_EX_CLIENTEDGE, 76, 41, 50, 12},
        {D::IDC_ENTRIES_LABEL, u"STATIC", u"单据总分录数：", SS_LEFT, 0, 130, 43, 60, 9},
        {D::IDC_ENTRIES, u"EDIT", u"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 190, 41, 30, 12},
        {D::IDC_ORIGIN_X_LABEL, u"STATIC", u"横向打印起点：", SS_LEFT | kShown, 0, 13, 59, 60, 9},
        {D::IDC_ORIGIN_X, u"EDIT", u"", kDigits, WS_EX_CLIENTEDGE, 76, 57, 50, 12},
        {D::IDC_MM_X, u"STATIC", u"毫米", SS_LEFT | kShown, 0, 130, 59, 20, 9},
        {D::IDC_COLOUR_LABEL, u"STATIC", u"活动文本颜色：", SS_LEFT | kShown, 0, 13, 75, 60, 9},
        {D::IDC_COLOUR, u"BUTTON", u"", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 76, 73, 50, 12},
        {D::IDC_ORIGIN_Y_LABEL, u"STATIC", u"纵向打印起点：", SS_LEFT | kShown, 0, 13, 91, 60, 9},
        {D::IDC_ORIGIN_Y, u"EDIT", u"", kDigits, WS_EX_CLIENTEDGE, 76, 89, 50, 12},
        {D::IDC_MM_Y, u"STATIC", u"毫米", SS_LEFT | kShown, 0, 130, 91, 20, 9},
        {D::IDC_OPTION_GROUP, u"BUTTON", u"选项", BS_GROUPBOX | kShown, 0, 6, 104, 222, 32},
        {D::IDC_SKIP_BLANK, u"BUTTON", u"不打印空白行", kCheck, 0, 13, 110, 90, 10},
        {D::IDC_FIXED_TEXT, u"BUTTON", u"打印固定文本", kCheck, 0, 113, 110, 90, 10},
        {D::IDC_MARGIN_WARNING, u"BUTTON", u"超出页边距时警告", kCheck, 0, 13, 123, 90, 10},
        {D::IDC_TABLE, u"BUTTON", u"打印表格", kCheck, 0, 113, 123, 90, 10},
        {IDOK, u"BUTTON", u"保存(&R)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 117, 140, 53, 15},
        {IDCANCEL, u"BUTTON", u"取消(&C)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 174, 140, 53, 15},
    };
    return dialog;
}

// A static object, so the template is built during static initialisation; PrintSetTemplate must
// not rely on anything set up later, such as the main dialog.
const platform::DialogTemplateRegistrar g_printSetTemplate(CPrintSetDlg::IDD, PrintSetTemplate());

} // namespace

// The map stays empty because button clicks are handled in the OnCommand override.
BEGIN_MESSAGE_MAP(CPrintSetDlg, CDialog)
END_MESSAGE_MAP()

CPrintSetDlg::CPrintSetDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPrintSetDlg::~CPrintSetDlg() = default;

void CPrintSetDlg::DoDataExchange(CDataExchange* pDX)
{
    // Only attaches the control members to their windows; no values pass through here.
    // OnInitDialog and OnOK move the texts themselves.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COPIES, m_edtCopies);
    DDX_Control(pDX, IDC_ROWS, m_edtRows);
    DDX_Control(pDX, IDC_ENTRIES, m_edtEntries);
    DDX_Control(pDX, IDC_ORIGIN_X, m_edtOriginX);
    DDX_Control(pDX, IDC_ORIGIN_Y, m_edtOriginY);
    DDX_Control(pDX, IDC_COLOUR, m_btnColour);
    DDX_Control(pDX, IDC_SKIP_BLANK, m_chkSkipBlank);
    DDX_Control(pDX, IDC_FIXED_TEXT, m_chkFixedText);
    DDX_Control(pDX, IDC_MARGIN_WARNING, m_chkMarginWarning);
    DDX_Control(pDX, IDC_TABLE, m_chkTable);
    DDX_Control(pDX, IDOK, m_btnSave);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

// Ties a check box to the member it edits. Null means "not one of the option checks", which
// OnCommand uses as its test; OnInitDialog dereferences the result directly, so a check added to
// its loop needs a case here as well.
int* CPrintSetDlg::OptionOf(int checkId)
{
    switch (checkId) {
    case IDC_SKIP_BLANK:
        return &m_skipBlankRows;
    case IDC_FIXED_TEXT:
        return &m_printFixedText;
    case IDC_MARGIN_WARNING:
        return &m_marginWarning;
    case IDC_TABLE:
        return &m_printTable;
    default:
        return nullptr;
    }
}

BOOL CPrintSetDlg::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, and the control members used below have
    // no windows before that.
    CDialog::OnInitDialog();
    ModifyStyle(WS_CAPTION | DS_MODALFRAME, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    SetWindowText(u"打印设置-其他设置");

    const CString checkSkin = CVantorWTS().GetWorkPath() + u"\\Skin2\\login\\ChexBox.bmp";
    for (CGrapChexBox* check : {&m_chkSkipBlank, &m_chkFixedText, &m_chkMarginWarning, &m_chkTable}) {
        check->SetCheckSkin(checkSkin, 16, 17);
        // Only 1 shows as checked. Another value, such as 2, shows unchecked and stays in the
        // member until the box is clicked.
        check->SetCheck(*OptionOf(check->GetDlgCtrlID()) == 1 ? 1 : 0);
    }

    // Without a main dialog or its font the controls keep the template's font.
    if (g_pMainDlg && g_pMainDlg->m_font.GetSafeHandle()) {
        for (int id : {IDC_COPIES, IDC_ROWS, IDC_ENTRIES, IDC_ORIGIN_X, IDC_ORIGIN_Y, IDC_PAGE_GROUP, IDC_OPTION_GROUP})
            if (CWnd* item = GetDlgItem(id))
                item->SetFont(&g_pMainDlg->m_font);
    }
    SetDlgItemText(IDC_PAGE_GROUP, u"");
    SetDlgItemText(IDC_OPTION_GROUP, u"");

    m_edtCopies.SetWindowText(m_strCopies);
    m_edtRows.SetWindowText(m_strRowsPerPage);
    m_edtEntries.SetWindowText(m_strEntryCount);
    m_edtOriginX.SetWindowText(m_strOriginX);
    m_edtOriginY.SetWindowText(m_strOriginY);
    // The limit applies to typing, not to text set by code, so a longer value already filled in
    // above stays whole. The hidden entry count gets no limit.
    m_edtCopies.SetLimitText(kCopiesChars);
    m_edtRows.SetLimitText(kRowsChars);
    m_edtOriginX.SetLimitText(kOriginChars);
    m_edtOriginY.SetLimitText(kOriginChars);
    m_btnColour.SetColor(m_textColor);

    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    LayoutControls();
    return TRUE;
}

// Replaces the template's positions with pixel ones. The ids used here must exist in the template,
// since the GetDlgItem results are used untested.
void CPrintSetDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    constexpr int kLabelLeft = 20, kLabelWidth = 90, kEditLeft = 112, kEditWidth = 80, kRowHeight = 22;
    constexpr int kTop = 40, kGap = 30;
    const struct {
        // A unit of 0 means that the row has no "毫米" label behind its edit.
        int label, control, unit;
    } rows[] = {
        {IDC_COPIES_LABEL, IDC_COPIES, 0},
        {IDC_ROWS_LABEL, IDC_ROWS, 0},
        {IDC_ORIGIN_X_LABEL, IDC_ORIGIN_X, IDC_MM_X},
        {IDC_COLOUR_LABEL, IDC_COLOUR, 0},
        {IDC_ORIGIN_Y_LABEL, IDC_ORIGIN_Y, IDC_MM_Y},
    };
    int y = kTop;
    for (const auto& row : rows) {
        GetDlgItem(row.label)->MoveWindow(kLabelLeft, y + 3, kLabelWidth, 16, TRUE);
        GetDlgItem(row.control)->MoveWindow(kEditLeft, y, kEditWidth, kRowHeight, TRUE);
        if (row.unit)
            GetDlgItem(row.unit)->MoveWindow(kEditLeft + kEditWidth + 6, y + 3, 30, 16, TRUE);
        // Five rows start at 40, 70, 100, 130 and 160 and leave y at 190. The page frame then runs
        // from 28 to 186, and the options frame starts at 196.
        y += kGap;
    }
    GetDlgItem(IDC_PAGE_GROUP)->MoveWindow(10, kTop - 12, client.Width() - 20, y - kTop + 8, TRUE);
    const int optionsTop = y + 6;
    m_chkSkipBlank.MoveWindow(kLabelLeft, optionsTop + 8, 130, 18, TRUE);
    m_chkFixedText.MoveWindow(kLabelLeft + 150, optionsTop + 8, 130, 18, TRUE);
    m_chkMarginWarning.MoveWindow(kLabelLeft, optionsTop + 32, 130, 18, TRUE);
    m_chkTable.MoveWindow(kLabelLeft + 150, optionsTop + 32, 130, 18, TRUE);
    GetDlgItem(IDC_OPTION_GROUP)->MoveWindow(10, optionsTop, client.Width() - 20, 58, TRUE);
    // Both buttons hang on the bottom right corner: in a client width of 350, save spans 170 to
    // 250 and cancel 260 to 340.
    m_btnCancel.MoveWindow(client.Width() - 90, client.Height() - 34, 80, 24, TRUE);
    m_btnSave.MoveWindow(client.Width() - 180, client.Height() - 34, 80, 24, TRUE);
}

BOOL CPrintSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (int* option = OptionOf(id)) {
            // The cast relies on DDX_Control having attached the CGrapChexBox member to this id,
            // so GetDlgItem answers that very object.
            CGrapChexBox* check = static_cast<CGrapChexBox*>(GetDlgItem(id));
            const int now = check->GetCheck() ? 0 : 1;
            // Box and member are set together from one value, which keeps what is shown and what
            // is stored equal.
            check->SetCheck(now);
            *option = now;
            return TRUE;
        }
        if (id == IDC_COLOUR) {
            m_textColor = m_btnColour.GetColor();
            return TRUE;
        }
    }
    // Save and cancel clicks end up here too; the base class turns IDOK and IDCANCEL into the OnOK
    // and OnCancel overrides.
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPrintSetDlg::PreTranslateMessage(MSG* pMsg)
{
    // Both keys are swallowed here, before the dialog's default handling could close it. Escape
    // does nothing, and Enter works only while cancel or save has the focus, so Enter in an edit
    // does not save.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        if (pMsg->wParam == VK_RETURN) {
            const HWND focus = ::GetFocus();
            if (focus == m_btnCancel.m_hWnd)
                OnCancel();
            else if (focus == m_btnSave.m_hWnd)
                OnOK();
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CPrintSetDlg::OnOK()
{
    // The texts are taken as typed, with no number check; an edit left blank gives an empty
    // string, which the caller has to handle.
    m_edtCopies.GetWindowText(m_strCopies);
    m_edtRows.GetWindowText(m_strRowsPerPage);
    m_edtEntries.GetWindowText(m_strEntryCount);
    m_edtOriginX.GetWindowText(m_strOriginX);
    m_edtOriginY.GetWindowText(m_strOriginY);
    EndDialog(IDOK);
}

void CPrintSetDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}
