#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/PhysicsValues.h"

namespace ec {

ContactTracker::ContactTracker(const PhysicsRecords& records, const LayerMatrix& layers)
    : records_(records), layers_(layers) {}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return layers_.Collide(records_.ColliderOf(fixtureA).def.layer, records_.ColliderOf(fixtureB).def.layer);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    const std::uint64_t key = KeyOf(contact);
    const auto [found, inserted] = pairIndex_.try_emplace(key, static_cast<std::uint32_t>(pairs_.size()));
    if (!inserted) {
        pairs_[found->second].contacts.push_back(contact);
        return;
    }
    Pair pair;
    pair.key = key;
    pair.contacts.push_back(contact);
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    pair.beginStep = step_;
    pending_.push_back(
        MakeEvent(pair.trigger ? ContactEventType::TriggerEnter : ContactEventType::ContactBegin, contact,
                  !pair.trigger));
    pairs_.push_back(std::move(pair));
}

void ContactTracker::EndContact(b2Contact* contact) {
    const auto found = pairIndex_.find(KeyOf(contact));
    if (found == pairIndex_.end()) {
        return;
    }
    const std::uint32_t index = found->second;
    Pair& pair = pairs_[index];
    pair.contacts.erase(std::find(pair.contacts.begin(), pair.contacts.end(), contact));
    if (!pair.contacts.empty()) {
        return;
    }
    pending_.push_back(MakeEvent(pair.trigger ? ContactEventType::TriggerExit : ContactEventType::ContactEnd,
                                 contact, false));
    pairIndex_.erase(found);
    if (index + 1 != pairs_.size()) {
        pairs_[index] = std::move(pairs_.back());
        pairIndex_[pairs_[index].key] = index;
    }
    pairs_.pop_back();
}

const std::vector<ContactEvent>& ContactTracker::FinishStep() {
    for (const Pair& pair : pairs_) {
        // Sleeping pairs keep their Box2D contact and manifold, so they persist too.
        if (!pair.trigger && pair.beginStep != step_) {
            pending_.push_back(MakeEvent(ContactEventType::ContactPersist, pair.contacts.front(), true));
        }
    }
    ++step_;
    delivered_.swap(pending_);
    pending_.clear();
    return delivered_;
}

ContactSide ContactTracker::SideOf(const b2Fixture* fixture) const {
    const std::uint32_t colliderIndex = PhysicsRecords::IndexOf(fixture);
    const ColliderRecord& collider = records_.colliders.At(colliderIndex);
    ContactSide side;
    side.collider = records_.ColliderHandle(colliderIndex);
    side.body = records_.BodyHandle(collider.body);
    side.colliderUserValue = collider.def.userValue;
    side.bodyUserValue = records_.bodies.At(collider.body).userValue;
    side.layer = collider.def.layer;
    return side;
}

ContactEvent ContactTracker::MakeEvent(ContactEventType type, b2Contact* contact, bool withPoints) const {
    ContactEvent event;
    event.type = type;
    event.a = SideOf(contact->GetFixtureA());
    event.b = SideOf(contact->GetFixtureB());
    if (withPoints && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        event.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < event.pointCount; ++i) {
            event.points[i] = FromB2(manifold.points[i]);
        }
        event.normal = FromB2(manifold.normal);
    }
    return event;
}

std::uint64_t ContactTracker::KeyOf(const b2Contact* contact) {
    const std::uint64_t a = PhysicsRecords::IndexOf(contact->GetFixtureA());
    const std::uint64_t b = PhysicsRecords::IndexOf(contact->GetFixtureB());
    return a < b ? (a << 32) | b : (b << 32) | a;
}

}  // namespace ec
