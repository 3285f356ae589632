// Internal: a mutex name made visible to the user's other processes.
//
// Every process that has the name open holds a shared flock on one file per name
// in a private per-user folder; an exclusive attempt, made under a guard lock,
// tells whether anyone else has it open. The kernel drops the locks when a
// process ends, so a crashed copy never leaves the name taken.
#pragma once

#include <memory>
#include <string>

namespace platform::detail {

class NameLockFile {
public:
    ~NameLockFile();
    NameLockFile(const NameLockFile&) = delete;
    NameLockFile& operator=(const NameLockFile&) = delete;

    // Joins the name. `heldElsewhere` tells whether another process had it open.
    // With mustExist, joining fails (nullptr) when no other process has it.
    // nullptr also when the folder or file cannot be used.
    static std::unique_ptr<NameLockFile> Join(const std::u16string& name, bool mustExist, bool& heldElsewhere);

    // The file name for a mutex name: letters, digits, '_' and '-' stay, every
    // other UTF-16 unit becomes "%XXXX"; overlong names are cut and get a hash.
    static std::string FileNameFor(const std::u16string& name);
    // The private folder of the lock files ("" when none can be used).
    static const std::string& Folder();

private:
    explicit NameLockFile(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace platform::detail
