#pragma once

#include <cstdint>
#include <string>

namespace ec {

// A text file that grows one line at a time and stays bounded: once it holds `maxBytes` or more,
// it becomes "<path>.1" (replacing the older one) and a new file starts.
class LineFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{1} << 20;

    // Appends `line` and a line feed, flushed; throws std::runtime_error naming the file when it
    // cannot.
    static void Append(const std::string& path, const std::string& line,
                       std::uintmax_t maxBytes = kDefaultMaxBytes);
};

}  // namespace ec
