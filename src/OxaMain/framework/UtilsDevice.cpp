/*
 * Derives a 16-character machine identifier and loads pictures by what their bytes show. The
 * identifier comes from a settings file while the adapter list stored beside it matches the
 * present one; otherwise it is hashed from the disk serial, the adapter list or a generated text,
 * in that order, and stored again. For a picture, LoadImageByContent settles the path, and the
 * first bytes of the file choose the format handed to the image loader, without a look at the
 * extension.
 */
#include "framework/Utils.h"

#include "client/LocalService.h"
#include "framework/DeviceSources.h"

#include <Widgetry/VantorWTS.h>
#include <platform/Paths.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/kits/MD5Checksum.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string_view>

namespace {

const char16_t kCacheSection[] = u"sysInfo";

// The identifier cache lives with the user's settings (a system folder would
// need rights the program does not have); "" when there is no such folder.
CString CacheFile(const oxa::device::DeviceSources& sources)
{
    const CString folder = sources.cacheFolder.IsEmpty() ? platform::UserConfigFolder() : sources.cacheFolder;
    return folder.IsEmpty() ? CString() : folder + u"\\sysdata.ini";
}

CString ReadCacheKey(const CString& file, const char16_t* key)
{
    // Without a cache file each key reads as empty, so GetMachineId works the identifier out anew.
    if (file.IsEmpty())
        return CString();
    char16_t value[256] = {};
    GetPrivateProfileString(kCacheSection, key, u"", value, 256, file);
    return value;
}

void WriteCacheKey(const CString& file, const char16_t* key, const CString& value)
{
    if (!file.IsEmpty())
        WritePrivateProfileString(kCacheSection, key, value, file);
}

// Only for a PC with neither a disk serial nor an Ethernet adapter; the cache keeps
// the identifier made from it.
CString GeneratedSource()
{
    CString text = u"OXADEVICE";
    // The time makes the text differ from one call to the next, so the identifier made from it
    // lasts only as long as its cache entry.
    text += CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
    text += CVantorWTS().CreateUserGUID(CString());
    CSuperLog::WriteLog(CString(u"ID：") + text, enLogError, true);
    return text;
}

DWORD PictureKindOf(const CString& path)
{
    char buffer[32] = {};
    std::ifstream file(platform::NativePath(path), std::ios::binary);
    if (!file)
        return CXIMAGE_FORMAT_BMP;
    file.read(buffer, sizeof buffer);
    // A file shorter than 32 bytes makes the read fail, but gcount still tells how many bytes
    // arrived.
    const DWORD kind = CUtils::PictureKindOfHeader(buffer, static_cast<std::size_t>(file.gcount()));
    return kind == CXIMAGE_FORMAT_UNKNOWN ? CXIMAGE_FORMAT_BMP : kind;
}

} // namespace

CString CUtils::GetMachineId()
{
    const oxa::device::DeviceSources& sources = oxa::device::CurrentDeviceSources();
    const CString cache = CacheFile(sources);
    const CString storedId = ReadCacheKey(cache, u"HD");
    const CString storedMacs = ReadCacheKey(cache, u"MAC");
    const CString macs(GetMacAddressList().c_str());
    // Written only after the old list was read above; the other way round, the comparison below
    // would always find the lists equal.
    WriteCacheKey(cache, u"MAC", macs);
    // Without an adapter both lists are empty and equal, so a stored identifier still counts. That
    // is what keeps a generated one the same from run to run.
    if (storedMacs == macs && !storedId.IsEmpty())
        return storedId;

    CString source = oxa::device::ReadDiskSerial(sources);
    if (source.IsEmpty())
        source = macs;
    if (source.IsEmpty())
        source = GeneratedSource();
    const std::string bytes = ToStdString(source);
    // The first 16 of the digest's 32 hexadecimal digits, in upper case. A change to the source
    // text or to its conversion into bytes gives the same PC another identifier.
    CString id = CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())).Left(16);
    id.MakeUpper();
    WriteCacheKey(cache, u"HD", id);
    return id;
}

std::string CUtils::GetMacAddressList()
{
    return oxa::device::ReadMacAddressList(oxa::device::CurrentDeviceSources());
}

DWORD CUtils::PictureKindOfHeader(const char* pBytes, std::size_t nCount)
{
    // Zero filled, so a short header ends at its last byte read.
    char buffer[32] = {};
    if (pBytes != nullptr)
        std::memcpy(buffer, pBytes, std::min(nCount, sizeof buffer));
    // Both read as texts up to their first zero byte, never past the buffer.
    const std::string_view head(buffer, strnlen(buffer, sizeof buffer));
    // In a JFIF file the byte at offset 4 is zero, the high byte of a segment length, so a text
    // from offset 0 would end before the mark at offset 6.
    const std::string_view tail(buffer + 5, strnlen(buffer + 5, sizeof buffer - 5));
    auto has = [](std::string_view text, std::string_view mark) { return text.find(mark) != std::string_view::npos; };
    // The marks may stand anywhere in their text, so the order of the tests decides when more than
    // one is present.
    if (has(head, "BM"))
        return CXIMAGE_FORMAT_BMP;
    if (has(tail, "JFIF"))
        return CXIMAGE_FORMAT_JPG;
    if (has(head, "GIF89a"))
        return CXIMAGE_FORMAT_GIF;
    if (has(tail, "xif"))
        return CXIMAGE_FORMAT_JPG;
    if (has(head, "NG"))
        return CXIMAGE_FORMAT_PNG;
    return CXIMAGE_FORMAT_UNKNOWN;
}

CxImage CUtils::LoadImageByContent(CString strPath, BOOL bAbsolute)
{
    CxImage image;
    // An empty or missing path gives back an image into which nothing was loaded.
    if (strPath.IsEmpty())
        return image;
    // A relative path is joined as it stands, with no separator put in between.
    const CString path = bAbsolute ? strPath : g_strWorkPath + strPath;
    if (!FileExists(path))
        return image;
    image.Load(path, PictureKindOf(path));
    return image;
}
