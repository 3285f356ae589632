// CProdStockMainDlg: the two stock pages, their place and the switch between them.
#include "stock/ProdStockMainDlg.h"

#include "stock/CostItemListDlg.h"
#include "stock/CostListDlg.h"

#include <platform/mfc/DialogTemplate.h>

namespace {

// Its one control, an invisible button, tells that the controls exist.
platform::DialogTemplate ProdStockMainTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 386;
    dialog.cy = 295;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {CProdStockMainDlg::IDC_MARKER, u"BUTTON", u"", WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 1, 1},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_prodStockMainTemplate(CProdStockMainDlg::IDD, ProdStockMainTemplate());

bool Exists(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CProdStockMainDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(CProdStockMainDlg::WM_SHOW_PAGE, &CProdStockMainDlg::OnShowPage)
ON_MESSAGE(CProdStockMainDlg::WM_SHOW_PRODUCT_STOCK, &CProdStockMainDlg::OnShowProductStock)
END_MESSAGE_MAP()

CProdStockMainDlg::CProdStockMainDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProdStockMainDlg::~CProdStockMainDlg()
{
    delete m_pReport;
    delete m_pLedger;
}

void CProdStockMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CProdStockMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pLedger = new CCostItemListDlg(nullptr);
    if (!m_pLedger->Create(CCostItemListDlg::IDD, this)) {
        delete m_pLedger;
        m_pLedger = nullptr;
    }
    m_pReport = new CCostListDlg(nullptr, m_pLedger);
    if (!m_pReport->Create(CCostListDlg::IDD, this)) {
        delete m_pReport;
        m_pReport = nullptr;
    }
    if (Exists(m_pReport))
        m_pReport->ShowWindow(SW_SHOW);
    if (Exists(m_pLedger))
        m_pLedger->ShowWindow(SW_HIDE);
    LayoutPages();
    return TRUE;
}

void CProdStockMainDlg::LayoutPages()
{
    if (GetDlgItem(IDC_MARKER) == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    rect.MoveToXY(0, 0);
    for (CWnd* pPage : {static_cast<CWnd*>(m_pReport), static_cast<CWnd*>(m_pLedger)}) {
        if (Exists(pPage))
            pPage->MoveWindow(rect, TRUE);
    }
}

void CProdStockMainDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        LayoutPages();
}

LRESULT CProdStockMainDlg::OnShowPage(WPARAM, LPARAM lParam)
{
    if (lParam == 0) {
        if (Exists(m_pReport))
            m_pReport->ShowWindow(SW_SHOW);
        if (Exists(m_pLedger))
            m_pLedger->ShowWindow(SW_HIDE);
        if (Exists(m_pReport))
            m_pReport->Refresh();
    } else {
        if (Exists(m_pLedger))
            m_pLedger->ShowWindow(SW_SHOW);
        if (Exists(m_pReport))
            m_pReport->ShowWindow(SW_HIDE);
    }
    return 0;
}

LRESULT CProdStockMainDlg::OnShowProductStock(WPARAM, LPARAM lParam)
{
    const auto* pName = reinterpret_cast<const char16_t*>(lParam);
    if (pName == nullptr || !Exists(m_pReport))
        return 1;
    m_pReport->m_editProduct.SetWindowText(pName);
    UpdateData(TRUE);
    m_pReport->Requery();
    return 1;
}

BOOL CProdStockMainDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_TAB && Exists(m_pReport))
            m_pReport->SetFocus();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CProdStockMainDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_pReport != nullptr) {
        if (m_pReport->GetSafeHwnd() != nullptr)
            m_pReport->DestroyWindow();
        delete m_pReport;
        m_pReport = nullptr;
    }
    if (m_pLedger != nullptr) {
        if (m_pLedger->GetSafeHwnd() != nullptr)
            m_pLedger->DestroyWindow();
        delete m_pLedger;
        m_pLedger = nullptr;
    }
}

BOOL CProdStockMainDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CProdStockMainDlg::OnPaint()
{
    CPaintDC dc(this);
}
