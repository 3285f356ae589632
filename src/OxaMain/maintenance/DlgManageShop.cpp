#include "maintenance/DlgManageShop.h"

CDlgManageShop::CDlgManageShop(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgManageShop::~CDlgManageShop() = default;
