// CBackupDlg: the update scripts of older files ("scripts_msb") on the page's
// connection, through the conversion's own runner. The restore itself runs
// them on the conversion's private copy, so the chosen file is never changed.
#include "maintenance/BackupDlg.h"

#include "maintenance/OldDataScripts.h"

void CBackupDlg::ExecScriptFolder(CString strVersion)
{
    olddata::RunScriptFolder(m_db, strVersion, u"scripts_msb");
}

void CBackupDlg::ExecSrciptFile(CString strFilePath)
{
    olddata::RunScriptFile(m_db, strFilePath);
}
