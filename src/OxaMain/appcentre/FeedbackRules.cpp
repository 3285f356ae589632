/*
 * Judges the texts typed into the feedback panel and finds the saved account for the current
 * operator. Typed has to run before the two length checks, because an untouched hint is long
 * enough to pass either of them.
 */
#include "appcentre/FeedbackRules.h"

#include "client/ProtectedText.h"
#include "framework/Utils.h"

namespace feedback {

CString Typed(const CString& strText, const CString& strHint)
{
    return strText == strHint ? CString() : strText;
}

bool TitleAccepted(const CString& strTitle)
{
    return !strTitle.IsEmpty() && strTitle.GetLength() <= kTitleLimit;
}

bool DescriptionAccepted(const CString& strDescription)
{
    const int nLength = strDescription.GetLength();
    return nLength >= kDescriptionMin && nLength <= kDescriptionLimit;
}

bool PickSavedAccount(const CString& strSaved, const CString& strOperator, CString& strAccount,
                      CString& strPassword)
{
    // An empty operator name would otherwise match an entry whose third field is empty.
    if (strSaved.IsEmpty() || strOperator.IsEmpty())
        return false;
    CStringArray entries;
    CUtils::SplitString(strSaved, u';', entries);
    for (int i = 0; i < entries.GetSize(); ++i) {
        CStringArray fields;
        // The count is tested before fields[2] is read: for operator "op1", "a|p|op1" matches and
        // "a|p" is skipped.
        if (entries[i].IsEmpty() || CUtils::SplitString(entries[i], u'|', fields) < 3 || fields[2] != strOperator)
            continue;
        // An entry without an account does not end the search; a later one of the same operator
        // may still serve.
        if (fields[0].IsEmpty())
            continue;
        strAccount = fields[0];
        strPassword = protected_text::Unprotect(fields[1]);
        return true;
    }
    return false;
}

} // namespace feedback
