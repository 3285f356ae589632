/*
 * Runs a modal window that a worker steers without touching its controls. The status text goes
 * through a string guarded by m_textLock, which a 50 ms timer copies to the label; positions and
 * the request to end arrive as window messages and are handled on the window's own thread.
 * OnInitDialog calls the stored start function as its last step, when the controls, the bar and
 * the timer are ready for what the worker sends. OnOK and OnCancel are empty, so EndDialog is
 * reached only through the two message handlers.
 */
#include "maintenance/DlgProcess.h"

#include "host/MainHost.h"
#include "maintenance/MigrationRules.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CDlgProcess;

platform::DialogTemplate ProcessTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    dialog.caption = u"迁移";
    dialog.cx = 220;
    dialog.cy = 80;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_STATUS, u"STATIC", u"", SS_LEFT | kShown, 0, 14, 26, 192, 10},
        {D::IDC_PROGRESS, u"msctls_progress32", u"", kShown, 0, 14, 42, 192, 9},
        // Kept invisible: the window ends itself.
        {IDOK, u"BUTTON", u"确定", BS_OWNERDRAW | WS_TABSTOP, 0, 84, 58, 50, 15},
    };
    return dialog;
}

// A namespace-scope initialiser hands the template over under IDD, so the dialog class needs no
// registration call of its own.
const platform::DialogTemplateRegistrar g_processTemplate(CDlgProcess::IDD, ProcessTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgProcess, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(CDlgProcess::WM_SET_PROGRESS, &CDlgProcess::OnSetProgress)
    ON_MESSAGE(CDlgProcess::WM_CLOSE_PROCESS, &CDlgProcess::OnCloseProcess)
END_MESSAGE_MAP()

CDlgProcess::CDlgProcess(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgProcess::~CDlgProcess() = default;

void CDlgProcess::SetStatusText(const CString& strText)
{
    const std::lock_guard<std::mutex> hold(m_textLock);
    m_strStatus = strText;
    m_statusHistory.push_back(strText);
}

void CDlgProcess::ResetStatus()
{
    const std::lock_guard<std::mutex> hold(m_textLock);
    m_strStatus.Empty();
    m_statusHistory.clear();
}

std::vector<CString> CDlgProcess::StatusHistory() const
{
    const std::lock_guard<std::mutex> hold(m_textLock);
    return m_statusHistory;
}

CString CDlgProcess::StatusText() const
{
    const std::lock_guard<std::mutex> hold(m_textLock);
    return m_strStatus;
}

void CDlgProcess::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_STATUS, m_stcStatus);
    DDX_Control(pDX, IDOK, m_btnOk);
}

BOOL CDlgProcess::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the three control members; the lines below
    // use them, so it has to come first.
    CDialog::OnInitDialog();
    // The frame's close button does nothing: only the worker ends the window.
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    const CString buttons = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\dialog\\";
    m_btnOk.SetImage(buttons + u"btn_h_normal.bmp", buttons + u"btn_h_on.bmp", buttons + u"btn_h_press.bmp",
                     buttons + u"btn_h_disable.bmp", FALSE);
    m_btnOk.EnableWindow(FALSE);
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        m_stcStatus.SetFont(&g_pMainDlg->m_font);
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    m_positions.clear();
    SetTimer(kStatusTimer, 50, nullptr);
    if (m_onShown) {
        // Once: a second DoModal of the same window needs a new start.
        const std::function<void()> onShown = std::move(m_onShown);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
        // for the test above to hold next time.
        m_onShown = nullptr;
        // Called through the local, so the function may set m_onShown again without destroying
        // itself while it runs.
        onShown();
    }
    return TRUE;
}

void CDlgProcess::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStatusTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    const CString text = StatusText();
    CString shown;
    m_stcStatus.GetWindowText(shown);
    // Written only on a change; otherwise the label would be set anew on every tick, twenty times
    // a second.
    if (shown != text)
        m_stcStatus.SetWindowText(text);
    // This text ends the polling: one set later still enters the history but is no longer copied
    // to the label.
    if (text == migration::kTransferring)
        KillTimer(kStatusTimer);
}

LRESULT CDlgProcess::OnSetProgress(WPARAM wParam, LPARAM)
{
    const int nPosition = static_cast<int>(wParam);
    if (nPosition != 0) {
        m_progress.SetPos(nPosition);
        m_positions.push_back(nPosition);
    }
    // Only 0 and 100 get past this. 100 has been drawn and recorded above, while 0 ends the window
    // without either.
    if (nPosition != 0 && nPosition != 100)
        return 0;
    m_btnOk.EnableWindow(TRUE);
    KillTimer(kStatusTimer);
    EndDialog(IDOK);
    return 0;
}

LRESULT CDlgProcess::OnCloseProcess(WPARAM wParam, LPARAM)
{
    KillTimer(kStatusTimer);
    EndDialog(static_cast<int>(wParam));
    return 0;
}
