#pragma once

#include <string>

namespace ec {

// Keeps a second copy of the program off a data folder that one copy is using: two copies would
// save over each other's progress. Held through an operating-system lock on a file in the folder,
// which ends with the process however it ends, so a copy that was killed leaves no stale lock.
// Where the platform has no such lock (the browser), or the folder's file system refuses one,
// nothing is locked.
class DataFolderLock {
public:
    // Takes the lock of `folder`, which must exist, through the file `fileName` in it. Throws
    // std::runtime_error, with a message for the player, when another process holds it.
    DataFolderLock(const std::string& folder, const std::string& fileName);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace ec
