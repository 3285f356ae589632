#include "maintenance/DlgBindTlx.h"

CDlgBindTlx::CDlgBindTlx(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgBindTlx::~CDlgBindTlx() = default;
