// COXAUpdateDlg: the page's window (a first frame; the import page fills it in).
#include "maintenance/OXAUpdateDlg.h"

#include <Widgetry/SkinImage.h>

BEGIN_MESSAGE_MAP(COXAUpdateDlg, CDialog)
    ON_BN_CLICKED(COXAUpdateDlg::IDC_IMPORT, &COXAUpdateDlg::OnStartImport)
    ON_BN_CLICKED(COXAUpdateDlg::IDC_BROWSE, &COXAUpdateDlg::OnBrowseFile)
    ON_WM_PAINT()
END_MESSAGE_MAP()

COXAUpdateDlg::COXAUpdateDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

COXAUpdateDlg::~COXAUpdateDlg() = default;

BOOL COXAUpdateDlg::DestroyWindow()
{
    m_dbOld.close();
    return CDialog::DestroyWindow();
}

void COXAUpdateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL COXAUpdateDlg::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL COXAUpdateDlg::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void COXAUpdateDlg::OnStartImport() {}

void COXAUpdateDlg::OnBrowseFile() {}

void COXAUpdateDlg::OnPaint()
{
    CPaintDC dc(this);
}
