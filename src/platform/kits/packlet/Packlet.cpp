// The zip kit over libzip. An archive is written beside its place and renamed
// over it once closed; an extraction writes every entry to a temporary file
// first and renames them only when all of them read whole with their CRC.
#include <platform/kits/Packlet.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr UINT kAnsiCodePage = 936;
constexpr zip_uint8_t kUnixSystem = 3;

// The char overloads go through here, so their paths are read in kAnsiCodePage, not as UTF-8. Null
// becomes an empty string, which the wide overloads answer with 0.
CString FromAnsi(const char* pszText)
{
    return pszText == nullptr ? CString() : CString(platform::ToWide(pszText, kAnsiCodePage));
}

// The process id keeps processes apart and the counter keeps calls within one process apart: in
// process 1234 the first call gives ".pk1234.1.part".
std::string UniqueSuffix()
{
    static std::atomic<unsigned> s_next{0};
    return ".pk" + std::to_string(::getpid()) + "." + std::to_string(s_next.fetch_add(1) + 1) + ".part";
}

// Owns an open libzip handle. Unless Close succeeds, the changes are discarded, so an early return
// writes no archive. Get() is null when opening failed and must be checked before anything else is
// called.
class Archive {
  public:
    explicit Archive(const std::string& path, int flags)
    {
        int error = 0;
        m_zip = zip_open(path.c_str(), flags, &error);
    }
    ~Archive()
    {
        if (m_zip != nullptr)
            zip_discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    zip_t* Get() const { return m_zip; }
    // Writes the archive; afterwards nothing is left to discard.
    bool Close()
    {
        zip_t* zip = m_zip;
        // Cleared before closing so that the destructor cannot release the handle a second time.
        m_zip = nullptr;
        if (zip_close(zip) == 0)
            return true;
        // A failed zip_close leaves the handle open, so it still has to be freed here.
        zip_discard(zip);
        return false;
    }

  private:
    zip_t* m_zip = nullptr;
};

// True for anything that Unix attributes mark as other than a regular file, folders and devices
// included, and also when the attributes cannot be read.
bool IsLink(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return true;
    if (system != kUnixSystem)
        return false;
    // The file mode sits in the upper 16 bits: 0xA1FF0000 gives 0120777, a symbolic link, while
    // 0x81A40000 gives 0100644, a regular file. A mode without type bits is accepted.
    const unsigned mode = attributes >> 16;
    return (mode & S_IFMT) != 0 && (mode & S_IFMT) != S_IFREG;
}

// Appends one record per entry in archive order, so a position in entries or sizes is also the
// libzip index. On failure the vectors may be partly filled, and the caller must not use them.
bool ReadEntries(zip_t* zip, std::vector<PackletEntry>& entries, std::vector<zip_uint64_t>* sizes)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0)
        return false;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0)
            return false;
        const std::string name = stat.name;
        PackletEntry entry;
        entry.strName = CString(platform::Utf8ToWide(name));
        entry.nSize = stat.size;
        // A trailing slash marks a folder entry.
        entry.bRegular = !name.empty() && name.back() != '/' && !IsLink(zip, static_cast<zip_uint64_t>(i));
        entries.push_back(entry);
        if (sizes != nullptr)
            sizes->push_back(stat.size);
    }
    return true;
}

// A plain file name: no folder, no way up, no root, no drive.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// One entry into a file, all of it: a short read or a failed CRC is a failure.
bool ExtractEntry(zip_t* zip, zip_uint64_t index, zip_uint64_t size, const fs::path& target)
{
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (file == nullptr)
        return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::vector<char> block(64 * 1024);
    zip_uint64_t total = 0;
    bool ok = static_cast<bool>(out);
    while (ok) {
        const zip_int64_t read = zip_fread(file, block.data(), block.size());
        // libzip reports a CRC mismatch as a read error too, once the data has run to its end.
        if (read < 0) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        total += static_cast<zip_uint64_t>(read);
        out.write(block.data(), read);
        ok = static_cast<bool>(out);
    }
    zip_fclose(file);
    // Closing flushes the last buffered bytes, so the stream is tested only afterwards; a full
    // disk may not show until then.
    out.close();
    return ok && !out.fail() && total == size;
}

} // namespace

int PackletCompress(const char* pszSourceFile, const char* pszZipPath)
{
    return PackletCompress(FromAnsi(pszSourceFile), FromAnsi(pszZipPath));
}

