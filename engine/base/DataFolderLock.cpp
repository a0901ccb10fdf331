/*
 * Ties an exclusive flock to the object's lifetime: the constructor opens the file and tries the
 * lock without waiting, and the destructor releases it by closing the descriptor. A descriptor of
 * -1 means nothing is held.
 */
#include "engine/base/DataFolderLock.h"

#include <stdexcept>

#if !defined(__EMSCRIPTEN__) && (defined(__unix__) || defined(__APPLE__))
#define EC_HAS_FILE_LOCKS 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace ec {

DataFolderLock::DataFolderLock(const std::string& folder, const std::string& fileName) {
#ifdef EC_HAS_FILE_LOCKS
    const std::string path = folder + "/" + fileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder where the file cannot be made fails later, at its first save, with its own message.
    if (fd_ < 0) return;
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    // Saved before close, which may overwrite errno; only a lock held elsewhere throws, other
    // refusals leave the object without one.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
    if (held)
        throw std::runtime_error("another copy of the game is running with the data folder \"" + folder +
                                 "\"; close it first, or give this one another --data-dir");
#else
    (void)folder;
    (void)fileName;
#endif
}

DataFolderLock::~DataFolderLock() {
#ifdef EC_HAS_FILE_LOCKS
    if (fd_ >= 0) ::close(fd_);
#endif
}

}  // namespace ec
