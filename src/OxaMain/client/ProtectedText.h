// Passwords kept on disk or in the store (remembered operators, saved cloud
// accounts) in the per-user protected form: "dp1:" and the sealed blob in Base64.
#pragma once

#include <platform/CString.h>

namespace protected_text {

// Protected entries carry this marker; ":" is no Base64 character, so an entry
// of the older form (plain Base64) never starts with it.
inline constexpr char16_t kMarker[] = u"dp1:";

bool IsProtected(const CString& entry);
// Empty when the text cannot be sealed.
CString Protect(const CString& plain);
// Empty when the entry cannot be opened (another user's key, a changed entry, no marker).
CString Unprotect(const CString& entry);

} // namespace protected_text
