// A scratch folder per test, file helpers and readable texts in failures.
#pragma once

#include <platform/CString.h>
#include <platform/Paths.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include <stdlib.h>

// Google Test calls this to print a CString in a failed comparison. The quotes make empty texts
// and trailing blanks visible.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << platform::WideToUtf8(text.str()) << '"'; }

namespace oxa::test {

// Owns one uniquely named folder under the system's temporary folder and deletes it with all its
// contents on destruction.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // then holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "oxa-framework-XXXXXX").string();
        m_native = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder()
    {
        // The overload with an error code doesn't throw on a failed delete, which in a destructor
        // would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(m_native, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // An empty name gives the folder itself, without a trailing slash.
    std::string Native(const std::string& name = {}) const { return name.empty() ? m_native : m_native + "/" + name; }
    // The program's path form, with backslashes.
    CString Path(const std::string& name = {}) const { return platform::FromNativePath(Native(name)); }

    // Writes the bytes, making the folders on the way.
    void Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = Native(name);
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete when
        // Write returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void MakeFolder(const std::string& name) const { std::filesystem::create_directories(Native(name)); }
    std::string Read(const std::string& name) const
    {
        std::ifstream file(Native(name), std::ios::binary);
        // A file that can't be opened reads as an empty string, the same as an empty file.
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::string m_native;
};

inline std::string ReadNativeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace oxa::test
