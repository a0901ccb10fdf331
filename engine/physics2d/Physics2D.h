#pragma once

#include <vector>

#include "engine/physics2d/RaycastHit2D.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class Collider;

// Queries and settings of the running PhysicsSystem (each call throws std::logic_error when none
// runs). Queries see bodies where the last physics step left them (or where they were made or
// teleported through Rigidbody2D since); a transform moved by game code reaches its body at the
// next step. Triggers are never hit. Layer masks: bit n = layer n (LayerMask::GetMask).
class Physics2D {
public:
    static constexpr int AllLayers = -1;

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Layer pairs that do not collide (the matrix from project.json at first); applies to existing
    // contacts from the next step on. Throws std::runtime_error outside 0..31.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Sweeps a box (full size, turned by angle degrees) from `origin` along `direction` for
    // `distance` and returns the first collider on the mask's layers that it touches; a collider the
    // box already overlaps at the start is a hit at distance 0. Throws std::runtime_error for a
    // zero direction, a negative distance or a degenerate box.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask = AllLayers);

    // The first / all colliders on the mask's layers that overlap or touch the box.
    static Collider* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
    static std::vector<Collider*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                int layerMask = AllLayers);
    // The first / all colliders on the mask's layers that contain the point.
    static Collider* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
};

}  // namespace ec
