#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace ec {

// Layer names of the running engine's project.json "layers" and the bit masks the physics queries
// take (bit n = layer n; -1 = every layer).
class LayerMask {
public:
    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for unnamed layers; throws std::out_of_range outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; names of no layer add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace ec
