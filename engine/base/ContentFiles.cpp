/*
 * Joins content keys to one process-wide root and reads or tests the file there. ReadText and
 * Exists both get their path from PathOf, which takes a copy of the root under the mutex.
 */
#include "engine/base/ContentFiles.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/SafeRelativePath.h"

namespace ec {
namespace {

std::mutex& RootMutex() {
    // Created on first use, so static initialisers elsewhere can call in.
    static std::mutex mutex;
    return mutex;
}

std::string& RootValue() {
    static std::string root = "content";
    return root;
}

}  // namespace

void ContentFiles::SetRoot(const std::string& directory) {
    std::lock_guard<std::mutex> lock(RootMutex());
    RootValue() = directory;
}

std::string ContentFiles::Root() {
    std::lock_guard<std::mutex> lock(RootMutex());
    return RootValue();
}

std::string ContentFiles::PathOf(const std::string& key) {
    // Joining an absolute path would discard the root, so the check comes first.
    SafeRelativePath::Check(key, "content key");
    return (std::filesystem::path(Root()) / key).string();
}

std::string ContentFiles::ReadText(const std::string& key) {
    std::optional<std::string> text = Files::ReadText(PathOf(key));
    if (!text) throw std::runtime_error("content file \"" + key + "\" is missing or unreadable");
    return *text;
}

bool ContentFiles::Exists(const std::string& key) {
    std::error_code error;
    // With an error code, a failed lookup gives false instead of throwing.
    return std::filesystem::is_regular_file(PathOf(key), error);
}

}  // namespace ec
