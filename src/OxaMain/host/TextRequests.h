// What the main window's services share on the text road: requests written by
// the JSON writer and the values of the system settings file.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <json/value.h>

#include <string>

namespace host {

// The request as text: fields plus "cmd", "ver" 1 and "sid". The JSON writer
// writes it, so a quote or backslash in a value cannot change the request.
CString RequestText(const char* cmd, const CString& sid, const Json::Value& fields);
// A "sele_sql" or "exec_sql" request; "flds" only when given.
CString SqlRequestText(const char* cmd, const CString& sid, const CString& sql, const char* flds = nullptr);

// A value of "\SysCfg\SysSetting.ini" under the work path (at most size characters).
CString ReadSystemSetting(const char16_t* section, const char16_t* key, const char16_t* def, DWORD size);
// A service's base address of [OnlineServices]: trimmed, without a trailing "/";
// empty unless it is an http:// or https:// address (another scheme is never asked).
CString ReadServiceAddress(const char16_t* key);
// A web page of [OnlineServices] opened as it stands: trimmed; empty unless it is
// an http:// or https:// address.
CString ReadServicePage(const char16_t* key);
// The cloud reports of a bound shop: "<page>/index.html?server_id=<id>" (the id
// URL-encoded), or empty when the page or the id is empty.
CString CloudReportAddress(const CString& strPage, const CString& strNetId);

// The program's AES key and initialisation vector ([SysSetting] AesKey and AesIv).
CString ProgramAesKey();
CString ProgramAesIv();

// The layer's posts send the bytes of the body's storage, so code-page bytes are placed there.
CString BytesInStorage(const std::string& bytes);

} // namespace host
