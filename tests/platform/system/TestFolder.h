// A scratch folder per test, and a guard that puts the current folder back.
#pragma once

#include <platform/CString.h>
#include <platform/Paths.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <stdlib.h>
#include <unistd.h>

// Failing checks show texts as text.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << platform::WideToUtf8(text.str()) << '"'; }

// Owns one folder on disk from construction to destruction. Names passed to its methods are
// relative and use "/".
class TestFolder {
public:
    TestFolder()
    {
        // mkdtemp replaces the six X characters inside this string, so pattern holds the real name
        // afterwards. If it fails, the path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "oxa-system-XXXXXX").string();
        m_native = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TestFolder()
    {
        // With an error code these calls don't report file system errors by throwing, which would
        // end the program from inside a destructor.
        std::error_code ignored;
        // Gives the owner full rights on the top folder again, so it can be emptied even if a test
        // took them away.
        std::filesystem::permissions(m_native, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_native, ignored);
    }
    // A copy would delete the same folder a second time, possibly while the other is still in use.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The native path of a name in the folder ("a/b.txt").
    std::string Native(const std::string& name = {}) const { return name.empty() ? m_native : m_native + "/" + name; }
    // The same in the system's Windows form, with backslashes.
    CString Path(const std::string& name = {}) const { return platform::FromNativePath(Native(name)); }

    // Makes missing parent folders and replaces an existing file. Binary mode keeps "\r\n" and
    // other bytes exactly as given.
    void Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path(Native(name));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void MakeFolder(const std::string& name) const { std::filesystem::create_directories(Native(name)); }
    // Returns the raw bytes. A file that can't be opened gives an empty string, so use Exists to
    // tell missing from empty.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Looks at the entry itself without following links, so a link whose target is gone still
    // counts as existing.
    bool Exists(const std::string& name) const { return std::filesystem::exists(std::filesystem::symlink_status(Native(name))); }

private:
    std::string m_native;
};

// Declare it after the TestFolder it is used with, so that it ends first and the process leaves
// the folder before the deletion.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : m_saved(std::filesystem::current_path()) {}
    ~CurrentFolderGuard()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_saved, ignored);
    }

private:
    std::filesystem::path m_saved;
};

// Sets an environment variable for one test.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const std::string& value) : m_name(name)
    {
        // The old value is copied before setenv, which may invalidate the pointer. The flag makes
        // a variable that was unset end up unset again, not empty.
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentGuard()
    {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};
