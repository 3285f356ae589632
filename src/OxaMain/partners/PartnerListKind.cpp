/*
 * Compares names and search texts exactly against a kind's table, skipping null slots such as the
 * supplier kind's second built-in name.
 */
#include "partners/PartnerListKind.h"

bool IsBuiltInPartner(const PartnerListKind& kind, const CString& strName)
{
    for (const char16_t* pszName : kind.builtIn)
        if (pszName != nullptr && strName == pszName)
            return true;
    return false;
}

bool IsNoSearch(const PartnerListKind& kind, const CString& strText)
{
    return strText.IsEmpty() || strText == kind.pszSearchCue || strText == kind.pszAllText;
}
