#pragma once

#include <box2d/box2d.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/BodyDef.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"

// The worlds of the physics benchmarks, built the same way on each side: through the engine's
// components, through ec::PhysicsWorld, or on Box2D alone with the definitions the engine makes.
namespace bench {

// One body of a benchmark world, with one box or circle collider centred on it.
struct BodyPlan {
    ec::BodyType type;
    ec::Vector2 position;
    bool circle = false;
    ec::Vector2 size;  // box size, or (diameter, diameter)
    int layer = 0;
};

// A level-sized world: 198 ground tiles (every 25th on the hazard layer), two walls, 100 ledges,
// 10 kinematic lifts and 30 dynamic bodies, 10 riding the lifts and 20 on the ground (every other
// one a ball) to be pushed to and fro.
struct LiftLevel {
    static constexpr int FloorLayer = 9;
    static constexpr int HazardLayer = 10;

    std::vector<BodyPlan> bodies;
    std::vector<int> lifts;   // indices into bodies
    std::vector<int> pushed;  // the dynamic bodies on the ground

    LiftLevel() {
        for (int i = 0; i < 198; ++i) {
            const int layer = i % 25 == 12 ? HazardLayer : FloorLayer;
            bodies.push_back({ec::BodyType::Static, {i + 0.5f, -0.5f}, false, {1.0f, 1.0f}, layer});
        }
        for (float x : {-0.5f, 198.5f})
            bodies.push_back({ec::BodyType::Static, {x, 10.0f}, false, {1.0f, 20.0f}, FloorLayer});
        for (int i = 0; i < 100; ++i)
            bodies.push_back(
                {ec::BodyType::Static, {2.0f * i + 1.0f, 4.0f + i % 5}, false, {3.0f, 0.5f}, FloorLayer});
        for (int i = 0; i < 10; ++i) {
            lifts.push_back(static_cast<int>(bodies.size()));
            bodies.push_back(
                {ec::BodyType::Kinematic, {10.0f + 19.0f * i, 1.5f}, false, {4.0f, 0.5f}, FloorLayer});
        }
        for (int i = 0; i < 30; ++i) {
            const bool rider = i < 10;
            const ec::Vector2 at =
                rider ? ec::Vector2{10.0f + 19.0f * i, 2.2f} : ec::Vector2{4.0f + 9.5f * (i - 10), 0.4f};
            if (!rider) pushed.push_back(static_cast<int>(bodies.size()));
            bodies.push_back({ec::BodyType::Dynamic, at, !rider && i % 2 == 1, {0.8f, 0.8f}, 0});
        }
    }
};

// A headless engine with a PhysicsSystem whose frame is exactly one physics step of 0.02 s (a float
// 0.02 would skip one now and then). Bodies are added as content makes them: built inactive, so that
// the components start with their final values.
class ComponentWorld {
public:
    ComponentWorld() {
        ec::EngineOptions options;
        options.headless = true;
        options.frameSeconds = 0.02;
        engine_ = std::make_unique<ec::Engine>(std::move(options));
        physics_ = std::make_unique<ec::PhysicsSystem>(engine_->world());
        engine_->SetPhysics(physics_.get());
    }
    ~ComponentWorld() {
        engine_->Shutdown();
        engine_->SetPhysics(nullptr);
        physics_.reset();
    }
    ComponentWorld(const ComponentWorld&) = delete;
    ComponentWorld& operator=(const ComponentWorld&) = delete;

    ec::World& world() { return engine_->world(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame();
    }

    // The plan's object with its collider, and a Rigidbody2D unless it is static (returned, else
    // null). Extra components from `addMore(object)` go on before the object becomes active.
    template <class AddMore>
    ec::Rigidbody2D* Add(const BodyPlan& plan, AddMore&& addMore) {
        ec::GameObject& object = world().CreateObject("Body");
        object.SetActive(false);
        object.transform().SetPosition(plan.position);
        ec::Rigidbody2D* body = nullptr;
        if (plan.type != ec::BodyType::Static) {
            body = &object.AddComponent<ec::Rigidbody2D>();
            body->SetBodyType(plan.type == ec::BodyType::Kinematic ? ec::RigidbodyType2D::Kinematic
                                                                   : ec::RigidbodyType2D::Dynamic);
        }
        addMore(object);
        if (plan.circle)
            object.AddComponent<ec::CircleCollider2D>().SetRadius(0.5f * plan.size.x);
        else
            object.AddComponent<ec::BoxCollider2D>().SetSize(plan.size);
        object.SetActive(true);
        return body;
    }
    ec::Rigidbody2D* Add(const BodyPlan& plan) {
        return Add(plan, [](ec::GameObject&) {});
    }

private:
    std::unique_ptr<ec::Engine> engine_;
    std::unique_ptr<ec::PhysicsSystem> physics_;
};

// The body and fixture the engine makes for a plan (friction 0.4, density 1, angular damping
// `angularDamping`), on Box2D alone.
inline b2Body* AddRawBody(b2World& world, const BodyPlan& plan, float angularDamping = 0.05f,
                          bool allowSleep = true) {
    b2BodyDef def;
    def.type = plan.type == ec::BodyType::Static      ? b2_staticBody
               : plan.type == ec::BodyType::Kinematic ? b2_kinematicBody
                                                      : b2_dynamicBody;
    def.position.Set(plan.position.x, plan.position.y);
    def.angularDamping = angularDamping;
    def.allowSleep = allowSleep;
    b2Body* body = world.CreateBody(&def);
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

// Position x, y and rotation (degrees) of each body, for comparing the sides byte for byte.
inline void AppendPose(std::vector<float>& state, const ec::Rigidbody2D& body) {
    state.push_back(body.position().x);
    state.push_back(body.position().y);
    state.push_back(body.rotation());
}
inline void AppendPose(std::vector<float>& state, const b2Body& body) {
    state.push_back(body.GetPosition().x);
    state.push_back(body.GetPosition().y);
    state.push_back(body.GetAngle() * (180.0f / b2_pi));
}

inline bool SameBytes(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace bench
