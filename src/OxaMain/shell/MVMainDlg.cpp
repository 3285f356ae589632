// The main window's life, its session and the silent right checks.
#include "shell/MVMainDlg.h"

#include "framework/Utils.h"

CMVMainDlg* g_pMainDlg = nullptr;

CMVMainDlg::CMVMainDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    g_pMainDlg = this;
}

CMVMainDlg::~CMVMainDlg()
{
    UnlockUpgradeOrSync();
    if (g_pMainDlg == this)
        g_pMainDlg = nullptr;
}

CString CMVMainDlg::GetSid() const
{
    CSingleLock lock(&m_csSession, TRUE);
    return m_strSid;
}

void CMVMainDlg::SetSid(const CString& strSid)
{
    CSingleLock lock(&m_csSession, TRUE);
    m_strSid = strSid;
}

BOOL CMVMainDlg::HasRight(CString strCode) const
{
    if (m_bIsAdmin || strCode.IsEmpty())
        return TRUE;
    for (const CString& right : m_arrRights) {
        if (right == strCode)
            return TRUE;
    }
    return FALSE;
}

BOOL CMVMainDlg::HasAllRights(CString strCodes) const
{
    CStringArray codes;
    CUtils::SplitString(strCodes, u'|', codes);
    for (const CString& code : codes) {
        if (!HasRight(code))
            return FALSE;
    }
    return TRUE;
}

BOOL CMVMainDlg::HasAnyRight(CString strCodes) const
{
    CStringArray codes;
    CUtils::SplitString(strCodes, u'|', codes);
    for (const CString& code : codes) {
        if (HasRight(code))
            return TRUE;
    }
    return FALSE;
}

BOOL CMVMainDlg::RunFirstRunWizard()
{
    return TRUE;
}
