#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ec {

// Whole-file reads and crash-safe writes.
class Files {
public:
    // The file's bytes, or nothing when it is missing or cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);

    // The file's bytes, or nothing when there is no file at `path`. Throws std::runtime_error when
    // something is there but cannot be read (a folder, no permission), so only a missing file is
    // taken for a first run.
    static std::optional<std::string> ReadIfPresent(const std::string& path);

    // Replaces the file so that a reader sees either the old or the new text, even after a crash:
    // WriteTemporary, then CommitTemporary. Throws on failure; the old file stays as it was.
    // Then removes the temporaries of `path` that interrupted saves left (ten minutes old or more).
    static void WriteAtomic(const std::string& path, const std::string& text);

    // First half of WriteAtomic: writes and flushes a temporary file of its own next to `path` and
    // returns its path. Called alone it is what an interrupted save leaves behind.
    static std::string WriteTemporary(const std::string& path, const std::string& text);

    // Second half of WriteAtomic: renames the temporary over `path` and flushes the folder.
    static void CommitTemporary(const std::string& temporaryPath, const std::string& path);

    // A new temporary name next to `path`, "<file>.tmp-<process>-<count>": unique per call, so
    // that two writers of one file (two programs, two threads) never write into each other's.
    static std::string TemporaryPathFor(const std::string& path);
    // The temporaries of `path` in its folder now (left by interrupted saves, or being written).
    static std::vector<std::string> TemporariesOf(const std::string& path);
};

}  // namespace ec
