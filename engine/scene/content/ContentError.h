#pragma once

#include <stdexcept>
#include <string>

namespace ec {

// A scene or template file that cannot be used. The message starts with the file and the JSON
// place: "Level1.scene: objects[3].components[1].maxSpeed: expected a number".
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ec
