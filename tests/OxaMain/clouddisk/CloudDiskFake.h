#pragma once
// A cloud disk of the test's own behind the dialog's operations: uploads are
// copied into a folder, the listing pages are those the open API would send
// (the dialog's own choice of the newest backup runs on them), downloads copy
// a stored file out, after an optional change of its bytes.
#include "cloud/NetDiskDlg.h"

#include <platform/CString.h>
#include <platform/Paths.h>

#include <json/value.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace oxa::test {

class CloudDiskFake {
public:
    struct File {
        std::string id;
        std::string name;
        long long mtime = 0;
        std::string ext = "zip";
        bool bFolder = false;
        // The listed size; -1: the stored file's.
        long long listedSize = -1;
    };

    explicit CloudDiskFake(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        std::filesystem::create_directories(m_folder);
    }

    std::filesystem::path StoredPath(const std::string& id) const { return m_folder / id; }
    // Adds a file whose bytes are at source; answers its id.
    std::string Add(const std::filesystem::path& source, File file)
    {
        file.id = "f" + std::to_string(++m_nextId);
        if (!file.bFolder)
            std::filesystem::copy_file(source, StoredPath(file.id), std::filesystem::copy_options::overwrite_existing);
        m_files.push_back(file);
        return file.id;
    }
    void AddFolder(const std::string& name)
    {
        File folder;
        folder.name = name;
        folder.bFolder = true;
        Add({}, folder);
    }

    CNetDiskDlg::DiskOps Ops();

    // What the dialog asked.
    std::vector<std::string> uploadedNames;
    std::vector<int> listedOffsets;
    // Set by a test: the sign-in fails with this text; a download fails; the downloaded bytes changed.
    CString loginError;
    bool bLoginFails = false;
    bool bUploadFails = false;
    CString uploadError;
    std::function<void(const std::filesystem::path&)> changeDownload;
    // Uploads get this "mtime" (seconds since 1970).
    long long uploadTime = 0;

private:
    Json::Value Page(const CString& keyword, int offset, int limit) const;

    std::filesystem::path m_folder;
    std::vector<File> m_files;
    int m_nextId = 0;
};

} // namespace oxa::test
