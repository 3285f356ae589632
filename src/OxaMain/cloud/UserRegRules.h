// The online-account dialog's field checks, Enter rule and stored record as
// plain functions, so that they are tested without a window.
#pragma once

#include <platform/CString.h>

namespace userreg {

// The verdict of the registration's account field before the portal is asked.
enum class AccountVerdict {
    Empty,    // nothing shown, the mark cleared
    Chinese,  // "账号不能含有中文."
    BadForm,  // "账号必须由4~20个字母,数字组成."
    AskPortal // the local checks passed
};
AccountVerdict CheckAccountText(const CString& strAccount);

// The password field's verdict against the confirmation.
enum class PasswordVerdict {
    Empty,        // black hint, mark cleared
    BadLength,    // fewer than 6 or more than 20 characters
    NoConfirm,    // valid, confirmation still empty; mark cleared
    Differs,      // the confirmation is emptied
    Match         // mark set
};
PasswordVerdict CheckPassword(const CString& strPassword, const CString& strConfirm);

enum class ConfirmVerdict { Empty, Differs, Match };
ConfirmVerdict CheckConfirm(const CString& strPassword, const CString& strConfirm);

// An address with "@" and "."; the portal decides the rest.
bool EmailLooksValid(const CString& strEmail);

// The registration's submission-time account length: 6 to 20 bytes in the OEM
// code page. The SMS-service registration uses the same bounds its message names.
bool RegistrationAccountLengthOk(const CString& strAccount);
// The login page's account (4 to 20 characters) and password (at least 6).
bool LoginAccountLengthOk(const CString& strAccount);
bool LoginPasswordLengthOk(const CString& strPassword);
// A registration e-mail of at most 5 characters is refused at submission.
bool RegistrationEmailLongEnough(const CString& strEmail);

// What Enter does, by the control that has the focus.
enum class EnterAction {
    Submit,          // login password edit, or the submit button on the login page
    CheckAndSubmit,  // registration account, password, e-mail edit or the submit button
    Swallow          // anywhere else: neither submits nor closes the dialog
};
enum class EnterPlace { LoginPassword, SubmitButton, RegAccount, RegPassword, RegEmail, Other };
EnterAction ActionForEnter(EnterPlace place, bool bLoginPage);

// One "OnlineUser" record: account|password field|operator name|operator id.
// The password field is the protected form; empty when it cannot be made.
CString OnlineUserRecordText(const CString& strAccount, const CString& strProtectedPassword,
                             const CString& strOperatorName, const CString& strOperatorId);

} // namespace userreg
