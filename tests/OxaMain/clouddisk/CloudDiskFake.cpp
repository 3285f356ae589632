/*
 * Builds the callbacks through which the dialog signs in, lists, uploads and downloads, answered
 * from flags, a local folder and a list in memory. An upload goes through Add, which copies the
 * bytes and records the entry that Page later lists. Listing runs FindNewestBackup over Page, so
 * paging and choice work on JSON replies as they would on real ones. The callbacks hold a pointer
 * to this object, which must therefore outlive them.
 */
#include "CloudDiskFake.h"

#include <platform/CodePage.h>

#include <ctime>

namespace oxa::test {

namespace fs = std::filesystem;

namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

} // namespace

Json::Value CloudDiskFake::Page(const CString& keyword, int offset, int limit) const
{
    const std::string wanted = Utf8(keyword);
    std::vector<const File*> matching;
    // Folders pass whatever the keyword, so a filtered listing can still hold folder entries; an
    // empty keyword matches all files.
    for (const File& file : m_files)
        if (wanted.empty() || file.name.find(wanted) != std::string::npos || file.bFolder)
            matching.push_back(&file);
    Json::Value reply;
    reply["errcode"] = 0;
    // The count covers all matches, not just this page: with 5 matches, offset 4 and limit 2 give
    // count 5 and one entry.
    reply["count"] = static_cast<int>(matching.size());
    reply["data"] = Json::Value(Json::arrayValue);
    for (int at = offset; at < offset + limit && at < static_cast<int>(matching.size()); ++at) {
        const File& file = *matching[at];
        Json::Value entry;
        entry["is_dir"] = file.bFolder ? 1 : 0;
        entry["file_id"] = file.id;
        entry["name"] = file.name;
        entry["mtime"] = std::to_string(file.mtime);
        entry["skey"] = "k" + file.id;
        std::error_code error;
        // The error_code overload keeps a missing stored file from throwing in the middle of a
        // listing.
        const long long stored = file.bFolder ? 0 : static_cast<long long>(fs::file_size(StoredPath(file.id), error));
        entry["size"] = std::to_string(file.listedSize >= 0 ? file.listedSize : stored);
        entry["ext"] = file.ext;
        reply["data"].append(entry);
    }
    return reply;
}

CNetDiskDlg::DiskOps CloudDiskFake::Ops()
{
    CNetDiskDlg::DiskOps ops;
    ops.login = [this](int, CString& error) {
        if (!bLoginFails)
            return TRUE;
        error = loginError;
        return FALSE;
    };
    ops.list = [this](int, const CString& keyword, netdiskbackup::BackupRecord& record, CString& error) {
        auto fetch = [&](int offset, int limit, Json::Value& reply, CString&) -> BOOL {
            listedOffsets.push_back(offset);
            reply = Page(keyword, offset, limit);
            return TRUE;
        };
        return netdiskbackup::FindNewestBackup(fetch, keyword, record, error);
    };
    ops.upload = [this](int, const CString& path, const CString& name, CString& folderId, CString& fileId,
                        CString& error) {
        uploadedNames.push_back(Utf8(name));
        if (bUploadFails) {
            error = uploadError;
            return FALSE;
        }
        File file;
        file.name = Utf8(name);
        file.mtime = uploadTime != 0 ? uploadTime : static_cast<long long>(std::time(nullptr));
        fileId = CString(platform::Utf8ToWide(Add(fs::path(platform::NativePath(path)), file)));
        folderId = u"data-folder";
        return TRUE;
    };
    ops.download = [this](int, const CString& fileId, const CString& path, CString& error) {
        const fs::path source = StoredPath(Utf8(fileId));
        const fs::path target(platform::NativePath(path));
        std::error_code failure;
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, failure);
        if (failure) {
            error = u"下载文件失败";
            return FALSE;
        }
        // Runs on the finished copy, so the stored file keeps its bytes and a second download
        // starts from them again.
        if (changeDownload)
            changeDownload(target);
        return TRUE;
    };
    return ops;
}

} // namespace oxa::test
