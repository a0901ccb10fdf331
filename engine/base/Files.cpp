/*
 * Reads whole files, and replaces them so that a reader finds the old text or the new but no
 * mixture. WriteAtomic writes and flushes a temporary file, then renames it over the target. The
 * flush must come first, or a crash could leave the new name on incomplete data.
 */
#include "engine/base/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace ec {
namespace {

// Takes the error number as an argument because clean-up calls made before this can change errno.
std::runtime_error WriteError(const std::string& what, const std::string& path, int error) {
    return std::runtime_error("cannot " + what + " \"" + path + "\": " + std::strerror(error));
}

// Writes all of `text` to `fd`, retrying short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes were written, the next round starts at byte 4.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    // A bare name such as "save.txt" has no parent, and the current folder must be opened by some
    // name.
    return parent.empty() ? "." : parent;
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::error_code error;
    // Opening a folder as a stream can succeed, so anything but a regular file is turned away
    // here.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets a failure flag on text, not on in, and so comes back as an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<std::string> Files::ReadIfPresent(const std::string& path) {
    std::error_code error;
    const bool present = std::filesystem::exists(path, error);
    // Being unable to tell is an error, so callers can take nullopt to mean the file is absent.
    if (error) throw std::runtime_error("cannot check \"" + path + "\": " + error.message());
    if (!present) return std::nullopt;
    std::optional<std::string> text = ReadText(path);
    if (!text) throw std::runtime_error("cannot read \"" + path + "\"");
    return text;
}

// Sits in the target's folder, which keeps the rename within one directory.
std::string Files::TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

std::string Files::WriteTemporary(const std::string& path, const std::string& text) {
    const std::string temporary = TemporaryPathFor(path);
    // O_TRUNC clears what an interrupted earlier write may have left.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw WriteError("create", temporary, errno);
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    const bool closed = ::close(fd) == 0;
    // The first failure is the one reported; the error from close counts only when writing and
    // flushing succeeded.
    if (written && !closed) error = errno;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        throw WriteError("write", temporary, error);
    }
    return temporary;
}

void Files::CommitTemporary(const std::string& temporaryPath, const std::string& path) {
    // rename replaces an existing target in one step.
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporaryPath.c_str());
        throw WriteError("replace", path, error);
    }
    // The rename is durable only once the folder entry itself reaches the disk.
    const std::string folder = FolderOf(path);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on a throw means the new text is already in place but may not survive a power
    // loss.
    if (fd < 0) throw WriteError("open folder", folder, errno);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced) throw WriteError("flush folder", folder, error);
}

void Files::WriteAtomic(const std::string& path, const std::string& text) {
    CommitTemporary(WriteTemporary(path, text), path);
}

}  // namespace ec
