#pragma once

#include <stdexcept>
#include <string>

namespace ec {

// A content value that does not fit its field. The message is relative to the field: "expected a
// number", or "[2]: expected a number" for an element of a list; the reader puts the file and the
// JSON place in front.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& message) : std::runtime_error(message) {}

    // "<place>: <message>" or "<place>[i]: ..." for list elements.
    std::string At(const std::string& place) const {
        const std::string message = what();
        return message.front() == '[' ? place + message : place + ": " + message;
    }
};

}  // namespace ec
