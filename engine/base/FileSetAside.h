#pragma once

#include <string>

namespace ec {

// Moves a stored file that cannot be used out of the way before anything is saved over it, so
// that what it held can still be recovered by hand. The newest copies are kept beside the file:
// "<file>.bad", then "<file>.bad.1", "<file>.bad.2", ... (oldest last).
class FileSetAside {
public:
    // Copies of one file kept, the newest included.
    static constexpr int kKeptCopies = 3;

    // Renames `path` to "<path>.bad" after shifting the older copies one place on; the copy that
    // falls past `keptCopies` is removed. Returns the new path. Throws std::runtime_error when
    // there is no file at `path` or a copy cannot be moved; `path` then stays where it was and no
    // kept copy is overwritten.
    static std::string SetAside(const std::string& path, int keptCopies = kKeptCopies);
};

}  // namespace ec
