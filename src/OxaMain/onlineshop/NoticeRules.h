// The buyer's delivery notice, window-free: its text, its length in message parts
// and the tip after a failed send.
#pragma once

#include <platform/CString.h>

namespace tbnotice {

inline constexpr int kPartChars = 65;

// The notice for virtual goods, or the one naming the courier and its number.
CString NoticeText(const CString& strDeliveryType, const CString& strCompany, const CString& strTracking);

enum class Count { Characters, OemBytes };
struct NoticeLength {
    int length = 0; // the text and the signature, plus 2 with a signature
    int parts = 0;  // the length over 65, rounded up
};
NoticeLength CountNotice(const CString& strText, const CString& strSignature, Count count);
// "短信内容共%d字符(%d条)".
CString LengthLabel(const NoticeLength& length);

// The tip after a failed send: the balance's shortfall, or the reason of the code.
CString FailureTip(float fBalance, const CString& strCode);

} // namespace tbnotice
