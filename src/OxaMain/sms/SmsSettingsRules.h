// The SMS reminder page's switches, the owner's mobile and the count texts as
// plain values, so they are checked without a window.
#pragma once

#include <platform/CString.h>

#include <array>

namespace smsset {

// One reminder switch: a key-value option of the store, "0" or "1".
struct SwitchRow {
    int checkId;
    int labelId;
    const char16_t* key;
    const char16_t* caption;
    const char16_t* note;
};

// In the page's order: shop report, memo, backup, debt.
const std::array<SwitchRow, 4>& Switches();

// The owner's mobile is taken only whole: the edit holds at most 11 digits.
bool IsOwnerMobile(const CString& strMobile);
// Button 1201: the number after "手机号:", or the invitation when there is none.
CString OwnerMobileCaption(const CString& strContact);
// Label 1196 once the count is known; a negative count shows as 0.
CString CountLabel(int nCount);
// The text other screens put before "条"; an answer naming an error reads as none.
CString BalanceText(const CString& strAnswer);
// The account's SMS history under the SMS service's base address; empty
// without a base or an account (nothing to open).
CString HistoryAddress(const CString& strBase, const CString& strAccount);
// The account's order page under the account site; empty without a base.
CString OrderPageAddress(const CString& strBase);

} // namespace smsset
