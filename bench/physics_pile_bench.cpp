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
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"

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

struct Plan {
    ec::Vector2 position;
    bool circle = false;
    ec::Vector2 size;  // box size, or (diameter, diameter)
};

struct Level {
    std::vector<Plan> statics;
    std::vector<Plan> pile;
    Plan pusher{{96.0f, 1.5f}, false, {1.0f, 3.0f}};
};

Level MakeLevel() {
    Level level;
    for (int i = 0; i < kFloorTiles; ++i) level.statics.push_back({{i + 0.5f, -0.5f}, false, {1, 1}});
    for (int i = 0; i < kLedges; ++i)
        level.statics.push_back({{2.0f * i + 1.0f, 8.0f + i % 7}, false, {1.5f, 0.3f}});
    for (int row = 0; row < kPileRows; ++row) {
        for (int column = 0; column < kPileColumns; ++column) {
            const bool circle = (row + column) % 3 == 0;
            // Rows offset by half a body, so that the pile topples as it lands.
            const ec::Vector2 at{100.0f + 0.6f * column + 0.3f * (row % 2), 0.4f + 0.55f * row};
            level.pile.push_back({at, circle, {0.5f, 0.5f}});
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
        ec::EngineOptions options;
        options.headless = true;
        options.frameSeconds = 0.02;  // exactly the physics step
        engine_ = std::make_unique<ec::Engine>(std::move(options));
        physics_ = std::make_unique<ec::PhysicsSystem>(engine_->world());
        engine_->SetPhysics(physics_.get());
        ec::World& world = engine_->world();
        driver_ = &world.CreateObject("Driver").AddComponent<Driver>();
        for (const Plan& plan : level.statics) Add(world, plan, std::nullopt, false);
        for (std::size_t i = 0; i < level.pile.size(); ++i) {
            pile_.push_back(
                Add(world, level.pile[i], ec::RigidbodyType2D::Dynamic, static_cast<int>(i) < kHandlers));
        }
        driver_->pusher = Add(world, level.pusher, ec::RigidbodyType2D::Kinematic, false);
    }

    ~ComponentSide() {
        engine_->Shutdown();
        engine_->SetPhysics(nullptr);
        physics_.reset();
    }

    void Run(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame();
    }

    std::vector<float> State() const {
        std::vector<float> state;
        for (const ec::Rigidbody2D* body : pile_) {
            state.push_back(body->position().x);
            state.push_back(body->position().y);
            state.push_back(body->rotation());
        }
        return state;
    }

private:
    // Built inactive, as content is, so that the components start with their final values.
    // A static collider when `type` is null.
    static ec::Rigidbody2D* Add(ec::World& world, const Plan& plan, std::optional<ec::RigidbodyType2D> type,
                                bool handler) {
        ec::GameObject& object = world.CreateObject("Body");
        object.SetActive(false);
        object.transform().SetPosition(plan.position);
        ec::Rigidbody2D* body = nullptr;
        if (type) {
            body = &object.AddComponent<ec::Rigidbody2D>();
            body->SetBodyType(*type);
        }
        if (handler) object.AddComponent<Receiver>();
        if (plan.circle)
            object.AddComponent<ec::CircleCollider2D>().radius = 0.5f * plan.size.x;
        else
            object.AddComponent<ec::BoxCollider2D>().size = plan.size;
        object.SetActive(true);
        return body;
    }

    std::unique_ptr<ec::Engine> engine_;
    std::unique_ptr<ec::PhysicsSystem> physics_;
    Driver* driver_ = nullptr;
    std::vector<ec::Rigidbody2D*> pile_;
};

// The same world on Box2D alone, with the definitions the components make (default friction 0.4,
// density 1, angular damping 0.05), in the same order.
class RawSide {
public:
    explicit RawSide(const Level& level) : world_({0.0f, -9.81f}) {
        for (const Plan& plan : level.statics) Add(plan, b2_staticBody);
        for (const Plan& plan : level.pile) pile_.push_back(Add(plan, b2_dynamicBody));
        pusher_ = Add(level.pusher, b2_kinematicBody);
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
        for (const b2Body* body : pile_) {
            state.push_back(body->GetPosition().x);
            state.push_back(body->GetPosition().y);
            state.push_back(body->GetAngle() * (180.0f / b2_pi));
        }
        return state;
    }

private:
    b2Body* Add(const Plan& plan, b2BodyType type) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(plan.position.x, plan.position.y);
        def.angularDamping = 0.05f;
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fixture;
        if (plan.circle) {
            circle.m_radius = 0.5f * plan.size.x;
            fixture.shape = &circle;
        } else {
            box.SetAsBox(0.5f * plan.size.x, 0.5f * plan.size.y, b2Vec2(0.0f, 0.0f), 0.0f);
            fixture.shape = &box;
        }
        fixture.friction = 0.4f;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
        return body;
    }

    b2World world_;
    std::vector<b2Body*> pile_;
    b2Body* pusher_ = nullptr;
    int step_ = 0;
};

}  // namespace

int main() {
    ec::PhysicsSystem::RegisterComponents();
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

    const std::vector<float> x = components.State();
    const std::vector<float> y = raw.State();
    const bool identical =
        x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
    std::printf(
        "%d statics and a pile of %d: components %.4f ms a step, raw Box2D %.4f ms (medians), %ld contact "
        "points delivered, positions %s\n",
        kFloorTiles + kLedges, kPileColumns * kPileRows, bench::Median(componentMs) / kStepsPerRound,
        bench::Median(rawMs) / kStepsPerRound, Receiver::contacts, identical ? "byte-identical" : "DIFFER");
    if (!identical) return 1;
    bench::GoalAtMost("physics_pile_ratio", bench::Median(ratios), "x", 1.20);
    return bench::GoalsExitStatus();
}
