#include "maintenance/DlgVerify.h"

CDlgVerify::CDlgVerify(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgVerify::~CDlgVerify() = default;
