// Cross-process mutex names through flock on files in a private per-user folder.
#include "NameLockFile.h"

#include <platform/Paths.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {
namespace {

// Maps a mutex name to a file and uses flock to find out whether the name is already open. Join
// takes the guard file's exclusive lock, tries the name's file exclusively without blocking, and
// ends with a shared lock on it. The returned object keeps that lock until its destructor closes
// the descriptor.
int OpenLockFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

int Flock(int fd, int operation)
{
    int rc;
    do
        rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Serialises the look-and-join of every name across the user's processes.
class GuardLock {
public:
    GuardLock() : m_fd(Folder().empty() ? -1 : OpenLockFile(Folder() + "/.guard"))
    {
        if (m_fd >= 0 && Flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~GuardLock()
    {
        // Closing the descriptor gives up the guard, which lets the next Join proceed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Held() const { return m_fd >= 0; }

private:
    static const std::string& Folder() { return NameLockFile::Folder(); }
    int m_fd;
};

} // namespace

NameLockFile::~NameLockFile() { ::close(m_fd); }

const std::string& NameLockFile::Folder()
{
    static const std::string folder = platform::PrivateRuntimeFolder("oxa-names");
    return folder;
}

std::string NameLockFile::FileNameFor(const std::u16string& name)
{
    std::string encoded;
    for (char16_t c : name) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
            c == u'-') {
            encoded += static_cast<char>(c);
        } else {
            char hex[8];
            // '%' is itself escaped, so an encoded unit cannot be confused with literal text:
            // "A/B" becomes "A%002FB", and "%" becomes "%0025".
            std::snprintf(hex, sizeof hex, "%%%04X", static_cast<unsigned>(c));
            encoded += hex;
        }
    }
    constexpr std::size_t kMax = 200;
    if (encoded.size() > kMax) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the UTF-16 units
        for (char16_t c : name) {
            hash ^= static_cast<std::uint64_t>(c);
            hash *= 1099511628211ull;
        }
        char tail[24];
        std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(hash));
        // Keeps 183 characters and adds '~' with 16 hex digits, 200 in all. The hash covers the
        // whole name, so long names that differ only past the cut still get different hashes in
        // practice.
        encoded = encoded.substr(0, kMax - 17) + tail;
    }
    return encoded + ".lock";
}

std::unique_ptr<NameLockFile> NameLockFile::Join(const std::u16string& name, bool mustExist, bool& heldElsewhere)
{
    heldElsewhere = false;
    GuardLock guard;
    if (!guard.Held())
        return nullptr;
    const int fd = OpenLockFile(Folder() + "/" + FileNameFor(name));
    if (fd < 0)
        return nullptr;
    // No one else can take the exclusive lock meanwhile: they all need the guard.
    if (Flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means that somebody holds the lock; other errors make the join fail.
        heldElsewhere = errno == EWOULDBLOCK;
        if (!heldElsewhere) {
            ::close(fd);
            return nullptr;
        }
    } else if (mustExist) {
        ::close(fd);
        return nullptr;
    }
    // Turns our exclusive lock into a shared one, or joins the existing holders. The guard stays
    // held until return, which covers the moment flock may need between the two modes.
    if (Flock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<NameLockFile>(new NameLockFile(fd));
}

} // namespace platform::detail
