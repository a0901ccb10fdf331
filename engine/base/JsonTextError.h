#pragma once

#include <stdexcept>
#include <string>

namespace ec {

// Text that JsonText::Parse refused: not JSON, too large or nested too deep. The message says
// what is wrong but not where the text came from; callers prefix their file or reply name.
class JsonTextError : public std::runtime_error {
public:
    explicit JsonTextError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ec
