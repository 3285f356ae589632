// The partner service portal: an XML request enciphered into "cipherCode" and
// fetched as a GET of "<[OnlineServices] ServicePortal>/federation/commonservice/
// servicePortal.do?", answered by XML whose root holds "status". The cipher's key
// and vector are [SysSetting] AesKey and AesIv.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

namespace serviceportal {

// Every wait of the GET (connecting, each read) gives up after this.
inline constexpr DWORD kFetchLimitMs = 15000;

enum class RequestType {
    BindToPartner, // sign-in: status "0" signed in, "1" no such account, "2" wrong password
    UserSync,      // registration: status "0" registered
};

// The request document; the values are XML-escaped, so "<" or "&" in them stay values.
CString PlainText(RequestType type, const CString& strAccount, const CString& strPassword, const CString& strEmail);
// The GET address for a cipher that is already URL-encoded; empty without a portal address.
CString Address(RequestType type, const CString& strCipher);

} // namespace serviceportal

// One service-portal exchange: the reply, "Offline" or "Error"; empty when no
// portal is set or the cipher cannot be made (nothing is sent). Neither the
// document nor the address (both carry the password) is logged.
CString ServicePortalRequest(serviceportal::RequestType type, CString strAccount, CString strPassword,
                             CString strEmail);
