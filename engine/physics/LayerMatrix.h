#pragma once

#include <array>
#include <cstdint>

namespace ec {

// Internal to the physics module: which of the 32 layers collide with which (symmetric, all at first).
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();

    // Throws std::runtime_error when a layer is outside 0..31.
    void Set(int a, int b, bool collide);
    static void CheckLayer(int layer);

    // Layers must be in range (checked where they enter the world).
    bool Collide(int a, int b) const { return ((masks_[a] >> b) & 1u) != 0; }

private:
    std::array<std::uint32_t, kLayerCount> masks_;
};

}  // namespace ec
