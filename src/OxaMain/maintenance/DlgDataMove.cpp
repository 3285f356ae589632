#include "maintenance/DlgDataMove.h"

CDlgDataMove::CDlgDataMove(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgDataMove::~CDlgDataMove() = default;
