// The older SMS page's rules: the two channels' texts and recipients, its
// failure words and the numbers taken from the address book, as plain functions.
#pragma once

#include <platform/CString.h>

namespace smsapp {

inline constexpr int kContentLimit = 955;
inline constexpr int kSignatureLimit = 18;

// The operator channel's text: "%s[%s]" of content and signature, ticked or not.
CString CardText(const CString& strContent, const CString& strSignature);
// The platform's text: "%s[%s]" with the signature ticked and not empty, else the content.
CString PlatformText(const CString& strContent, bool bSignature, const CString& strSignature);
// The operator channel's numbers: cleaned as the send page does, then joined by ";".
CString CardRecipients(const CString& strText);
// The platform's numbers: blanks removed; ",," and ";;" to ","; "，", "；" and ";" to ",".
CString PlatformRecipients(const CString& strText);
// The balloon after a refused platform send: the balance below 0.1 asks for a
// top-up, else "短信发送失败!" and the reason of the portal's code.
CString PlatformFailureText(const CString& strCode, float fBalance);
// The recipients after the address book: the chosen numbers (comma-joined) the
// text does not hold yet, each appended after a ",".
CString WithChosenNumbers(const CString& strRecipients, const CString& strChosen);

} // namespace smsapp
