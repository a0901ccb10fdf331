#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/ColliderRecord.h"
#include "engine/physics2d/ContactDispatcher.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/scene/time/FrameHooks.h"

namespace ec {

class Collider;
class GameObject;
class Rigidbody2D;
class World;

// The 2D physics of one engine: a PhysicsWorld whose bodies and colliders follow the Rigidbody2D
// and collider components. The host makes it after the Engine, hands it to Engine::SetPhysics and
// destroys it before the Engine; components enabled while none runs stay out of the simulation
// until they are enabled again. Each Step: transforms moved by game code teleport their bodies,
// colliders that changed since the last step are applied (each registered collider watches its
// object, and its setters tell the system, so unchanged ones cost nothing), the world steps, bodies
// write their poses back to their objects, then the step's contacts become OnCollisionEnter/Stay/Exit
// and OnTriggerEnter/Exit notifications. Main thread only.
class PhysicsSystem final : public PhysicsStepper {
public:
    // Gravity and the layer matrix come from project.json's "physics" section (PhysicsSettings;
    // throws std::runtime_error for a bad one). Registers the physics component types and becomes
    // Current() until it is destroyed.
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The newest living system; throws std::logic_error when there is none.
    static PhysicsSystem& Current();
    static bool HasCurrent();
    // The physics list of components: Rigidbody2D, Collider2D and the four shapes, each entering
    // itself in the type table (its RegisterType), bases first; again is harmless.
    static void RegisterComponents();
    // The nearest Rigidbody2D on `object` or its parents that is not being destroyed, or null.
    static Rigidbody2D* FindRigidbody(const GameObject& object);

    void Step(float seconds) override;

    // For queries (Physics2D) and tools; bodies and colliders belong to the components.
    PhysicsWorld& physicsWorld() { return physics_; }

private:
    friend class Collider;
    friend class Rigidbody2D;

    struct BodyOrder {
        int depth;
        Rigidbody2D* body;
    };

    // O(1) removal from a registry whose members remember their index.
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& item);

    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    void RebuildBody(Rigidbody2D& body);
    void CreateBody(Rigidbody2D& body);
    void DestroyBody(Rigidbody2D& body);

    ColliderRecord& RecordOf(const Collider& collider);
    // The collider, its object or a parent changed: the next step checks it.
    void MarkChanged(const Collider& collider);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Links a registered collider to its body (or a static body of its own) and builds it.
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    // Hands `def` to the world in place of the collider's current one; a rejected shape is logged once.
    void ApplyDef(ColliderRecord& record, BodyId body, const ColliderDef& def);
    void BuildOn(ColliderRecord& record, BodyId body, const GameObject& bodyObject);

    void SyncBodies();
    void SyncCollider(ColliderRecord& record);
    void WriteBack();

    World& world_;
    PhysicsSystem* previous_;
    PhysicsWorld physics_;
    ContactDispatcher dispatcher_;
    std::vector<Rigidbody2D*> bodies_;       // bodies that exist
    std::vector<ColliderRecord> colliders_;  // registered colliders, at their systemIndex_
    // Indices of records marked changed since the last step, each once; a removal can leave one that
    // no longer points at a changed record, which the step passes over.
    std::vector<std::uint32_t> changed_;
    std::vector<BodyOrder> writeOrder_;  // scratch: parents before children
    ColliderDef scratch_;
};

}  // namespace ec
