// The online-account dialog's field checks and Enter rule without a window.
#include "UserRegDlgFixture.h"

#include "cloud/UserRegRules.h"

#include <vector>

namespace oxa::test {
namespace {

using namespace userreg;

// Calls the rule functions directly with tables of texts and expected verdicts. The dialog's
// fixture is used, but no test opens a dialog or sets up an answer, so a failure here points at
// the rules and not at the window or an exchange. The field checks, the submission checks and the
// login checks have limits of their own, and the tables place texts on both sides of them.
TEST_F(OnlineAccountDlg, AccountFieldVerdicts)
{
    struct Case {
        const char16_t* text;
        AccountVerdict verdict;
    };
    // Chinese text is reported as such even when its length would do: four Chinese characters give
    // Chinese, not BadForm. The upper limit lies between the 20-character text, which goes on to
    // the portal, and the same text with one more letter.
    const std::vector<Case> cases = {
        {u"", AccountVerdict::Empty},
        {u"ab", AccountVerdict::BadForm},
        {u"abc", AccountVerdict::BadForm},
        {u"abcd", AccountVerdict::AskPortal}, // the registration later asks for 6
        {u"a1b2c3d4e5f6g7h8i9j0", AccountVerdict::AskPortal},
        {u"a1b2c3d4e5f6g7h8i9j0k", AccountVerdict::BadForm},
        {u"ab_cd", AccountVerdict::BadForm},
        {u"ab cd", AccountVerdict::BadForm},
        {u"店主账号", AccountVerdict::Chinese},
        {u"shop店", AccountVerdict::Chinese},
        {u"caf\u00e9s", AccountVerdict::BadForm}, // Latin-1 is no Chinese, but no ASCII letter either
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAccountText(c.text), c.verdict) << CStringA(c.text).str();
}

TEST_F(OnlineAccountDlg, PasswordAndConfirmationVerdicts)
{
    struct Case {
        const char16_t* password;
        const char16_t* confirm;
        PasswordVerdict password_verdict;
        ConfirmVerdict confirm_verdict;
    };
    // The two functions judge the same pair separately. Equal texts of five digits are BadLength
    // for the password and Differs for the confirmation, so Match also vouches for the length.
    // With a password of 21 digits and no confirmation, the length is reported before the missing
    // confirmation.
    const std::vector<Case> cases = {
        {u"", u"", PasswordVerdict::Empty, ConfirmVerdict::Empty},
        {u"12345", u"12345", PasswordVerdict::BadLength, ConfirmVerdict::Differs},
        {u"123456789012345678901", u"", PasswordVerdict::BadLength, ConfirmVerdict::Empty},
        {u"123456", u"", PasswordVerdict::NoConfirm, ConfirmVerdict::Empty},
        {u"123456", u"123457", PasswordVerdict::Differs, ConfirmVerdict::Differs},
        {u"Secret", u"secret", PasswordVerdict::Differs, ConfirmVerdict::Differs}, // exact comparison
        {u"123456", u"123456", PasswordVerdict::Match, ConfirmVerdict::Match},
        {u"12345678901234567890", u"12345678901234567890", PasswordVerdict::Match, ConfirmVerdict::Match},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPassword(c.password, c.confirm), c.password_verdict) << CStringA(c.password).str();
        EXPECT_EQ(CheckConfirm(c.password, c.confirm), c.confirm_verdict) << CStringA(c.confirm).str();
    }
}

TEST_F(OnlineAccountDlg, SubmissionLengthsAndEmailForm)
{
    // Four or five letters pass the field but not the registration.
    EXPECT_FALSE(RegistrationAccountLengthOk(u"abcd"));
    EXPECT_FALSE(RegistrationAccountLengthOk(u"abcde"));
    EXPECT_TRUE(RegistrationAccountLengthOk(u"abcdef"));
    EXPECT_TRUE(RegistrationAccountLengthOk(u"a1b2c3d4e5f6g7h8i9j0"));
    EXPECT_FALSE(RegistrationAccountLengthOk(u"a1b2c3d4e5f6g7h8i9j0k"));

    EXPECT_FALSE(RegistrationEmailLongEnough(u"a@b.c"));
    EXPECT_FALSE(RegistrationEmailLongEnough(u""));
    EXPECT_TRUE(RegistrationEmailLongEnough(u"a@b.cn"));

    // A login accepts accounts from four characters on, two fewer than a new registration.
    EXPECT_FALSE(LoginAccountLengthOk(u"abc"));
    EXPECT_TRUE(LoginAccountLengthOk(u"abcd"));
    EXPECT_FALSE(LoginAccountLengthOk(u"a1b2c3d4e5f6g7h8i9j0k"));
    EXPECT_FALSE(LoginPasswordLengthOk(u"12345"));
    EXPECT_TRUE(LoginPasswordLengthOk(u"123456"));

    // Both the at sign and the dot are needed; each refused text lacks one of them.
    EXPECT_TRUE(EmailLooksValid(u"a@b.cn"));
    EXPECT_FALSE(EmailLooksValid(u"ab.cn"));
    EXPECT_FALSE(EmailLooksValid(u"a@bcn"));
}

TEST_F(OnlineAccountDlg, EnterRuleByPlaceAndPage)
{
    struct Case {
        EnterPlace place;
        bool login_page;
        EnterAction action;
    };
    // The submit button depends on the page: it submits at once on the login page and runs the
    // checks first on the registration page.
    const std::vector<Case> cases = {
        {EnterPlace::LoginPassword, true, EnterAction::Submit},
        {EnterPlace::SubmitButton, true, EnterAction::Submit},
        {EnterPlace::SubmitButton, false, EnterAction::CheckAndSubmit},
        {EnterPlace::RegAccount, false, EnterAction::CheckAndSubmit},
        {EnterPlace::RegPassword, false, EnterAction::CheckAndSubmit},
        {EnterPlace::RegEmail, false, EnterAction::CheckAndSubmit},
        // The confirmation and the login account neither submit nor close.
        {EnterPlace::Other, false, EnterAction::Swallow},
        {EnterPlace::Other, true, EnterAction::Swallow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionForEnter(c.place, c.login_page), c.action) << static_cast<int>(c.place);
}

TEST_F(OnlineAccountDlg, OnlineUserRecordIsOneRecordOfFourFields)
{
    // The second field comes out exactly as it was passed in, so the caller hands over text that
    // is already protected.
    EXPECT_EQ(OnlineUserRecordText(u"shop01", u"dp1:QUJD", u"管理员", u"1"), CString(u"shop01|dp1:QUJD|管理员|1"));
}

} // namespace
} // namespace oxa::test
