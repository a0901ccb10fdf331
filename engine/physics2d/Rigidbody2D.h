#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics/PhysicsIds.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class Collider;
class PhysicsSystem;

// Content numbers as in the 2D engines the content comes from.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// A physics body on its object: the colliders of the object and of its children (down to the next
// Rigidbody2D) move with it. After each physics step the object's world position and rotation are
// set from the body; a world position or rotation that game code gives the object between steps
// teleports the body at the next step. The body exists while the component is enabled on an
// active object and a PhysicsSystem runs; without it the setters keep their values (velocity too)
// for when it is made again, and forces and moves are dropped. Angles are degrees, angular
// velocity degrees per second. Changing the body type, gravity scale, drags, freezeRotation or the
// detection mode of a live body remakes it (its contacts end and begin again).
class Rigidbody2D final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // True: Kinematic; false: Dynamic.
    void SetIsKinematic(bool kinematic);
    // A body that is not simulated keeps its state but has no contacts and is not seen by queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // A body of frozen rotation keeps its angle; its angular velocity stays 0.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's world position and rotation (the object's, while there is no body).
    Vector2 position() const;
    float rotation() const;
    // Teleports the body and its object at once.
    void SetPosition(Vector2 position);
    void SetRotation(float degrees);

    // A force through the centre of mass that acts during the coming physics step only.
    void AddForce(Vector2 force);
    // Kinematic bodies only (others throw std::runtime_error): reach this place exactly at the end of
    // the coming physics step, carrying what rides on them. Reads before that step give the old values.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // From the colliders' densities; 0 while there is no body and for static and kinematic bodies.
    float mass() const;
    bool IsAwake() const;
    void WakeUp();

    // Enters Rigidbody2D in the component type table with its content fields.
    static void RegisterType();

private:
    friend class PhysicsSystem;
    friend class Collider;
    friend class ContactDispatcher;

    // Remakes a live body after a property change.
    void Refresh();

    // Content fields, in this order.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D collisionDetectionMode_ = CollisionDetectionMode2D::Discrete;

    // Kept while there is no body, and saved from the body when it goes.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;

    PhysicsSystem* system_ = nullptr;  // set while the body exists
    BodyId body_;
    std::vector<Collider*> colliders_;  // registered colliders that move with this body
    Vector2 syncedPosition_;            // the object's world place the body was last given or gave
    float syncedRotation_ = 0.0f;
    Vector2 stepStartVelocity_;  // for the relative velocity of the step's collisions
    std::size_t systemIndex_ = 0;
    bool dying_ = false;
};

}  // namespace ec
