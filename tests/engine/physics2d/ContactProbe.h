#pragma once

#include <string>
#include <vector>

#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Collision.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/scene/objects/Component.h"

namespace ec::test {

// One notification a ContactProbe received.
struct ContactRecord {
    std::string receiver;  // the probe's object
    std::string hook;      // "Enter", "Stay", "Exit", "TriggerEnter", "TriggerExit"
    std::string own;       // object of the receiving side's collider (empty for triggers)
    std::string other;     // object of the other collider
    const Collider* ownCollider = nullptr;
    const Collider* otherCollider = nullptr;
    const Rigidbody2D* otherBody = nullptr;
    std::string gameObject;  // Collision::gameObject()
    std::vector<ContactPoint2D> contacts;
    Vector2 relativeVelocity;
};

// Records every contact and trigger notification of its object; can destroy its object or throw
// when a contact begins.
class ContactProbe : public Component {
public:
    enum class OnEnter { Record, DestroyObjectNow, Deactivate, Throw };
    OnEnter onEnter = OnEnter::Record;

    static std::vector<ContactRecord>& Records();
    // Records of one receiver and hook.
    static std::vector<ContactRecord> Of(const std::string& receiver, const std::string& hook);
    static int Count(const std::string& receiver, const std::string& hook) {
        return static_cast<int>(Of(receiver, hook).size());
    }

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override { Note("Stay", collision); }
    void OnCollisionExit(const Collision& collision) override { Note("Exit", collision); }
    void OnTriggerEnter(Collider& other) override { NoteTrigger("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { NoteTrigger("TriggerExit", other); }

    static void Register();

private:
    void Note(const char* hook, const Collision& collision);
    void NoteTrigger(const char* hook, Collider& other);
};

}  // namespace ec::test
