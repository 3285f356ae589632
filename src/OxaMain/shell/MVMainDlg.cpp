// The main window's life (its window's resources: MVMainDlgWindow.cpp), its session and the silent right checks.
#include "shell/MVMainDlg.h"

#include "framework/Utils.h"

CMVMainDlg* g_pMainDlg = nullptr;

namespace {

const platform::DialogTemplateRegistrar g_mainDialog(CMVMainDlg::IDD, CMVMainDlg::WindowTemplate());

} // namespace

CMVMainDlg::CMVMainDlg(CWnd* pParent) : CDialog(IDD, pParent), CNimbrookListen(0)
{
    g_pMainDlg = this;
    CreateWindowResources();
    m_tmUsedHourMark = CTime::GetCurrentTime();
}

CMVMainDlg::~CMVMainDlg()
{
    JoinStartupWorkers();
    JoinTimerWorkers();
    if (m_upgradeWorker.joinable())
        m_upgradeWorker.join();
    FreeWindowResources();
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

namespace {

// The codes of a "|" list. In a list of several an empty part names no right, so
// "0300|" asks for 0300 alone and "|" for nothing; an empty text is the one empty code.
void ListedCodes(const CString& strCodes, CStringArray& codes)
{
    if (strCodes.IsEmpty()) {
        codes.Add(strCodes);
        return;
    }
    CStringArray parts;
    CUtils::SplitString(strCodes, u'|', parts);
    for (const CString& part : parts) {
        if (!part.IsEmpty())
            codes.Add(part);
    }
}

} // namespace

BOOL CMVMainDlg::HasAllRights(CString strCodes) const
{
    if (m_bIsAdmin)
        return TRUE;
    CStringArray codes;
    ListedCodes(strCodes, codes);
    if (codes.IsEmpty())
        return FALSE;
    for (const CString& code : codes) {
        if (!HasRight(code))
            return FALSE;
    }
    return TRUE;
}

BOOL CMVMainDlg::HasAnyRight(CString strCodes) const
{
    if (m_bIsAdmin)
        return TRUE;
    CStringArray codes;
    ListedCodes(strCodes, codes);
    for (const CString& code : codes) {
        if (HasRight(code))
            return TRUE;
    }
    return FALSE;
}

