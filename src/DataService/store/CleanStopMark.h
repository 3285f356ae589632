#pragma once
// The mark of a clean stop: a file in the home folder written after the last
// checkpoint of a clean stop, naming the store file as it was left (size, time,
// inode). A start that finds no mark, a mark of another file or a log with pages
// in it follows a kill or a crash, and the store is checked before it is served.
#include <string>

namespace msbd {

class CleanStopMark {
public:
    CleanStopMark(std::string markPath, std::string storePath);

    // True when the mark names the store file as it is now and no log is left beside it.
    bool Matches() const;
    // Written once the store is closed after its final checkpoint; synced.
    bool Write(std::string* error) const;
    // Removed once the store is open, before anything can write to it; synced.
    bool Remove(std::string* error) const;

private:
    std::string Identity() const;  // "" when the store file cannot be read

    std::string m_markPath;
    std::string m_storePath;
};

}  // namespace msbd
