#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/JsonTextError.h"

namespace ec {

// Bounds for JSON that comes from outside the program or from content files. Real files nest a
// dozen levels at most; the bounds keep a hostile or broken text from exhausting the stack or
// memory of the code that walks the parsed tree.
struct JsonLimits {
    std::size_t maxBytes = 16u << 20;  // bytes of text
    int maxDepth = 64;                 // arrays and objects inside each other
};

// The one way the engine and the game parse JSON text they did not build themselves.
class JsonText {
public:
    // Parses `text`; throws JsonTextError when it is larger than `limits.maxBytes`, nests deeper
    // than `limits.maxDepth` or is not JSON. Parsing and destroying the tree never recurse, so the
    // depth check happens before any recursive walk can see the tree.
    static nlohmann::json Parse(std::string_view text, JsonLimits limits = {});
};

}  // namespace ec
