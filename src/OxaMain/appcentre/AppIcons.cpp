// The app icons' names and their guarded download.
#include "appcentre/AppIcons.h"

#include "framework/Utils.h"
#include "host/WebExchange.h"

#include <platform/File.h>
#include <platform/FileSystem.h>
#include <platform/Process.h>

namespace appicons {
namespace {

constexpr const char16_t* kIconExtensions[] = {u"png", u"jpg", u"jpeg", u"bmp", u"gif", u"ico"};
constexpr DWORD kIconWaitMs = 5000;

bool HasIconExtension(const CString& strName)
{
    const int dot = strName.ReverseFind(u'.');
    // Refuses a name without a dot (-1) and one that is nothing but an extension, such as ".png"
    // (0).
    if (dot <= 0)
        return false;
    CString strExtension = strName.Mid(dot + 1);
    strExtension.MakeLower();
    for (const char16_t* known : kIconExtensions)
        if (strExtension == known)
            return true;
    return false;
}

} // namespace

CString IconFileName(const CString& strImage)
{
    // Without a "/" ReverseFind gives -1, so Mid(0) keeps the whole text. "a/b/pic.png" gives
    // "pic.png"; "pic.png?v=2" is refused below, its extension being "png?v=2".
    const CString strName = strImage.Mid(strImage.ReverseFind(u'/') + 1);
    if (!CUtils::IsPlainFileName(strName) || !HasIconExtension(strName))
        return {};
    return strName;
}

CString IconFolder(const CString& strWorkPath)
{
    return strWorkPath + u"\\skin2\\FunIcon";
}

BOOL DownloadIconInto(const CString& strFolder, const CString& strUrl, const DownloadFunction& download)
{
    const CString strName = IconFileName(strUrl);
    if (strName.IsEmpty() || !platform::IsWebAddress(strUrl.str()))
        return FALSE;
    SHCreateDirectoryEx(nullptr, strFolder, nullptr);
    const CString strTarget = strFolder + u"\\" + strName;
    const CString strTemporary = strTarget + u".download";
    // Clears what an interrupted download may have left, so the file moved below comes from this
    // call.
    DeleteFile(strTemporary);
    // Only an answer of exactly 1 counts as success, which is what FetchStoreIcon returns.
    if (download(strUrl, strTemporary) != 1) {
        DeleteFile(strTemporary);
        return FALSE;
    }
    // An icon already there stays in place until the new one is complete; a failed download never
    // touches it.
    if (!MoveFileEx(strTemporary, strTarget, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(strTemporary);
        return FALSE;
    }
    return TRUE;
}

int FetchStoreIcon(const CString& strUrl, const CString& strLocalPath)
{
    std::string bytes;
    // An empty body counts as a failure, so no icon file of zero bytes is written.
    if (host::WebFetchBytes(strUrl, kStoreIconLimit, kIconWaitMs, bytes) != host::FetchResult::Done || bytes.empty())
        return 0;
    return host::WriteWholeFile(strLocalPath, bytes) ? 1 : 0;
}

} // namespace appicons
