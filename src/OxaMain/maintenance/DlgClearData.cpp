#include "maintenance/DlgClearData.h"

CDlgClearData::CDlgClearData(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgClearData::~CDlgClearData() = default;
