/*
 * Holds the helpers shared by the services that send text: they write JSON requests, read the
 * system settings file and prepare addresses and post bodies. SqlRequestText builds its fields and
 * hands them to RequestText. The address readers and the AES getters go through ReadSystemSetting,
 * which reads the file on each call.
 */
#include "host/TextRequests.h"

#include "client/LocalService.h"
#include "client/Marlow.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/Profile.h>

#include <cstring>
#include <vector>

namespace host {

CString RequestText(const char* cmd, const CString& sid, const Json::Value& fields)
{
    // The fields must be a JSON object or null. The three names below are set after the copy, so
    // they replace fields of the same name.
    Json::Value request = fields;
    request["cmd"] = cmd;
    request["ver"] = 1;
    request["sid"] = platform::WideToUtf8(sid.str());
    return CMarlow::Utf8JsonText(request);
}

CString SqlRequestText(const char* cmd, const CString& sid, const CString& sql, const char* flds)
{
    Json::Value fields;
    fields["sql"] = platform::WideToUtf8(sql.str());
    if (flds)
        fields["flds"] = flds;
    return RequestText(cmd, sid, fields);
}

CString ReadSystemSetting(const char16_t* section, const char16_t* key, const char16_t* def, DWORD size)
{
    // Zero-filled and one unit longer than the size handed on, so the text taken from it is
    // terminated even when the value fills the size.
    std::vector<char16_t> buffer(size + 1, 0);
    GetPrivateProfileString(section, key, def, buffer.data(), size, g_strWorkPath + u"\\SysCfg\\SysSetting.ini");
    return CString(buffer.data());
}

CString ReadServiceAddress(const char16_t* key)
{
    CString strBase = ReadSystemSetting(u"OnlineServices", key, u"", 1024);
    strBase.Trim();
    if (!platform::IsWebAddress(std::u16string_view(strBase.GetString(), static_cast<size_t>(strBase.GetLength()))))
        return CString();
    strBase.TrimRight(u'/');
    return strBase;
}

// The program's AES key and vector ([SysSetting] of the system settings); the
// rooms below the shell encipher with them too.
CString ProgramAesKey()
{
    return ReadSystemSetting(u"SysSetting", u"AesKey", u"PRQ47WNA-5803-LT", 64);
}

CString ProgramAesIv()
{
    return ReadSystemSetting(u"SysSetting", u"AesIv", u"7f3a52d8-c0e4-93", 64);
}

CString ReadServicePage(const char16_t* key)
{
    CString strPage = ReadSystemSetting(u"OnlineServices", key, u"", 1024);
    strPage.Trim();
    return platform::IsWebAddress(strPage.str()) ? strPage : CString();
}

CString CloudReportAddress(const CString& strPage, const CString& strNetId)
{
    if (strPage.IsEmpty() || strNetId.IsEmpty())
        return CString();
    return strPage + u"/index.html?server_id=" + CVantorWTS().URLEncode(strNetId);
}

CString BytesInStorage(const std::string& bytes)
{
    CString strStorage;
    // Rounded up to whole 16-bit units: 5 bytes need 3. The string is just a carrier for raw
    // bytes, so its length and characters mean nothing as text, and the caller has to pass the
    // byte count along.
    const int nChars = static_cast<int>((bytes.size() + 1) / 2);
    char16_t* storage = strStorage.GetBuffer(nChars + 1);
    std::memcpy(storage, bytes.data(), bytes.size());
    // The length is given explicitly because the bytes may hold a zero pair, at which a search for
    // the terminator would stop too early.
    strStorage.ReleaseBuffer(nChars);
    return strStorage;
}

} // namespace host
