#include "maintenance/BackupDlg.h"

CBackupDlg::CBackupDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CBackupDlg::~CBackupDlg() = default;
