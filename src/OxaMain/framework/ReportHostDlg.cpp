// CReportHostDlg: the two pages, their place and the switch between them.
#include "framework/ReportHostDlg.h"

namespace {

// A slot can be null, or can hold a page object whose window is already gone. Callers use this
// check before any window call on a page.
bool Exists(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

void Show(CWnd* pWnd, bool bShow)
{
    if (Exists(pWnd))
        pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

} // namespace

BEGIN_MESSAGE_MAP(CReportHostDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(CReportHostDlg::WM_SHOW_PAGE, &CReportHostDlg::OnShowPage)
END_MESSAGE_MAP()

CReportHostDlg::CReportHostDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

// The pages go with the window (OnDestroy); this only catches a host never shown.
CReportHostDlg::~CReportHostDlg()
{
    // After OnDestroy both slots are null, so these deletes then do nothing.
    delete m_pReportPage;
    delete m_pLedgerPage;
}

platform::DialogTemplate CReportHostDlg::HostTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 386;
    dialog.cy = 295;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {IDC_MARKER, u"BUTTON", u"", WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 1, 1},
    };
    return dialog;
}

void CReportHostDlg::ShowReportFirst()
{
    Show(m_pReportPage, true);
    Show(m_pLedgerPage, false);
    LayoutPages();
}

void CReportHostDlg::LayoutPages()
{
    // A size message can arrive while the dialog is still being created. Until the marker button
    // exists, nothing is placed.
    if (GetDlgItem(IDC_MARKER) == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // Moving the screen rectangle to 0,0 keeps its size and makes it relative to the host, as
    // MoveWindow expects for a child. It fills the host because the template gives it no border.
    rect.MoveToXY(0, 0);
    for (CWnd* pPage : {static_cast<CWnd*>(m_pReportPage), static_cast<CWnd*>(m_pLedgerPage)}) {
        if (Exists(pPage))
            pPage->MoveWindow(rect, TRUE);
    }
}

void CReportHostDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        LayoutPages();
}

LRESULT CReportHostDlg::OnShowPage(WPARAM, LPARAM lParam)
{
    const bool bLedger = lParam != 0;
    Show(bLedger ? m_pLedgerPage : m_pReportPage, true);
    Show(bLedger ? m_pReportPage : m_pLedgerPage, false);
    OnPageShown(bLedger);
    return 0;
}

void CReportHostDlg::OnPageShown(bool bLedger)
{
    CWnd* pShown = bLedger ? m_pLedgerPage : m_pReportPage;
    if (Exists(pShown))
        pShown->SetFocus();
}

BOOL CReportHostDlg::PreTranslateMessage(MSG* pMsg)
{
    // Every key-down that gets here is consumed, so the dialog's own keyboard handling never sees
    // one.
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_TAB && Exists(m_pReportPage))
            m_pReportPage->SetFocus();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CReportHostDlg::FreePages()
{
    // The loop runs over the slots' addresses so that each can be set to null after its delete. A
    // second call, or the destructor, then finds nothing to free.
    for (CDialog** ppPage : {&m_pReportPage, &m_pLedgerPage}) {
        if (*ppPage == nullptr)
            continue;
        if ((*ppPage)->GetSafeHwnd() != nullptr)
            (*ppPage)->DestroyWindow();
        delete *ppPage;
        *ppPage = nullptr;
    }
}

void CReportHostDlg::OnDestroy()
{
    // Windows sends WM_DESTROY to a parent before its children are destroyed, so FreePages can
    // still close the pages' windows before it deletes their objects.
    CDialog::OnDestroy();
    FreePages();
}

// TRUE reports the background as erased. The pages cover the host, so filling it first would only
// flicker.
BOOL CReportHostDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CReportHostDlg::OnPaint()
{
    // Constructing the paint DC validates the update region. Without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
}
