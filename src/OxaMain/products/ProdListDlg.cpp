// CProdListDlg: the frame (stub, to be written).
#include "products/ProdListDlg.h"

namespace {

platform::DialogTemplate ProdListTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 800;
    dialog.cy = 500;
    return dialog;
}

const platform::DialogTemplateRegistrar g_prodListTemplate(CProdListDlg::IDD, ProdListTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CProdListDlg, CDialog)
END_MESSAGE_MAP()

CProdListDlg::CProdListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
CProdListDlg::~CProdListDlg() = default;
BOOL CProdListDlg::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }
void CProdListDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
BOOL CProdListDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
void CProdListDlg::ApplyRights() {}
void CProdListDlg::SetColumnWidths() {}
void CProdListDlg::SetupGridCellTypes() {}
void CProdListDlg::SelectRow(long) {}
void CProdListDlg::OnGridCellChanged() {}
HWND CProdListDlg::Grid() const { return nullptr; }
void CProdListDlg::StartPictureWorker() {}
HBRUSH CProdListDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { return CDialog::OnCtlColor(pDC, pWnd, nCtlColor); }
void CProdListDlg::OnClose() { CDialog::OnClose(); }
void CProdListDlg::OnDestroy() { CDialog::OnDestroy(); }
LRESULT CProdListDlg::OnGridCellChangedMsg(WPARAM, LPARAM) { return 0; }
LRESULT CProdListDlg::OnGridDblClickMsg(WPARAM, LPARAM) { return 0; }
LRESULT CProdListDlg::OnStartNewProduct(WPARAM, LPARAM) { return 0; }
LRESULT CProdListDlg::OnUnitWritten(WPARAM, LPARAM) { return 0; }
LRESULT CProdListDlg::OnFocusTitle(WPARAM, LPARAM) { return 0; }
UINT CProdListDlg::PictureWorker(LPVOID) { return 1; }
