/*
 * Turns engine replies and typed texts into plain results that the dialogs can act on, keeping no
 * state between calls. The reply readers first test the status members and then pick out what is
 * wanted, giving an empty result when there is nothing to use. The Check functions run their tests
 * in a fixed order and return the first failure as a Refusal, with the field, the text and the
 * field to focus; a default Refusal means that all tests passed. The hint functions return a text
 * to show, or an empty one for no hint.
 */
#include "maintenance/MigrationDialogRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "client/ReplyHelpers.h"

#include <platform/CodePage.h>

#include <regex>

namespace migration_dialogs {
namespace {

constexpr int kPhoneLength = 11;
constexpr int kMinPassword = 6;
constexpr int kCodeLength = 6;
constexpr int kMinAccount = 4;
constexpr int kShopRemoved = 2;

// Null matches no number, not even 0. Without that test a null "errcode" could be read as 0 and
// pass for success in ReplyDone.
bool IsNumber(const Json::Value& value, int n)
{
    return !value.isNull() && JsonInt(value) == n;
}

// The operators' flags come as numbers or as their texts.
int Flag(const Json::Value& cell)
{
    return JsonInt(cell);
}

}  // namespace

bool ReplyDone(const Json::Value& reply)
{
    return IsNumber(JsonMember(reply, "rst"), 1) && IsNumber(JsonMember(reply, "errcode"), 0);
}

bool ReplyRstOne(const Json::Value& reply)
{
    return IsNumber(JsonMember(reply, "rst"), 1);
}

CString ReplyMessage(const Json::Value& reply)
{
    return JsonText(JsonMember(reply, "msg"));
}

CString LastActiveAdministrator(const Json::Value& reply)
{
    // Columns are found by name, so the order of the fields in the reply does not matter.
    const ReplyColumns column(reply);
    const int usr = column(u"usr");
    const int isStop = column(u"is_stop");
    const int isMgr = column(u"is_mgr");
    CString strLast;
    // The loop runs to the end, so a later match replaces an earlier one: with active
    // administrators A and B followed by a stopped C, the result is B.
    for (const Json::Value& row : ReplyRows(reply)) {
        if (Flag(RowCell(row, isStop)) == 0 && Flag(RowCell(row, isMgr)) == 1)
            strLast = JsonText(RowCell(row, usr));
    }
    return strLast;
}

// An empty list can mean a refused reply, a "shop_data" that is no array, or simply no other shop;
// the caller cannot tell these apart from the result.
std::vector<ShopRow> OtherShops(const Json::Value& reply, const CString& strLocalGuid)
{
    std::vector<ShopRow> shops;
    if (!ReplyDone(reply))
        return shops;
    const Json::Value& data = JsonMember(reply, "shop_data");
    if (!data.isArray())
        return shops;
    for (const Json::Value& shop : data) {
        if (!shop.isObject())
            continue;
        const CString guid = JsonText(JsonMember(shop, "guid"));
        // A shop with a null "status" stays in the list, because IsNumber does not match null.
        if (guid == strLocalGuid || IsNumber(JsonMember(shop, "status"), kShopRemoved))
            continue;
        shops.push_back({guid, JsonText(JsonMember(shop, "name")), JsonText(JsonMember(shop, "alter_time"))});
    }
    return shops;
}

Refusal CheckCodeRequest(const CString& strPhone)
{
    // A number that is too short is refused at the phone box, a malformed one at the get-code
    // button; both send the focus back to the phone box.
    if (strPhone.GetLength() < kPhoneLength)
        return {Field::Phone, u"手机号格式不正确！", Field::Phone};
    // Matched on the local code page's bytes, as the number is typed.
    static const std::regex pattern("^1[3|4|5|8][0-9]\\d{4,8}$", std::regex::ECMAScript);
    const std::string bytes = platform::ToBytes(strPhone.str(), GetACP());
    // The pattern takes 1, one character, one digit and 4 to 8 more digits, 7 to 11 in all. With
    // the length test above only 11 remains possible: a number of 12 digits gets past that test
    // and fails here.
    if (!std::regex_match(bytes, pattern))
        return {Field::GetCode, u"手机号格式不正确", Field::Phone};
    return {};
}

// The order decides which message appears when several fields are wrong: phone, password,
// confirmation, then code. The password's length is tested first, so a confirmation that matches
// also has enough characters.
Refusal CheckRegister(const CString& strPhone, const CString& strPassword, const CString& strConfirm,
                      const CString& strCode)
{
    if (strPhone.GetLength() != kPhoneLength)
        return {Field::Phone, u"手机号格式不正确, 请填写有效的11位手机号码!", Field::Phone};
    if (HasWideChar(strPhone))
        return {Field::Phone, u"账号不能含有中文！", Field::Phone};
    if (strPassword.GetLength() < kMinPassword)
        return {Field::Password, u"密码格式不正确！", Field::Password};
    if (strConfirm != strPassword)
        return {Field::Confirm, u"两次密码输入不一样！", Field::Password};
    // Trimmed on a copy, so blanks around a pasted code do not count towards its six characters.
    CString code = strCode;
    code.Trim();
    if (code.GetLength() != kCodeLength)
        return {Field::GetCode, u"验证码格式不正确！", Field::Code};
    return {};
}

Refusal CheckSignIn(const CString& strAccount, const CString& strPassword)
{
    // Both limits are inclusive: 4 and 20 characters pass, 3 and 21 are refused.
    if (strAccount.GetLength() < kMinAccount || strAccount.GetLength() > kMaxFieldChars)
        return {Field::Account, u"账号由4-20个字符,数字组成！", Field::Account};
    if (strPassword.GetLength() < kMinPassword)
        return {Field::LoginPassword, u"请输入正确的密码！", Field::LoginPassword};
    return {};
}

// The limit is U+00FF, not ASCII: an accented Latin letter such as U+00E9 is not wide, a Chinese
// character is.
bool HasWideChar(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] > 0xFF)
            return true;
    }
    return false;
}

CString CountdownCaption(int nSeconds)
{
    CString caption;
    caption.Format(u" %ds后重试", nSeconds);
    return caption;
}

CString ConfirmHint(const CString& strPassword, const CString& strConfirm)
{
    // A confirmation not yet typed is no mismatch, so leaving the empty box gives no hint.
    if (strConfirm.IsEmpty())
        return CString();
    if (strConfirm != strPassword || strConfirm.GetLength() < kMinPassword)
        return u"两次输入的密码不一样!";
    return CString();
}

// Three outcomes by length: 0 gives the format reminder, 1 to 5 or more than 20 the warning, 6 to
// 20 nothing.
CString LoginPasswordHint(const CString& strPassword)
{
    if (strPassword.IsEmpty())
        return u"(由6-20个字符,数字组成)";
    if (strPassword.GetLength() < kMinPassword || strPassword.GetLength() > kMaxFieldChars)
        return u"密码不能少于6或多于20个字符!";
    return CString();
}

CString SavedAccountEntry(const CString& strAccount, const CString& strPassword)
{
    const CString sealed = protected_text::Protect(strPassword);
    if (sealed.IsEmpty())
        return CString();
    return strAccount + u"|" + sealed;
}

}  // namespace migration_dialogs
