// The physics components on a large level against raw Box2D stepping the same world: 3000 static
// colliders (2000 floor tiles and 1000 ledges, each a root object with a BoxCollider2D, as level
// content has them) and a tumbling pile of 80 dynamic boxes and balls that a kinematic pusher drives
// to and fro, so that the pile never comes to rest. Ten of the pile's bodies have contact handlers.
//
// physics_pile_ratio: one headless Engine frame of 0.02 s (one physics step: a FixedUpdate driver sets
// the pusher's velocity, then PhysicsSystem syncs, steps, writes poses back and delivers contacts)
// against the same velocity and one b2World::Step on a world built from the same definitions.
// Interleaved rounds in alternating order, median of the per-round ratios. Both sides must end with
// byte-identical positions.

#include <box2d/box2d.h>

#include <cstdio>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "bench/PhysicsBenchWorld.h"
#include "engine/physics2d/Collision.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmupSteps = 50;
constexpr int kRounds = 31;
constexpr int kStepsPerRound = 25;
constexpr int kFloorTiles = 2000;
constexpr int kLedges = 1000;
constexpr int kPileColumns = 8;
constexpr int kPileRows = 10;
constexpr int kHandlers = 10;  // pile bodies with contact handlers

using bench::BodyPlan;

struct Level {
    std::vector<BodyPlan> statics;
    std::vector<BodyPlan> pile;
    BodyPlan pusher{ec::BodyType::Kinematic, {96.0f, 1.5f}, false, {1.0f, 3.0f}};
};

Level MakeLevel() {
    Level level;
    for (int i = 0; i < kFloorTiles; ++i)
        level.statics.push_back({ec::BodyType::Static, {i + 0.5f, -0.5f}, false, {1, 1}});
    for (int i = 0; i < kLedges; ++i)
        level.statics.push_back({ec::BodyType::Static, {2.0f * i + 1.0f, 8.0f + i % 7}, false, {1.5f, 0.3f}});
    for (int row = 0; row < kPileRows; ++row) {
        for (int column = 0; column < kPileColumns; ++column) {
            const bool circle = (row + column) % 3 == 0;
            // Rows offset by half a body, so that the pile topples as it lands.
            const ec::Vector2 at{100.0f + 0.6f * column + 0.3f * (row % 2), 0.4f + 0.55f * row};
            level.pile.push_back({ec::BodyType::Dynamic, at, circle, {0.5f, 0.5f}});
        }
    }
    return level;
}

// The pusher's velocity for a step: 3 units/s one way for 200 steps, then the other way.
ec::Vector2 PusherVelocity(int step) { return {(step / 200) % 2 == 0 ? 3.0f : -3.0f, 0.0f}; }

class Driver : public ec::Component {
public:
    ec::Rigidbody2D* pusher = nullptr;
    int step = 0;
    void FixedUpdate() override { pusher->SetVelocity(PusherVelocity(step++)); }
};

class Receiver : public ec::Component {
public:
    static inline long contacts = 0;
    void OnCollisionEnter(const ec::Collision& c) override { contacts += c.contactCount(); }
    void OnCollisionStay(const ec::Collision& c) override { contacts += c.contactCount(); }
};

class ComponentSide {
public:
    explicit ComponentSide(const Level& level) {
        driver_ = &world_.world().CreateObject("Driver").AddComponent<Driver>();
        for (const BodyPlan& plan : level.statics) world_.Add(plan);
        for (std::size_t i = 0; i < level.pile.size(); ++i) {
            const bool handler = static_cast<int>(i) < kHandlers;
            pile_.push_back(world_.Add(level.pile[i], [handler](ec::GameObject& object) {
                if (handler) object.AddComponent<Receiver>();
            }));
        }
        driver_->pusher = world_.Add(level.pusher);
    }

    void Run(int count) { world_.Frames(count); }

    std::vector<float> State() const {
        std::vector<float> state;
        for (const ec::Rigidbody2D* body : pile_) bench::AppendPose(state, *body);
        return state;
    }

private:
    bench::ComponentWorld world_;
    Driver* driver_ = nullptr;
    std::vector<ec::Rigidbody2D*> pile_;
};

// The same world on Box2D alone, with the definitions the components make, in the same order.
class RawSide {
public:
    explicit RawSide(const Level& level) : world_({0.0f, -9.81f}) {
        for (const BodyPlan& plan : level.statics) bench::AddRawBody(world_, plan);
        for (const BodyPlan& plan : level.pile) pile_.push_back(bench::AddRawBody(world_, plan));
        pusher_ = bench::AddRawBody(world_, level.pusher);
    }

    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            const ec::Vector2 v = PusherVelocity(step_++);
            pusher_->SetLinearVelocity(b2Vec2(v.x, v.y));
            world_.Step(kStep, 8, 3);
        }
    }

    std::vector<float> State() const {
        std::vector<float> state;
        for (const b2Body* body : pile_) bench::AppendPose(state, *body);
        return state;
    }

private:
    b2World world_;
    std::vector<b2Body*> pile_;
    b2Body* pusher_ = nullptr;
    int step_ = 0;
};

}  // namespace

int main() {
    const Level level = MakeLevel();
    ComponentSide components(level);
    RawSide raw(level);
    components.Run(kWarmupSteps);
    raw.Run(kWarmupSteps);

    bench::StepRounds<ComponentSide> a{components, kStepsPerRound};
    bench::StepRounds<RawSide> b{raw, kStepsPerRound};
    std::vector<double> componentMs;
    std::vector<double> rawMs;
    const std::vector<double> ratios = bench::InterleavedRatios(a, b, kRounds, &componentMs, &rawMs);

    const bool identical = bench::SameBytes(components.State(), raw.State());
    std::printf(
        "%d statics and a pile of %d: components %.4f ms a step, raw Box2D %.4f ms (medians), %ld contact "
        "points delivered, positions %s\n",
        kFloorTiles + kLedges, kPileColumns * kPileRows, bench::Median(componentMs) / kStepsPerRound,
        bench::Median(rawMs) / kStepsPerRound, Receiver::contacts, identical ? "byte-identical" : "DIFFER");
    if (!identical) return 1;
    bench::GoalAtMost("physics_pile_ratio", bench::Median(ratios), "x", 1.20);
    return bench::GoalsExitStatus();
}
