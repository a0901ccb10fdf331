#pragma once

#include <string>

namespace ec {

// Text and integer values by key, kept in "preferences.json" in the data folder. Changes stay in
// memory until Save, which replaces the file atomically (the engine saves at focus loss and at
// shutdown). A file that cannot be read as preferences is logged once, set aside as
// "preferences.json.bad" (FileSetAside keeps the newest few) and treated as empty. Safe from any
// thread.
class Preferences {
public:
    // Text of the key, or `fallback` when it is absent or holds an integer.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    // Integer of the key, or `fallback` when it is absent or holds a text.
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Writes the file when anything changed since the last Load or Save; throws when it cannot.
    static void Save();
    // Reads the file of the current data folder, dropping unsaved changes. Runs by itself on first
    // use; call it again after the data folder changes.
    static void Load();

    static constexpr const char* kFileName = "preferences.json";
};

}  // namespace ec
