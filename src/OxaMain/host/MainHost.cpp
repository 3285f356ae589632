// The session and the silent right checks of the main window.
#include "host/MainHost.h"

CMainHost* g_pMainDlg = nullptr;

CMainHost::CMainHost(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CString CMainHost::GetSid() const
{
    CSingleLock lock(&m_csSession, TRUE);
    return m_strSid;
}

void CMainHost::SetSid(const CString& strSid)
{
    CSingleLock lock(&m_csSession, TRUE);
    m_strSid = strSid;
}

BOOL CMainHost::HasRight(CString strCode) const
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
    int start = 0;
    while (start <= strCodes.GetLength()) {
        int end = strCodes.Find(u'|', start);
        if (end < 0)
            end = strCodes.GetLength();
        if (end > start)
            codes.Add(strCodes.Mid(start, end - start));
        start = end + 1;
    }
}

} // namespace

BOOL CMainHost::HasAllRights(CString strCodes) const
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

BOOL CMainHost::HasAnyRight(CString strCodes) const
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

CString CMainHost::GetShopAccount() const
{
    CSingleLock lock(&m_csShop, TRUE);
    return m_strShopAccount;
}

void CMainHost::StoreShopAccount(const CString& strAccount)
{
    CSingleLock lock(&m_csShop, TRUE);
    m_strShopAccount = strAccount;
}

CString CMainHost::GetShopNick() const
{
    CSingleLock lock(&m_csShop, TRUE);
    return m_strShopNick;
}

void CMainHost::SetShopNick(const CString& strNick)
{
    CSingleLock lock(&m_csShop, TRUE);
    m_strShopNick = strNick;
}
