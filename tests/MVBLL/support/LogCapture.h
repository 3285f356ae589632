// The library's log lines of a test: while one lives, CSuperLog writes to a fresh
// folder of its own; the lines are read back without their time and level.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace oxa::test {

class LogCapture {
  public:
    LogCapture();
    // The log goes back where it went before: the enclosing capture's folder, or the default.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts of the lines written so far (since the last Forget), in order.
    std::vector<std::string> Lines() const;
    // The same lines, each ended by "\n": for searching and for failure messages.
    std::string All() const;
    // Drops the lines so far; Lines() then answers only the later ones.
    void Forget();

  private:
    std::filesystem::path m_dir;
    LogCapture* m_outer;
};

} // namespace oxa::test
