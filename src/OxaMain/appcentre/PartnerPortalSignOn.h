// Opening a page of the partner service portal with the account signed in: an
// XML login request enciphered under [OnlineServices] PortalSsoKey and
// [SysSetting] AesIv, handed to the browser as the portal's sign-on address.
#pragma once

#include <platform/CString.h>

#include <cstdint>

namespace appcentre {

// The login request; account, password and page XML-escaped.
CString SignOnRequest(const CString& strAccount, const CString& strPassword, const CString& strPage,
                      std::int64_t nTimeMs);
// The sign-on address for a cipher text (URL-encoded here); empty without a
// portal address or a cipher.
CString SignOnAddress(const CString& strCipher);
// The whole address for the account and page now; empty when nothing can be opened.
CString SignOnAddressFor(const CString& strAccount, const CString& strPassword, const CString& strPage);

} // namespace appcentre

// Opens the page in the browser signed in; nothing is opened without a portal
// address or a cipher, and nothing is reported.
void OpenPartnerPortalBySingleSignOn(CString strAccount, CString strPassword, CString strPage);
