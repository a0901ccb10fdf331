#include "engine/base/Files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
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

constexpr const char* kTemporaryMark = ".tmp-";
// A save takes milliseconds; a temporary this old was left by a writer that died.
constexpr std::chrono::minutes kLeftoverAge{10};

std::string TemporaryPrefix(const std::string& path) {
    return std::filesystem::path(path).filename().string() + kTemporaryMark;
}

// Removes the temporaries of `path` that interrupted saves left behind; a temporary another
// writer is still filling is young, and stays.
void RemoveLeftovers(const std::string& path) {
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const std::string& temporary : Files::TemporariesOf(path)) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(temporary, error);
        if (!error && now - written > kLeftoverAge) std::filesystem::remove(temporary, error);
    }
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

std::string Files::TemporaryPathFor(const std::string& path) {
    // The process and a count make the name unique, so two writers never share a temporary.
    static std::atomic<unsigned long> written{0};
    return path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(++written);
}

std::vector<std::string> Files::TemporariesOf(const std::string& path) {
    std::vector<std::string> found;
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    for (std::filesystem::directory_iterator it(FolderOf(path), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) found.push_back(it->path().string());
    }
    return found;
}

std::string Files::WriteTemporary(const std::string& path, const std::string& text) {
    std::string temporary = TemporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Errors name the file asked for: the temporary is this function's own business.
    if (fd < 0) throw WriteError("create", path, errno);
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) error = errno;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        throw WriteError("write", path, error);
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
    RemoveLeftovers(path);
}

}  // namespace ec
