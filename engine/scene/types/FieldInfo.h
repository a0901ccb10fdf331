#pragma once

#include <memory>
#include <string>

#include "engine/scene/types/FieldAccess.h"

namespace ec {

// What a registered field holds. Enum fields are read as whole numbers; asset keys are String
// fields with assetKey set, and a list of asset keys has list set too.
enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Color, Enum, ObjectRef, ComponentRef };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;  // a std::vector of `kind`
    bool assetKey = false;
    std::shared_ptr<const FieldAccess> access;

    bool IsReference() const { return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef; }
};

}  // namespace ec
