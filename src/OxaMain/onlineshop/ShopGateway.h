// The maker's online-shop gateway: its base address ([OnlineServices]
// ShopGatewayAddress, whose scheme picks http or https), the bounded GET with the
// shop's account key as cookie and the POST of the shipping commands, and the key
// kept under [SYSCONFIG] TBTEST of "\UserCfg\SysSetting.ini" in the per-user
// protected form. Every exchange runs on its caller's thread: callers are workers.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <atomic>
#include <string>

namespace shopgw {

// Shown wherever a gateway action finds no address.
inline constexpr char16_t kNotConfigured[] = u"此服务地址尚未配置。";

// Connecting gives up after 3 s, the whole exchange after 15 s; a reply is read up
// to 256 KiB (a longer one is cut there).
inline constexpr DWORD kConnectLimitMs = 3000;
inline constexpr DWORD kExchangeLimitMs = 15000;
inline constexpr std::size_t kMaxReplyBytes = 262144;

// The base address, trimmed, without a trailing "/"; empty unless http(s).
CString GatewayAddress();
bool GatewayConfigured();

// A GET of path (with its query) on the gateway; cookie "nbaccount=<account>"
// when the account is not empty. TRUE with the reply decoded from UTF-8 on status
// 200; FALSE, the reply left as it was, on anything else, without an address, or
// when stop is set (it ends a running exchange at once).
BOOL GatewayGet(const CString& strPath, const CString& strAccount, CString& strReply,
                const std::atomic<bool>* pStop = nullptr);
// A POST of body (its UTF-8 bytes, uncompressed) to path; otherwise as GatewayGet.
BOOL GatewayPost(const CString& strPath, const std::string& body, CString& strReply,
                 const std::atomic<bool>* pStop = nullptr);

// The stored key: the protected entry opened; a clear entry left by an earlier
// edition is read once and written back protected. Empty when none (or unreadable).
CString ReadStoredKey();
// Writes the key protected; an empty key empties the entry.
void WriteStoredKey(const CString& strKey);

} // namespace shopgw