int PackletCompress(const CString& strSourceFile, const CString& strZipPath)
{
    if (strSourceFile.IsEmpty() || strZipPath.IsEmpty())
        return 0;
    const fs::path source = platform::NativePath(strSourceFile);
    const fs::path zipPath = platform::NativePath(strZipPath);
    std::error_code error;
    if (!fs::is_regular_file(source, error))
        return 0;
    // Only the file name is stored, without its folders.
    const std::string entryName = source.filename().string();
    // Being in the same folder as the final archive keeps the rename within one file system.
    const fs::path temporary = zipPath.string() + UniqueSuffix();
    bool ok = false;
    {
        Archive archive(temporary.string(), ZIP_CREATE | ZIP_TRUNCATE);
        if (archive.Get() != nullptr) {
            // Start 0 and length -1 mean the whole file. Its contents are read only when the
            // archive is closed, so the source must still be there at that point.
            zip_source_t* data = zip_source_file(archive.Get(), source.c_str(), 0, -1);
            if (data != nullptr) {
                // On success the archive takes over the source; on failure it still belongs to
                // this code and must be freed.
                if (zip_file_add(archive.Get(), entryName.c_str(), data, ZIP_FL_ENC_UTF_8) < 0)
                    zip_source_free(data);
                else
                    ok = archive.Close();
            }
        }
    }
    // The block above has ended, so the archive is closed or discarded before its temporary file
    // is renamed or removed.
    if (ok) {
        fs::rename(temporary, zipPath, error);
        ok = !error;
    }
    if (!ok)
        fs::remove(temporary, error);
    return ok ? 1 : 0;
}

int PackletExtract(const char* pszZipPath, const char* pszDestFolder)
{
    return PackletExtract(FromAnsi(pszZipPath), FromAnsi(pszDestFolder));
}

int PackletExtract(const CString& strZipPath, const CString& strDestFolder)
{
    if (strZipPath.IsEmpty() || strDestFolder.IsEmpty())
        return 0;
    const fs::path folder = platform::NativePath(strDestFolder);
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return 0;
    // ZIP_CHECKCONS makes opening fail when the archive's directory and its entries disagree.
    Archive archive(platform::NativePath(strZipPath), ZIP_RDONLY | ZIP_CHECKCONS);
    if (archive.Get() == nullptr)
        return 0;
    std::vector<PackletEntry> entries;
    std::vector<zip_uint64_t> sizes;
    if (!ReadEntries(archive.Get(), entries, &sizes) || entries.empty())
        return 0;
    std::set<std::string> names;
    for (const PackletEntry& entry : entries) {
        const std::string name = platform::WideToUtf8(entry.strName.str());
        // One unsuitable entry refuses the whole archive before a file is written: "docs/a.txt"
        // fails for its slash, and a second "a.txt" fails because both would land on the same
        // target.
        if (!entry.bRegular || !IsPlainName(name) || !names.insert(name).second)
            return 0;
    }
    std::vector<std::pair<fs::path, fs::path>> written;  // temporary, target
    bool ok = true;
    for (size_t i = 0; i < entries.size() && ok; ++i) {
        const fs::path target = folder / platform::WideToUtf8(entries[i].strName.str());
        const fs::path temporary = target.string() + UniqueSuffix();
        // Recorded before extraction, so that a half-written file is also found by the clean-up
        // below.
        written.emplace_back(temporary, target);
        ok = ExtractEntry(archive.Get(), i, sizes[i], temporary);
    }
    for (auto& [temporary, target] : written) {
        if (ok) {
            // Starts only when every entry has been extracted; after a failed rename the remaining
            // ones are skipped.
            fs::rename(temporary, target, error);
            ok = !error;
        }
    }
    for (auto& [temporary, target] : written)
        fs::remove(temporary, error);
    return ok ? 1 : 0;
}

// Unlike extraction, this accepts folders and links and shows them with bRegular false. An archive
// without entries gives TRUE and an empty list; a failure clears whatever was gathered.
BOOL PackletListEntries(const CString& strZipPath, std::vector<PackletEntry>& entries)
{
    entries.clear();
    Archive archive(platform::NativePath(strZipPath), ZIP_RDONLY | ZIP_CHECKCONS);
    if (archive.Get() == nullptr)
        return FALSE;
    if (!ReadEntries(archive.Get(), entries, nullptr)) {
        entries.clear();
        return FALSE;
    }
    return TRUE;
}
