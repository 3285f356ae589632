/*
 * Judges the dialog's texts and the Enter key from the arguments alone, leaving labels, marks and
 * portal requests to the caller. The field checks return at the first test that applies, so their
 * order decides which message the user sees. Submission has length rules of its own, which a text
 * accepted by the field checks can still fail.
 */
#include "cloud/UserRegRules.h"

#include <Widgetry/VantorWTS.h>

namespace userreg {

namespace {

bool HasCharAboveLatin1(const CString& strText)
{
    for (int i = 0; i < strText.GetLength(); ++i) {
        // The limit is Latin-1, not Chinese as such: U+00E9 passes this test, while Cyrillic
        // U+0416 is refused along with Chinese characters.
        if (static_cast<unsigned>(strText[i]) > 0xFF)
            return true;
    }
    return false;
}

int OemBytes(const CString& strText)
{
    CVantorWTS wts;
    return wts.GetStringLength(strText);
}

} // namespace

AccountVerdict CheckAccountText(const CString& strAccount)
{
    if (strAccount.IsEmpty())
        return AccountVerdict::Empty;
    if (HasCharAboveLatin1(strAccount))
        return AccountVerdict::Chinese;
    CVantorWTS wts;
    const int nBytes = OemBytes(strAccount);
    if (nBytes < 4 || nBytes > 20 || !wts.IsDigitalOrAscString(strAccount))
        return AccountVerdict::BadForm;
    return AccountVerdict::AskPortal;
}

PasswordVerdict CheckPassword(const CString& strPassword, const CString& strConfirm)
{
    if (strPassword.IsEmpty())
        return PasswordVerdict::Empty;
    if (strPassword.GetLength() < 6 || strPassword.GetLength() > 20)
        return PasswordVerdict::BadLength;
    if (strConfirm.IsEmpty())
        return PasswordVerdict::NoConfirm;
    if (strConfirm != strPassword)
        return PasswordVerdict::Differs;
    return PasswordVerdict::Match;
}

ConfirmVerdict CheckConfirm(const CString& strPassword, const CString& strConfirm)
{
    if (strConfirm.IsEmpty())
        return ConfirmVerdict::Empty;
    // The minimum length counts as a difference too: "abcde" in both fields gives Differs,
    // although the texts are equal.
    if (strConfirm != strPassword || strConfirm.GetLength() < 6)
        return ConfirmVerdict::Differs;
    return ConfirmVerdict::Match;
}

bool EmailLooksValid(const CString& strEmail)
{
    return strEmail.Find(u'@') >= 0 && strEmail.Find(u'.') >= 0;
}

bool RegistrationAccountLengthOk(const CString& strAccount)
{
    const int nBytes = OemBytes(strAccount);
    return nBytes >= 6 && nBytes <= 20;
}

bool LoginAccountLengthOk(const CString& strAccount)
{
    return strAccount.GetLength() >= 4 && strAccount.GetLength() <= 20;
}

bool LoginPasswordLengthOk(const CString& strPassword)
{
    return strPassword.GetLength() >= 6;
}

bool RegistrationEmailLongEnough(const CString& strEmail)
{
    return strEmail.GetLength() > 5;
}

EnterAction ActionForEnter(EnterPlace place, bool bLoginPage)
{
    // The login password edit submits whatever bLoginPage says; only the submit button depends on
    // it, and on the registration page it falls through to CheckAndSubmit.
    if (place == EnterPlace::LoginPassword || (place == EnterPlace::SubmitButton && bLoginPage))
        return EnterAction::Submit;
    switch (place) {
    case EnterPlace::RegAccount:
    case EnterPlace::RegPassword:
    case EnterPlace::RegEmail:
    case EnterPlace::SubmitButton:
        return EnterAction::CheckAndSubmit;
    default:
        return EnterAction::Swallow;
    }
}

CString OnlineUserRecordText(const CString& strAccount, const CString& strProtectedPassword,
                             const CString& strOperatorName, const CString& strOperatorId)
{
    return strAccount + u"|" + strProtectedPassword + u"|" + strOperatorName + u"|" + strOperatorId;
}

} // namespace userreg
