/*
 * Ties a uniquely named folder on disk to the lifetime of one object: the constructor creates it
 * and the destructor deletes it.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace game::test {

// A new empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ec-game-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated
        // copy of the pattern.
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = buffer.data();
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports a failure without throwing; an exception leaving the
        // destructor would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

}  // namespace game::test
