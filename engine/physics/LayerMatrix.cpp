/*
 * Keeps one 32-bit mask per layer, with bit b of masks_[a] deciding the pair; Set writes both
 * mirrored bits, so a lookup gives the same answer in either order.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace ec {

LayerMatrix::LayerMatrix() { masks_.fill(~0u); }

void LayerMatrix::Set(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

void LayerMatrix::CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::runtime_error("PhysicsWorld: layer " + std::to_string(layer) + " is outside 0..31");
    }
}

}  // namespace ec
