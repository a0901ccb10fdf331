#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ec {

class Component;
class RefResolver;
class RefRemap;

// Type-erased access to one registered field of a component type (made by TypeBuilder::Field).
class FieldAccess {
public:
    virtual ~FieldAccess() = default;

    // Checks a content value without a component; throws FieldError. Appends the ids that
    // reference values name, so that the reader can check they exist in the file.
    virtual void Check(const nlohmann::json& value, std::vector<std::string>& ids) const = 0;
    // Sets the field from a checked value. Throws FieldError when a referenced object lacks the
    // component type the field needs.
    virtual void Read(Component& target, const nlohmann::json& value, const RefResolver& ids) const = 0;
    virtual void Copy(const Component& from, Component& to) const = 0;
    // Re-points references that lead into a copied tree; other fields are left alone.
    virtual void Repoint(Component& target, const RefRemap& remap) const = 0;
    // The member itself, for code that knows its C++ type from the field's kind (UI node linking).
    virtual void* Address(Component& target) const = 0;
};

}  // namespace ec
