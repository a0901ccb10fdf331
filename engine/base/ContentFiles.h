#pragma once

#include <string>

namespace ec {

// Read-only access to the game's content by key, e.g. "Assets/MyGame/Scenes/Level1.scene",
// resolved under one content root. Keys may come from content files, so every key is checked with
// SafeRelativePath before it touches the disk. Safe to call from any thread.
class ContentFiles {
public:
    static void SetRoot(const std::string& directory);
    static std::string Root();

    // The file's text; throws std::runtime_error naming the key when it is unsafe, missing or unreadable.
    static std::string ReadText(const std::string& key);
    // False for missing files; throws for unsafe keys.
    static bool Exists(const std::string& key);
    // Where the key lives on disk; throws for unsafe keys.
    static std::string PathOf(const std::string& key);
};

}  // namespace ec
