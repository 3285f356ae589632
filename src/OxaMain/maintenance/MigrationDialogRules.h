// The checks and reply readings of the migration's identity check, shop list
// and account binding, without a window.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace migration_dialogs {

// The engine's answer counts as done: "rst" 1 and "errcode" 0.
bool ReplyDone(const Json::Value& reply);
// "rst" 1 (whatever "errcode" says).
bool ReplyRstOne(const Json::Value& reply);
CString ReplyMessage(const Json::Value& reply);

// ---- the identity check ----
// The last operator of a "sys.user.q" reply (fields "usr", "is_stop", "is_mgr")
// that is an active administrator; empty when there is none.
CString LastActiveAdministrator(const Json::Value& reply);

// ---- the shop list ----
struct ShopRow {
    CString guid;
    CString name;
    CString lastChange;
};
// The other shops of a sub 11 reply: its "shop_data" when "rst" 1 and "errcode"
// 0, without the local shop's guid, shops in status 2 and elements that are no objects.
std::vector<ShopRow> OtherShops(const Json::Value& reply, const CString& strLocalGuid);

// ---- the account binding ----
inline constexpr int kMaxFieldChars = 20;
inline constexpr int kCountdownSeconds = 60;

// Which field a refused check concerns.
enum class Field { None, Phone, Password, Confirm, Code, GetCode, Account, LoginPassword };
struct Refusal {
    Field field = Field::None;  // None: the check passed
    const char16_t* text = u"";
    // Where the focus goes after the tip (the confirmation's refusal sends it to the password).
    Field focus = Field::None;
    explicit operator bool() const { return field != Field::None; }
};

// Before an SMS code is asked for.
Refusal CheckCodeRequest(const CString& strPhone);
// The register submit's checks in their order.
Refusal CheckRegister(const CString& strPhone, const CString& strPassword, const CString& strConfirm,
                      const CString& strCode);
// The sign-in submit's checks.
Refusal CheckSignIn(const CString& strAccount, const CString& strPassword);

// A character above U+00FF.
bool HasWideChar(const CString& text);
// The get-code button's caption while the countdown shows nSeconds.
CString CountdownCaption(int nSeconds);

// The hints when the confirmation or the sign-in password loses the focus; empty: none.
CString ConfirmHint(const CString& strPassword, const CString& strConfirm);
CString LoginPasswordHint(const CString& strPassword);

// The saved cloud account's entry: the account, "|" and the password's
// protected form; empty when the password cannot be protected (never in clear).
CString SavedAccountEntry(const CString& strAccount, const CString& strPassword);

}  // namespace migration_dialogs
