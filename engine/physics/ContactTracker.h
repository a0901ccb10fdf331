#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsRecords.h"

namespace ec {

// Internal to the physics module. Box2D's contact listener and filter: records begin/end and
// enter/exit as plain events while Box2D runs (no user code is called from here), keeps the set of
// touching collider pairs, and after each step adds one persist per touching solid pair, since Box2D
// has no such callback. Box2D also calls EndContact outside steps (destroying or disabling); those
// events wait for the next FinishStep.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
public:
    ContactTracker(const PhysicsRecords& records, const LayerMatrix& layers);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Appends the persists of the step that just ran and hands over every event since the last call;
    // the list stays valid until the next call.
    const std::vector<ContactEvent>& FinishStep();

private:
    // Colliders made of several fixtures (edges) can touch through several Box2D contacts at once; the
    // pair begins with the first and ends with the last, and its oldest live contact gives its points.
    struct Pair {
        std::uint64_t key = 0;
        b2Contact* oldest = nullptr;
        std::vector<b2Contact*> younger;  // the pair's other live contacts, oldest first
        bool trigger = false;
        std::uint64_t beginStep = 0;
    };
    struct IndexEntry {
        std::uint64_t key;
        std::uint32_t pair;
    };

    // Room made up front for a level's touching pairs and a step's events, so that play does not
    // grow the lists; ended pairs keep their slot for the next one.
    static constexpr std::size_t kReservedPairs = 64;

    // The index entry of `key`, or where it would be inserted.
    std::vector<IndexEntry>::iterator Find(std::uint64_t key);

    ContactEvent MakeEvent(ContactEventType type, b2Contact* contact, bool withPoints) const;
    static std::uint64_t KeyOf(const b2Contact* contact);

    const PhysicsRecords& records_;
    const LayerMatrix& layers_;
    std::vector<Pair> pairs_;  // the first pairCount_ are touching
    std::uint32_t pairCount_ = 0;
    std::vector<IndexEntry> index_;  // by rising key: a search, and no allocation once it has room
    std::vector<ContactEvent> pending_;
    std::vector<ContactEvent> delivered_;
    std::uint64_t step_ = 0;
};

}  // namespace ec
