#pragma once

#include <string>

namespace ec {

// The per-user data folder (progress, preferences, log): `--data-dir` when given, else
// $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, NAME being the application's folder name
// (SetAppFolder). Platforms with their own rule (phones, the browser) set it once at start-up with
// SetRoot. Created on first use. Safe from any thread.
class DataFolder {
public:
    // Overrides the folder; an empty path goes back to the default.
    static void SetRoot(const std::string& directory);
    // The name of the default folder in the platform's place for per-user data; empty: none.
    static void SetAppFolder(const std::string& name);
    // The folder, without a trailing separator; creates it when missing. Throws when it cannot.
    static std::string Root();
    // Where `relative` lives in the folder; throws for paths that are not SafeRelativePath-safe.
    static std::string Path(const std::string& relative);
    // As Path, and creates that sub-folder (and its parents) when missing.
    static std::string MakeFolder(const std::string& relative);
    // The default location from the environment; throws when no application folder name is set or
    // neither XDG_DATA_HOME nor HOME is usable.
    static std::string DefaultRoot();
};

}  // namespace ec
