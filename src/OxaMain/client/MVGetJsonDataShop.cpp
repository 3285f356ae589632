// The shop record, the device the service serves, and the JSON files of the
// industries and the privilege tree.
#include "client/MVGetJsonData.h"

#include "client/LocalService.h"

#include <platform/CodePage.h>

#include <json/reader.h>

#include <limits>
#include <sstream>
#include <string>

namespace {

bool IsUtf8(const std::string& bytes)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

std::string Utf8ToJsonBytes(const std::string& utf8)
{
    return CMVGetJsonData::ToJsonString(CString(platform::Utf8ToWide(utf8).c_str()));
}

// Every string and member name of a value parsed from UTF-8, as code page 936
// bytes like the strings of a reply.
Json::Value WithJsonBytes(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue:
        return Json::Value(Utf8ToJsonBytes(value.asString()));
    case Json::arrayValue: {
        Json::Value copy(Json::arrayValue);
        for (const Json::Value& element : value)
            copy.append(WithJsonBytes(element));
        return copy;
    }
    case Json::objectValue: {
        Json::Value copy(Json::objectValue);
        for (auto it = value.begin(); it != value.end(); ++it)
            copy[Utf8ToJsonBytes(it.name())] = WithJsonBytes(*it);
        return copy;
    }
    default:
        return value;
    }
}

} // namespace

BOOL CMVGetJsonData::ReadShopInfo(Json::Value& reply)
{
    Json::Value request = NewRequest(u"shop.r");
    // Before anyone has signed in the fixed administrative id reads the shop record.
    if (request["sid"].asString().empty())
        PutText(request, "sid", g_strAdminSid);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::UpdateShopInfo(CString strIndustry, CString strMode, CString strName, CString strAddr,
                                    CString strContact, CString strQQ, CString strMail)
{
    // An empty text is not sent, so it leaves that field of the shop record as it is.
    Json::Value request = NewRequest(u"shop.u");
    PutTextIfAny(request, "name", strName);
    PutTextIfAny(request, "addr", strAddr);
    PutTextIfAny(request, "mode", strMode);
    PutTextIfAny(request, "industry", strIndustry);
    PutTextIfAny(request, "contact", strContact);
    PutTextIfAny(request, "mail", strMail);
    PutTextIfAny(request, "qq", strQQ);
    request["ptype"] = 1;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::GetDevice(CString strDeviceCode, CString strToken, CString strGuid)
{
    Json::Value request = NewRequest(u"sys.device.get");
    PutText(request, "device_code", strDeviceCode);
    request["type"] = 3;
    PutText(request, "token", strToken);
    PutText(request, "guid", strGuid);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::WriteSoftType(int nType)
{
    Json::Value request = NewRequest(u"soft.type.w");
    request["ptype"] = nType;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReadProdTypeFile(Json::Value& result)
{
    return ParseJsonFile(g_strWorkPath + u"\\SysCfg\\SystemProdType.ini", result);
}

BOOL CMVGetJsonData::ParseJsonFile(CString strPath, Json::Value& result)
{
    std::string bytes;
    if (!ReadFileBytes(strPath, bytes))
        return FALSE;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);

    // Our files are UTF-8, but callers read the result with JsonText like every
    // reply, so its strings must be code page 936 bytes. They are converted after
    // parsing: converted before, a character whose double-byte form ends in 0x5C
    // would read as an escape. A file that is not UTF-8 is taken as 936 as it stands.
    const bool utf8 = IsUtf8(bytes);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    Json::Value parsed;
    std::string errors;
    std::istringstream in(bytes);
    if (!Json::parseFromStream(builder, in, &parsed, &errors))
        return FALSE;
    result = utf8 ? WithJsonBytes(parsed) : parsed;
    return TRUE;
}
