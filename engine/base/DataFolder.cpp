/*
 * Works out the data folder anew on each request from a mutex-guarded override and application
 * name, falling back to the environment. Path and MakeFolder go through Root, which picks the
 * location and creates it, so merely asking for a path already touches the disk. DefaultRoot only
 * computes a string and ignores any override. The mutex is not held during file system work.
 */
#include "engine/base/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "engine/base/SafeRelativePath.h"

namespace ec {
namespace {

struct DataFolderState {
    std::mutex mutex;
    std::string overrideRoot;
    std::string appFolder;
};

// Built on the first call, so static initialisers elsewhere can use it before main.
DataFolderState& State() {
    static DataFolderState state;
    return state;
}

// XDG only honours absolute values; a relative one is to be ignored.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return "";
    return value;
}

void CreateFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Checked apart from the error code, so that returning normally means a folder really stands
    // at the path.
    if (error || !std::filesystem::is_directory(path))
        throw std::runtime_error("cannot create data folder \"" + path + "\"" +
                                 (error ? ": " + error.message() : std::string()));
}

}  // namespace

void DataFolder::SetRoot(const std::string& directory) {
    std::lock_guard<std::mutex> lock(State().mutex);
    // Trailing slashes go one by one: "/data//" becomes "/data", while "/" keeps its only
    // character.
    std::string root = directory;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    State().overrideRoot = root;
}

void DataFolder::SetAppFolder(const std::string& name) {
    if (!name.empty()) SafeRelativePath::Check(name, "application folder name");
    std::lock_guard<std::mutex> lock(State().mutex);
    State().appFolder = name;
}

std::string DataFolder::DefaultRoot() {
    std::string appFolder;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        appFolder = State().appFolder;
    }
    if (appFolder.empty())
        throw std::runtime_error("no data folder: the application names no folder of its own");
    const std::string xdg = AbsoluteVariable("XDG_DATA_HOME");
    if (!xdg.empty()) return (std::filesystem::path(xdg) / appFolder).string();
    const std::string home = AbsoluteVariable("HOME");
    if (!home.empty()) return (std::filesystem::path(home) / ".local" / "share" / appFolder).string();
    throw std::runtime_error("no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
}

std::string DataFolder::Root() {
    std::string root;
    {
        // The lock ends with this block because DefaultRoot locks the same non-recursive mutex;
        // holding it across that call would deadlock.
        std::lock_guard<std::mutex> lock(State().mutex);
        root = State().overrideRoot;
    }
    if (root.empty()) root = DefaultRoot();
    CreateFolders(root);
    return root;
}

std::string DataFolder::Path(const std::string& relative) {
    SafeRelativePath::Check(relative, "data path");
    return (std::filesystem::path(Root()) / relative).string();
}

std::string DataFolder::MakeFolder(const std::string& relative) {
    std::string path = Path(relative);
    CreateFolders(path);
    return path;
}

}  // namespace ec
