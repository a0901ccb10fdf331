#pragma once

#include <string>

namespace ec {

// Guards paths that come from content or callers against escaping their folder: a safe path is
// relative, uses '/' only, and has no empty, "." or ".." segment.
class SafeRelativePath {
public:
    static bool IsSafe(const std::string& path);
    // Throws std::runtime_error naming `what` and the path when it is not safe.
    static void Check(const std::string& path, const std::string& what);
};

}  // namespace ec
