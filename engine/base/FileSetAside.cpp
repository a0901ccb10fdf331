#include "engine/base/FileSetAside.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ec {
namespace {

// Renames `from` over `to` when `from` exists; throws naming both when it cannot.
void MoveIfPresent(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) return;
    std::filesystem::rename(from, to, error);
    if (error) throw std::runtime_error("cannot move " + from + " to " + to + ": " + error.message());
}

// Where the copy `age` lives (0 = the newest, "<path>.bad").
std::string CopyPath(const std::string& path, int age) {
    return age == 0 ? path + ".bad" : path + ".bad." + std::to_string(age);
}

}  // namespace

std::string FileSetAside::SetAside(const std::string& path, int keptCopies) {
    if (keptCopies < 1) keptCopies = 1;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        throw std::runtime_error("cannot set " + path + " aside: there is no such file");
    }
    // Oldest first, so that every rename lands on a free name.
    std::error_code ignored;
    std::filesystem::remove_all(CopyPath(path, keptCopies - 1), ignored);
    for (int age = keptCopies - 2; age >= 0; --age)
        MoveIfPresent(CopyPath(path, age), CopyPath(path, age + 1));
    std::string newest = CopyPath(path, 0);
    MoveIfPresent(path, newest);
    return newest;
}

}  // namespace ec
