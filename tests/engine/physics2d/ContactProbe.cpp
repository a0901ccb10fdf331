/*
 * Turns each contact or trigger callback into a ContactRecord and appends it to one list shared by
 * every probe, which tests then filter by receiver and hook. A probe can also act on a new
 * contact, but only after recording it.
 */
#include "tests/engine/physics2d/ContactProbe.h"

#include <stdexcept>

#include "engine/scene/types/TypeBuilder.h"

namespace ec::test {

// The list outlives the probes and their scenes, so records remain until someone clears them.
std::vector<ContactRecord>& ContactProbe::Records() {
    static std::vector<ContactRecord> records;
    return records;
}

std::vector<ContactRecord> ContactProbe::Of(const std::string& receiver, const std::string& hook) {
    std::vector<ContactRecord> found;
    for (const ContactRecord& record : Records())
        if (record.receiver == receiver && record.hook == hook) found.push_back(record);
    return found;
}

void ContactProbe::OnCollisionEnter(const Collision& collision) {
    // Recorded first, because the reactions below may destroy this probe's object or leave by an
    // exception. Nothing after the switch may use the probe.
    Note("Enter", collision);
    switch (onEnter) {
        case OnEnter::Record:
            break;
        case OnEnter::DestroyObjectNow:
            Object::DestroyNow(&gameObject());
            break;
        case OnEnter::Deactivate:
            gameObject().SetActive(false);
            break;
        case OnEnter::Throw:
            throw std::runtime_error("probe refused the contact");
    }
}

void ContactProbe::Note(const char* hook, const Collision& collision) {
    ContactRecord record;
    record.receiver = name();
    record.hook = hook;
    // A collider can read as null once destroyed; the name is then left empty.
    record.own = collision.otherCollider() ? collision.otherCollider()->name() : "";
    record.other = collision.collider() ? collision.collider()->name() : "";
    // From the receiver's view the collision's otherCollider is its own, so the names cross over
    // here.
    record.ownCollider = collision.otherCollider();
    record.otherCollider = collision.collider();
    record.otherBody = collision.rigidbody();
    record.gameObject = collision.gameObject() ? collision.gameObject()->name() : "";
    record.contacts.assign(collision.contacts().begin(), collision.contacts().end());
    record.relativeVelocity = collision.relativeVelocity();
    Records().push_back(record);
}

void ContactProbe::NoteTrigger(const char* hook, Collider& other) {
    ContactRecord record;
    record.receiver = name();
    record.hook = hook;
    // A trigger callback passes only the other collider, so the own side and the contact data keep
    // their defaults.
    record.other = other.name();
    record.otherCollider = &other;
    Records().push_back(record);
}

void ContactProbe::Register() {
    RegisterComponent<ContactProbe>("ContactProbe").Field("onEnter", &ContactProbe::onEnter);
}

}  // namespace ec::test
