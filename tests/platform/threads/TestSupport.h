// A scratch folder per test, and small helpers shared by the tests of this room.
#pragma once

#include <platform/Sync.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "oxa-threads-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name = {}) const { return name.empty() ? m_path : m_path + "/" + name; }

    void Write(const std::string& name, const std::string& bytes, bool executable = false) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        if (executable)
            ::chmod(Path(name).c_str(), 0755);
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

private:
    std::string m_path;
};

// Waits (bounded, so a broken build fails instead of hanging) until `done` holds.
template <typename Predicate>
bool EventuallyTrue(Predicate done)
{
    for (int i = 0; i < 2000; ++i) {
        if (done())
            return true;
        Sleep(5);
    }
    return done();
}

// A bound for waits that should end at once; reaching it means a hang.
inline constexpr DWORD kHangMs = 20000;

#include <platform/GuiThread.h>

#include <functional>
#include <thread>

// Runs `body` on a thread of its own that is the GUI thread while it runs.
inline void RunOnGuiThread(const std::function<void()>& body)
{
    std::thread gui([&] {
        platform::SetGuiThread();
        body();
    });
    gui.join();
}
