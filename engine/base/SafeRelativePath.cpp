/*
 * Decides by text alone, without touching the disk, whether a path stays inside its folder. IsSafe
 * refuses absolute forms and odd characters, then tests each part between slashes; Check turns a
 * refusal into an exception.
 */
#include "engine/base/SafeRelativePath.h"

#include <stdexcept>

namespace ec {

bool SafeRelativePath::IsSafe(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter is absolute elsewhere
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the second pass
    // starts at 2 and finds an empty part. For "a/b" start ends at 4 and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

void SafeRelativePath::Check(const std::string& path, const std::string& what) {
    if (!IsSafe(path))
        throw std::runtime_error("unsafe " + what + " \"" + path +
                                 "\": it must be relative, use '/', and have no '.' or '..' part");
}

}  // namespace ec
