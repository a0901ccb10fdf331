/*
 * Appends a line to a file, first renaming the file away once it has reached its size limit.
 */
#include "engine/base/LineFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace ec {

void LineFile::Append(const std::string& path, const std::string& line, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Tested before writing, so the last line can carry a file past maxBytes; a missing file sets
    // the error and skips the rename.
    if (!error && size >= maxBytes) {
        std::filesystem::rename(path, path + ".1", error);
        if (error) throw std::runtime_error("cannot move " + path + " to " + path + ".1: " + error.message());
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) throw std::runtime_error("cannot append to " + path);
}

}  // namespace ec
