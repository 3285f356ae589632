// (being written)
#include "maintenance/DataImprotDlg.h"

CDataImprotDlg::CDataImprotDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
CDataImprotDlg::~CDataImprotDlg() = default;
int CDataImprotDlg::ImportContactsExcel(CString) { return 0; }
int CDataImprotDlg::FindOrAddGroupContact(CString, CString, CString) { return -1; }
int CDataImprotDlg::FindOrCreateContactGroup(CString) { return -1; }
int CDataImprotDlg::UpdateGroupContact(CString, CString, CString, int) { return 0; }
