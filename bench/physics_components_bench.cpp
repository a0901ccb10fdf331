// One engine frame of a level-sized world through the physics components against the same world stepped
// through ec::PhysicsWorld directly. The level: 300 static colliders (ground tiles, walls, platforms), 10
// kinematic lifts moved by position, 30 dynamic bodies (10 ride the lifts, 20 are pushed to and fro).
//
// physics_components_frame_ratio: a headless Engine frame of 0.02 s (one physics step: a FixedUpdate
// driver makes the moves and forces, then PhysicsSystem syncs, steps, writes poses back and delivers the
// contact notifications to a receiver on every dynamic body) against the same moves and forces and one
// PhysicsWorld::Step whose events are only counted. Interleaved rounds in alternating order, median of
// the per-round ratios. Both sides must end with byte-identical positions.

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "bench/PhysicsBenchWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/Collision.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmupSteps = 50;
constexpr int kRounds = 31;
constexpr int kStepsPerRound = 25;

using bench::BodyPlan;
using Level = bench::LiftLevel;

// The inputs of one step, the same for both sides: lifts go up and down or to and fro.
ec::Vector2 LiftTarget(const BodyPlan& start, int step, int i) {
    const float swing = std::sin(0.03f * step + i);
    return i % 2 == 0 ? ec::Vector2{start.position.x, start.position.y + swing}
                      : ec::Vector2{start.position.x + 2.0f * swing, start.position.y};
}

ec::Vector2 Push(int step, int j) { return {((step / 50 + j) % 2 == 0 ? 4.0f : -4.0f), 0.0f}; }

// Moves the lifts and pushes the bodies in its physics step, as game components would.
class Driver : public ec::Component {
public:
    const Level* level = nullptr;
    std::vector<ec::Rigidbody2D*> bodies;
    int step = 0;

    void FixedUpdate() override {
        for (std::size_t i = 0; i < level->lifts.size(); ++i) {
            const int k = level->lifts[i];
            bodies[k]->MovePosition(LiftTarget(level->bodies[k], step, static_cast<int>(i)));
        }
        for (std::size_t j = 0; j < level->pushed.size(); ++j)
            bodies[level->pushed[j]]->AddForce(Push(step, static_cast<int>(j)));
        ++step;
    }
};

// Counts the notifications it gets, so that delivery has a receiver that does something.
class Receiver : public ec::Component {
public:
    static inline long contacts = 0;
    void OnCollisionEnter(const ec::Collision& c) override { contacts += c.contactCount(); }
    void OnCollisionStay(const ec::Collision& c) override { contacts += c.contactCount(); }
};

// The plans' layers are left out on both sides: every object and collider is on layer 0.
class ComponentSide {
public:
    explicit ComponentSide(const Level& level) {
        driver_ = &world_.world().CreateObject("Driver").AddComponent<Driver>();
        driver_->level = &level;
        for (const BodyPlan& plan : level.bodies) {
            driver_->bodies.push_back(world_.Add(plan, [&plan](ec::GameObject& object) {
                if (plan.type == ec::BodyType::Static) return;
                object.GetComponent<ec::Rigidbody2D>()->SetAngularDrag(0.0f);
                object.AddComponent<Receiver>();
            }));
        }
    }

    void Run(int count) { world_.Frames(count); }

    std::vector<float> State() const {
        std::vector<float> state;
        for (const ec::Rigidbody2D* body : driver_->bodies)
            if (body) bench::AppendPose(state, *body);
        return state;
    }

private:
    bench::ComponentWorld world_;
    Driver* driver_ = nullptr;
};

class RawSide {
public:
    explicit RawSide(const Level& level) : level_(level), world_({0.0f, -9.81f}) {
        for (const BodyPlan& plan : level.bodies) {
            ec::BodyDef body;
            body.type = plan.type;
            body.position = {plan.position.x, plan.position.y};
            body.angularDrag = 0.0f;
            const ec::BodyId id = world_.CreateBody(body);
            ec::ColliderDef collider;
            collider.shape = plan.circle ? ec::ColliderShape::Circle : ec::ColliderShape::Box;
            collider.size = {plan.size.x, plan.size.y};
            collider.radius = 0.5f * plan.size.x;
            world_.CreateCollider(id, collider);
            bodies_.push_back(id);
        }
    }

    void Run(int count) {
        for (int i = 0; i < count; ++i, ++step_) {
            for (std::size_t k = 0; k < level_.lifts.size(); ++k) {
                const int b = level_.lifts[k];
                const ec::Vector2 target = LiftTarget(level_.bodies[b], step_, static_cast<int>(k));
                world_.MovePosition(bodies_[b], {target.x, target.y});
            }
            for (std::size_t j = 0; j < level_.pushed.size(); ++j) {
                const ec::Vector2 force = Push(step_, static_cast<int>(j));
                world_.AddForce(bodies_[level_.pushed[j]], {force.x, force.y});
            }
            for (const ec::ContactEvent& event : world_.Step(kStep)) contacts_ += event.pointCount;
        }
    }

    std::vector<float> State() const {
        std::vector<float> state;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            if (level_.bodies[i].type == ec::BodyType::Static) continue;
            state.push_back(world_.Position(bodies_[i]).x);
            state.push_back(world_.Position(bodies_[i]).y);
            state.push_back(world_.Rotation(bodies_[i]));
        }
        return state;
    }

private:
    const Level& level_;
    ec::PhysicsWorld world_;
    std::vector<ec::BodyId> bodies_;
    int step_ = 0;
    long contacts_ = 0;
};

}  // namespace

int main() {
    const Level level;
    ComponentSide components(level);
    RawSide raw(level);
    components.Run(kWarmupSteps);
    raw.Run(kWarmupSteps);

    bench::StepRounds<ComponentSide> componentRounds{components, kStepsPerRound};
    bench::StepRounds<RawSide> rawRounds{raw, kStepsPerRound};
    std::vector<double> componentMs;
    std::vector<double> rawMs;
    const std::vector<double> ratios =
        bench::InterleavedRatios(componentRounds, rawRounds, kRounds, &componentMs, &rawMs);
    for (double& ms : componentMs) ms /= kStepsPerRound;
    for (double& ms : rawMs) ms /= kStepsPerRound;

    const bool identical = bench::SameBytes(components.State(), raw.State());
    std::printf(
        "physics frame: components %.4f ms, raw PhysicsWorld step %.4f ms (medians), %ld contact points "
        "delivered, positions %s\n",
        bench::Median(componentMs), bench::Median(rawMs), Receiver::contacts,
        identical ? "byte-identical" : "DIFFER");
    bench::GoalAtMost("physics_components_frame_ratio", bench::Median(ratios), "x", 2.0, 2);
    return identical ? bench::GoalsExitStatus() : 1;
}
