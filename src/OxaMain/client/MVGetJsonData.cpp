// The client object: the request frame every command operation fills in, and
// the small helpers the operations and the screens share.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/Marlow.h"
#include "client/ClientHost.h"

#include <Widgetry/Base64.h>
#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/File.h>
#include <platform/kits/MD5Checksum.h>

#include <zlib.h>

#include <limits>
#include <vector>

CMVGetJsonData::CMVGetJsonData() = default;

CMVGetJsonData::~CMVGetJsonData() = default;

// ---- the request frame ----

Json::Value CMVGetJsonData::NewRequestWithoutSid(const char16_t* cmd, int ver)
{
    Json::Value request(Json::objectValue);
    request["cmd"] = ToJsonString(CString(cmd));
    request["ver"] = ver;
    return request;
}

Json::Value CMVGetJsonData::NewRequest(const char16_t* cmd, int ver)
{
    Json::Value request = NewRequestWithoutSid(cmd, ver);
    // Read now: a worker that signed in again may have replaced it since the last request.
    CClientHost* pHost = GetClientHost();
    // Without a host the field is still present, as an empty text; Exec then sends nothing anyway.
    request["sid"] = ToJsonString(pHost ? pHost->GetSid() : CString());
    return request;
}

void CMVGetJsonData::PutText(Json::Value& request, const char* key, const CString& text)
{
    request[key] = ToJsonString(text);
}

void CMVGetJsonData::PutTextIfAny(Json::Value& request, const char* key, const CString& text)
{
    if (!text.IsEmpty())
        PutText(request, key, text);
}

void CMVGetJsonData::PutIdIfPositive(Json::Value& request, const char* key, int id)
{
    if (id > 0)
        request[key] = id;
}

void CMVGetJsonData::PutTypedReal(Json::Value& request, const char* key, const CString& typed)
{
    // Reading stops at the first character that is no part of a number: "12.5x" goes out as 12.5,
    // and an empty text as 0.
    request[key] = wcstod(typed, nullptr);
}

BOOL CMVGetJsonData::Exec(const Json::Value& request, Json::Value& reply, ResultTable* table)
{
    // Fetched once, so the null test and the call use the same pointer even if the host is
    // replaced in between.
    CClientHost* pHost = GetClientHost();
    if (!pHost)
        return FALSE;
    return table ? pHost->ExecTableRequest(request, reply, *table) : pHost->ExecJsonRequest(request, reply);
}

// ---- common helpers ----

std::string CMVGetJsonData::ToJsonString(const CString& text)
{
    return CMarlow::ToOemBytes(text);
}

CString CMVGetJsonData::FromJsonString(std::string bytes)
{
    return CMarlow::FromAnsiBytes(bytes.c_str());
}

CString CMVGetJsonData::JoinFieldNames(const Json::Value& reply, const CString& strKey)
{
    // The converted key is a temporary that ends with this statement; names stays valid because it
    // refers into reply or to JsonMember's static null.
    const Json::Value& names = JsonMember(reply, ToJsonString(strKey).c_str());
    CString joined;
    if (!names.isArray())
        return joined;
    for (const Json::Value& name : names)
        joined += JsonText(name) + u",";
    // Each name was added with a comma behind it, so the last one is cut: "id,usr," becomes
    // "id,usr".
    if (!joined.IsEmpty())
        joined.Truncate(joined.GetLength() - 1);
    return joined;
}

int CMVGetJsonData::GetFieldIndex(CString strList, CString strName)
{
    // The added comma closes the last field, so the loop needs no special case for it. Looking for
    // "usr" in "id,usr": the first comma is at 2 and "id" differs, start becomes 3, the next comma
    // is at 6 and "usr" matches, giving index 1. Whole names are compared, case included, so "us"
    // gives -1.
    strList += u",";
    int start = 0;
    for (int index = 0;; ++index) {
        const int comma = strList.Find(u',', start);
        if (comma < 0)
            return -1;
        if (strList.Mid(start, comma - start) == strName)
            return index;
        start = comma + 1;
    }
}

void CMVGetJsonData::CleanInputText(CString& text)
{
    text.Trim();
    text.Remove(u'\x3000');
    // Characters that could act as quotes, wildcards or separators are replaced, either by "*" or
    // by their full-width form, which still reads the same: "5%,a" becomes "5％，a". The comma
    // matters to lists such as the one GetFieldIndex splits.
    text.Replace(u"'", u"*");
    text.Replace(u"\x2018", u"*");
    text.Replace(u"|", u"\xFF5C");
    text.Replace(u"~", u"*");
    text.Replace(u"%", u"\xFF05");
    text.Replace(u"^", u"*");
    // Only the doubled character is replaced, and each pair becomes one "*"; a single ellipsis or
    // dash stays.
    text.Replace(u"\x2026\x2026", u"*");
    text.Replace(u"\x2014\x2014", u"*");
    text.Replace(u",", u"\xFF0C");
}

CString CMVGetJsonData::Utf8TextMd5(CString text)
{
    const std::string bytes = CMarlow::ToUtf8Bytes(text);
    return CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
}

bool CMVGetJsonData::ReadFileBytes(const CString& path, std::string& bytes)
{
    CFile file;
    // Sharing is not denied, so a file that another program holds open can still be read if that
    // program permits it.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return false;
    // One read call and one zlib call take at most 4 GiB less one byte.
    const ULONGLONG length = file.GetLength();
    if (length >= std::numeric_limits<UINT>::max() || length > std::numeric_limits<uLong>::max())
        return false;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    // An empty file skips the read and counts as success with empty bytes.
    const UINT read = length ? file.Read(bytes.data(), static_cast<UINT>(length)) : 0;
    bytes.resize(read);
    // A short read answers false, although bytes then holds the part that arrived.
    return read == length;
}

CString CMVGetJsonData::ReadFileCompressedBase64(CString strFile, unsigned int& nCompressedLength)
{
    std::string content;
    // An unreadable or empty file gives an empty text without a message. nCompressedLength is set
    // only on success, so callers must test the text before using the length.
    if (!ReadFileBytes(strFile, content) || content.empty())
        return CString();
    const auto* source = reinterpret_cast<const Bytef*>(content.data());
    // Passed to compress as the capacity, the worst case for this input, and overwritten with the
    // length really used. The vector keeps its larger size, so the code below must count by
    // packedLength and not by packed.size().
    uLongf packedLength = compressBound(static_cast<uLong>(content.size()));
    std::vector<Bytef> packed(packedLength);
    if (compress(packed.data(), &packedLength, source, static_cast<uLong>(content.size())) != Z_OK) {
        ShowMessageBox(u"温馨提示", u"压缩文件数据失败!\n", 48, 0);
        return CString();
    }
    // The codec's text buffer is twice the data's length, counted in 32 bits.
    if (packedLength > std::numeric_limits<UINT>::max() / 2)
        return CString();
    CBase64 codec;
    codec.Encode(packed.data(), static_cast<UINT>(packedLength));
    // This is the length of the compressed bytes, not of the longer Base64 text returned.
    nCompressedLength = static_cast<unsigned int>(packedLength);
    // The text is copied into the CString before codec goes out of scope.
    return CString(reinterpret_cast<const char*>(codec.EncodedMessage()));
}
