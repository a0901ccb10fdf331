/*
 * Folds Box2D's contact callbacks into one series of events per collider pair. BeginContact and
 * EndContact look the pair up by its key in the sorted index_, which points into pairs_, and
 * append to pending_ only when the pair's first contact starts or its last one ends. FinishStep,
 * to be called once after each step, adds the persists and hands the list over. Touching pairs
 * stay packed at the front of pairs_, and each has one index_ entry holding its slot.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/PhysicsValues.h"

namespace ec {

ContactTracker::ContactTracker(const PhysicsRecords& records, const LayerMatrix& layers)
    : records_(records), layers_(layers) {
    pairs_.reserve(kReservedPairs);
    index_.reserve(kReservedPairs);
    pending_.reserve(2 * kReservedPairs);
    delivered_.reserve(2 * kReservedPairs);
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return layers_.Collide(records_.ColliderOf(fixtureA).def.layer, records_.ColliderOf(fixtureB).def.layer);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    const std::uint64_t key = KeyOf(contact);
    const auto found = Find(key);
    // Find gives the insertion point when the key is absent, so the key has to be compared as
    // well.
    if (found != index_.end() && found->key == key) {
        pairs_[found->pair].younger.push_back(contact);
        return;
    }
    index_.insert(found, {key, pairCount_});
    if (pairCount_ == pairs_.size()) pairs_.emplace_back();
    Pair& pair = pairs_[pairCount_++];
    pair.key = key;
    pair.oldest = contact;
    pair.younger.clear();
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    pair.beginStep = step_;
    pending_.push_back(
        MakeEvent(pair.trigger ? ContactEventType::TriggerEnter : ContactEventType::ContactBegin, contact,
                  !pair.trigger));
}

void ContactTracker::EndContact(b2Contact* contact) {
    const std::uint64_t key = KeyOf(contact);
    const auto found = Find(key);
    if (found == index_.end() || found->key != key) {
        return;
    }
    const std::uint32_t index = found->pair;
    Pair& pair = pairs_[index];
    if (contact != pair.oldest) {
        pair.younger.erase(std::find(pair.younger.begin(), pair.younger.end(), contact));
        return;
    }
    if (!pair.younger.empty()) {
        // The pair still touches through another contact, so the next oldest takes over and no
        // event is recorded.
        pair.oldest = pair.younger.front();
        pair.younger.erase(pair.younger.begin());
        return;
    }
    pending_.push_back(MakeEvent(pair.trigger ? ContactEventType::TriggerExit : ContactEventType::ContactEnd,
                                 contact, false));
    index_.erase(found);
    const std::uint32_t last = pairCount_ - 1;
    if (index != last) {
        // Fills the gap with the last touching pair and corrects that pair's index entry: ending
        // slot 1 of 4 moves slot 3 into slot 1 and leaves 3 touching.
        std::swap(pairs_[index], pairs_[last]);
        Find(pairs_[index].key)->pair = index;
    }
    pairCount_ = last;
}

const std::vector<ContactEvent>& ContactTracker::FinishStep() {
    for (std::uint32_t i = 0; i < pairCount_; ++i) {
        // A pair begun in this step already has its begin event; its first persist comes with the
        // next step.
        const Pair& pair = pairs_[i];
        // Sleeping pairs keep their Box2D contact and manifold, so they persist too.
        if (!pair.trigger && pair.beginStep != step_) {
            pending_.push_back(MakeEvent(ContactEventType::ContactPersist, pair.oldest, true));
        }
    }
    ++step_;
    // The two lists trade places so that both keep their capacity; this also replaces the contents
    // behind the reference returned last time.
    delivered_.swap(pending_);
    pending_.clear();
    return delivered_;
}

std::vector<ContactTracker::IndexEntry>::iterator ContactTracker::Find(std::uint64_t key) {
    return std::lower_bound(index_.begin(), index_.end(), key,
                            [](const IndexEntry& entry, std::uint64_t wanted) { return entry.key < wanted; });
}

ContactEvent ContactTracker::MakeEvent(ContactEventType type, b2Contact* contact, bool withPoints) const {
    ContactEvent event;
    event.type = type;
    event.a = records_.SideOf(contact->GetFixtureA());
    event.b = records_.SideOf(contact->GetFixtureB());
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
    // The smaller index goes into the high half, so 3 and 7 give the same key in either order.
    // Both were widened to 64 bits above, as the shift by 32 needs.
    return a < b ? (a << 32) | b : (b << 32) | a;
}

}  // namespace ec
