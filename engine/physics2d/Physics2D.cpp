/*
 * Forwards static queries and settings to the PhysicsWorld of the current PhysicsSystem, which is
 * looked up anew on each call. Arguments are converted to the world's vector type on the way in.
 * What comes back is an id or user value, which FromUserValue turns into a live Collider, so
 * callers never see the world's own ids.
 */
#include "engine/physics2d/Physics2D.h"

#include <cstdint>
#include <optional>

#include "engine/physics2d/Collider.h"
#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/PhysicsSystem.h"

namespace ec {
namespace {

PhysicsWorld& World2D() { return PhysicsSystem::Current().physicsWorld(); }

// Ids whose user value no longer leads to a live Collider are left out, so the result can be
// shorter than `ids`; the order is kept.
std::vector<Collider*> Resolve(const std::vector<ColliderId>& ids) {
    PhysicsWorld& world = World2D();
    std::vector<Collider*> found;
    found.reserve(ids.size());
    for (ColliderId id : ids)
        if (Collider* collider = FromUserValue<Collider>(world.UserValue(id))) found.push_back(collider);
    return found;
}

}  // namespace

Vector2 Physics2D::gravity() { return FromPhysics(World2D().Gravity()); }

void Physics2D::SetGravity(Vector2 gravity) { World2D().SetGravity(ToPhysics(gravity)); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World2D().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !World2D().LayersCollide(layer1, layer2);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask) {
    const std::optional<CastHit> hit =
        World2D().BoxCast(ToPhysics(origin), ToPhysics(size), angle, ToPhysics(direction), distance,
                          static_cast<std::uint32_t>(layerMask));
    if (!hit) return {};
    Collider* collider = FromUserValue<Collider>(hit->colliderUserValue);
    if (!collider) return {};
    // The travelled distance is a length, so the direction is normalized first: from (0, 0) along
    // (0, 2) with a hit at distance 3, the centroid is (0, 3), not (0, 6).
    const Vector2 centroid = origin + direction.normalized() * hit->distance;
    return RaycastHit2D(*collider, FromPhysics(hit->point), FromPhysics(hit->normal), hit->distance,
                        hit->fraction, centroid);
}

Collider* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    const std::vector<Collider*> found = OverlapBoxAll(point, size, angle, layerMask);
    // This is whichever collider the world listed first; nothing here sorts by distance.
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    return Resolve(World2D().OverlapBox(ToPhysics(point), ToPhysics(size), angle,
                                        static_cast<std::uint32_t>(layerMask)));
}

Collider* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const std::vector<Collider*> found = OverlapPointAll(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return Resolve(World2D().OverlapPoint(ToPhysics(point), static_cast<std::uint32_t>(layerMask)));
}

}  // namespace ec
