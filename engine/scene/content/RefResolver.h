#pragma once

#include <string>

namespace ec {

class GameObject;

// Finds the object a content file names by its "id" (references are resolved after the whole
// file is built, so they may point forwards).
class RefResolver {
public:
    // Null when the file has no object with that id.
    virtual GameObject* FindById(const std::string& id) const = 0;

protected:
    ~RefResolver() = default;
};

}  // namespace ec
