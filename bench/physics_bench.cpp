// Physics benchmarks on a level-sized world: 300 static colliders (ground tiles, walls, platforms, a few
// fire hazards), 10 kinematic lifts moved by position, 30 dynamic bodies kept awake: 10 ride the lifts,
// 20 are pushed to and fro on the ground.
//
//   physics_bench                          physics_step_ratio and box_cast_search_ms
//   physics_bench --only wrapper|raw [--steps N]
//                                          runs N steps (default 300) of one side only and prints a
//                                          checksum of the final positions; bench/physics_instr.sh runs
//                                          both under callgrind, collecting only inside MeasuredSteps
//
// physics_step_ratio: one step through ec::PhysicsWorld (contact events collected) against raw Box2D
// stepping the same world with the same inputs; interleaved rounds in rotating order, median of the
// per-round ratios, with a raw-against-raw control. All worlds must end with byte-identical positions.

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "bench/PhysicsBenchWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using ec::BodyType;
using ec::PhysicsVec2;

constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr int kFloorLayer = bench::LiftLevel::FloorLayer;
constexpr int kHazardLayer = bench::LiftLevel::HazardLayer;
// These steps run untimed before the first round, but they count as steps 0 to 49, so the timed
// rounds begin at step 50.
constexpr int kWarmupSteps = 50;
constexpr int kRounds = 41;
constexpr int kStepsPerRound = 25;

using bench::BodyPlan;
using Level = bench::LiftLevel;

inline PhysicsVec2 ToPhysics(ec::Vector2 v) { return {v.x, v.y}; }

// The inputs of one step, the same for both sides: lifts go up and down or to and fro.
PhysicsVec2 LiftTarget(const BodyPlan& start, int step, int i) {
    // The result depends only on the step number and the lift's index, so both sides compute the
    // same floats. Adding i shifts each lift's phase by one radian, and a full swing takes about
    // 209 steps (2 pi / 0.03).
    const float swing = std::sin(0.03f * step + i);
    return i % 2 == 0 ? PhysicsVec2{start.position.x, start.position.y + swing}
                      : PhysicsVec2{start.position.x + 2.0f * swing, start.position.y};
}

// The push flips every 50 steps, and neighbouring bodies start in opposite directions. For step 60
// and j = 1, 60 / 50 + 1 = 2 is even, so the force is +4; at step 49 the same body gets -4.
PhysicsVec2 Push(int step, int j) { return {((step / 50 + j) % 2 == 0 ? 4.0f : -4.0f), 0.0f}; }

// Drives the level through ec::PhysicsWorld. It keeps a reference to the level and reads it in
// each step, so the level must outlive it.
class WrapperSide {
public:
    explicit WrapperSide(const Level& level) : level_(level), world_({0.0f, kGravity}) {
        for (const BodyPlan& plan : level.bodies) {
            ec::BodyDef body;
            body.type = plan.type;
            body.position = ToPhysics(plan.position);
            // Dynamic bodies may not sleep, so a step does not get cheaper as they settle. RawSide
            // passes the same condition; a difference here would change both the work and the
            // positions.
            body.allowSleep = plan.type != BodyType::Dynamic;
            const ec::BodyId id = world_.CreateBody(body);
            ec::ColliderDef collider;
            collider.shape = plan.circle ? ec::ColliderShape::Circle : ec::ColliderShape::Box;
            collider.size = ToPhysics(plan.size);
            // Size and radius are filled in for either shape. The radius is half the width, so a
            // ball of width 1 gets 0.5.
            collider.radius = 0.5f * plan.size.x;
            collider.layer = plan.layer;
            world_.CreateCollider(id, collider);
            // Ids are stored in plan order, because level_.lifts and level_.pushed hold indices
            // that are used for both level_.bodies and bodies_.
            bodies_.push_back(id);
        }
    }

    // The step number is absolute, since the inputs are computed from it. Successive calls must
    // continue where the last one ended (0 to 49, then 50 to 74), or the sides stop receiving the
    // same motion.
    void Run(int firstStep, int count) {
        for (int step = firstStep; step < firstStep + count; ++step) {
            for (std::size_t i = 0; i < level_.lifts.size(); ++i) {
                const int k = level_.lifts[i];
                world_.MovePosition(bodies_[k], LiftTarget(level_.bodies[k], step, static_cast<int>(i)));
            }
            for (std::size_t j = 0; j < level_.pushed.size(); ++j) {
                world_.AddForce(bodies_[level_.pushed[j]], Push(step, static_cast<int>(j)));
            }
            // Events are only counted, and the count includes the warm-up steps.
            events_ += world_.Step(kStep).size();
        }
    }

    // Gives x, y and rotation for every body in plan order, static ones included. StepRatio
    // compares this byte for byte with RawSide's state, so the order and number of values must
    // stay the same on both sides.
    std::vector<float> State() const {
        std::vector<float> state;
        for (ec::BodyId id : bodies_) {
            state.push_back(world_.Position(id).x);
            state.push_back(world_.Position(id).y);
            state.push_back(world_.Rotation(id));
        }
        return state;
    }

    ec::PhysicsWorld& World() { return world_; }
    std::uint64_t Events() const { return events_; }

private:
    const Level& level_;
    ec::PhysicsWorld world_;
    std::vector<ec::BodyId> bodies_;
    std::uint64_t events_ = 0;
};

// The same world on Box2D alone: the definitions PhysicsWorld makes from the plans above, no listener.
class RawSide {
public:
    // Bodies are added in the same order as in WrapperSide, because Box2D's results can depend on
    // creation order and the final positions must match to the bit.
    explicit RawSide(const Level& level) : level_(level), world_({0.0f, kGravity}) {
        for (const BodyPlan& plan : level.bodies)
            bodies_.push_back(bench::AddRawBody(world_, plan, 0.05f, plan.type != BodyType::Dynamic));
    }

    void Run(int firstStep, int count) {
        for (int step = firstStep; step < firstStep + count; ++step) {
            // Clearing keeps the capacity, so after the first step this vector needs no further
            // allocation.
            saved_.clear();
            for (std::size_t i = 0; i < level_.lifts.size(); ++i) {
                const int k = level_.lifts[i];
                b2Body* body = bodies_[k];
                const PhysicsVec2 target = LiftTarget(level_.bodies[k], step, static_cast<int>(i));
                // The velocity must be read before the next line overwrites it; entry i belongs to
                // lift i and is put back after the step.
                saved_.push_back(body->GetLinearVelocity());
                // Chooses the velocity that covers the remaining distance in exactly one step: a
                // lift 0.03 units from its target gets 0.03 / 0.02 = 1.5 units/s.
                body->SetLinearVelocity((1.0f / kStep) * (b2Vec2(target.x, target.y) - body->GetPosition()));
            }
            for (std::size_t j = 0; j < level_.pushed.size(); ++j) {
                const PhysicsVec2 push = Push(step, static_cast<int>(j));
                bodies_[level_.pushed[j]]->ApplyForceToCenter(b2Vec2(push.x, push.y), true);
            }
            // The 8 velocity and 3 position iterations affect the solver's result, so they have to
            // agree with the wrapper's for identical positions.
            world_.Step(kStep, 8, 3);
            // The lifts get their earlier velocities back, so the speed set above acts for this
            // one step only.
            for (std::size_t i = 0; i < level_.lifts.size(); ++i) {
                bodies_[level_.lifts[i]]->SetLinearVelocity(saved_[i]);
            }
        }
    }

    std::vector<float> State() const {
        std::vector<float> state;
        for (const b2Body* body : bodies_) bench::AppendPose(state, *body);
        return state;
    }

private:
    const Level& level_;
    b2World world_;
    std::vector<b2Body*> bodies_;
    std::vector<b2Vec2> saved_;
};

// The only code callgrind counts (bench/physics_instr.sh toggles collection on this name).
template <typename Side>
__attribute__((noinline)) void MeasuredSteps(Side& side, int firstStep, int count) {
    side.Run(firstStep, count);
}

// Returns the time of the whole batch in milliseconds; StepRatio divides by the batch size where
// it needs the time per step.
template <typename Side>
double TimedSteps(Side& side, int firstStep, int count) {
    return bench::MillisecondsOf([&] { MeasuredSteps(side, firstStep, count); });
}

// Hashes the bit patterns, not the values, so 0.0 and -0.0 give different sums, and so does a
// change in the order of the bodies.
std::uint64_t Checksum(const std::vector<float>& state) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the bytes
    const auto* bytes = reinterpret_cast<const unsigned char*>(state.data());
    for (std::size_t i = 0; i < state.size() * sizeof(float); ++i) {
        // The multiplication is meant to overflow: unsigned arithmetic wraps modulo 2^64.
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Steps three separate worlds through the same step numbers. The return value reports only whether
// their positions agree; the time goal is recorded separately and reaches the exit status through
// GoalsExitStatus.
int StepRatio(const Level& level) {
    WrapperSide wrapper(level);
    RawSide raw(level);
    RawSide control(level);
    wrapper.Run(0, kWarmupSteps);
    raw.Run(0, kWarmupSteps);
    control.Run(0, kWarmupSteps);

    std::vector<double> ratios;
    std::vector<double> controls;
    std::vector<double> wrapperMs;
    std::vector<double> rawMs;
    for (int round = 0; round < kRounds; ++round) {
        // All three sides run the same range in a round: 50 to 74 in round 0, 75 to 99 in round 1.
        const int first = kWarmupSteps + round * kStepsPerRound;
        double times[3] = {0.0, 0.0, 0.0};
        // Rotate which side runs first, and reverse every other cycle, so no side always runs warm.
        for (int slot = 0; slot < 3; ++slot) {
            // Rounds 0 to 2 run the sides as 0 1 2, 1 2 0 and 2 0 1; rounds 3 to 5 as 2 1 0, 1 0 2
            // and 0 2 1. Six rounds thus cover all six orders. Times are stored by side, not by
            // slot.
            const int rotated = (slot + round) % 3;
            const int side = (round / 3) % 2 == 0 ? rotated : 2 - rotated;
            if (side == 0) {
                times[0] = TimedSteps(wrapper, first, kStepsPerRound);
            } else if (side == 1) {
                times[1] = TimedSteps(raw, first, kStepsPerRound);
            } else {
                times[2] = TimedSteps(control, first, kStepsPerRound);
            }
        }
        // Dividing within a round compares times taken close together, so slow drift in the
        // machine's speed largely cancels out. The control ratio should stay near 1 and shows the
        // noise of the measurement.
        ratios.push_back(times[0] / times[1]);
        controls.push_back(times[2] / times[1]);
        wrapperMs.push_back(times[0] / kStepsPerRound);
        rawMs.push_back(times[1] / kStepsPerRound);
    }

    const bool identical =
        bench::SameBytes(wrapper.State(), raw.State()) && bench::SameBytes(raw.State(), control.State());
    // 50 + 41 * 25 = 1075 steps, the warm-up included, to match what Events() has counted.
    const int steps = kWarmupSteps + kRounds * kStepsPerRound;
    std::printf(
        "physics step: ec::PhysicsWorld %.4f ms, raw Box2D %.4f ms (medians), A/A control %.3f x, "
        "%.1f events a step, positions %s\n",
        bench::Median(wrapperMs), bench::Median(rawMs), bench::Median(controls),
        static_cast<double>(wrapper.Events()) / steps, identical ? "byte-identical" : "DIFFER");
    bench::GoalAtMost("physics_step_ratio", bench::Median(ratios), "x", 1.10);
    return identical ? 0 : 1;
}

// Casts into a world that is never stepped, so every body is still where its plan put it.
int BoxCastSearch(const Level& level) {
    WrapperSide side(level);
    ec::PhysicsWorld& world = side.World();
    const std::uint32_t mask = (1u << kFloorLayer) | (1u << kHazardLayer);
    const PhysicsVec2 probe{1.0f, 0.5f};
    const PhysicsVec2 down{0.0f, -1.0f};

    std::vector<double> times;
    int hits = 0;
    for (int round = 0; round < 101; ++round) {
        // Reset in every round, so the count printed and checked at the end is that of the last
        // round alone.
        hits = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) {
            // The positions run from x = 150 down to 130.1 in steps of 0.1, each with a cast at
            // the centre and one a unit to either side.
            const PhysicsVec2 p{150.0f - 0.1f * i, 2.0f};
            for (float dx : {0.0f, -1.0f, 1.0f}) {
                hits +=
                    world.BoxCast({p.x + dx, p.y + 8.0f}, probe, 0.0f, down, 20.0f, mask).has_value() ? 1 : 0;
            }
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("box cast search: 200 positions x 3 casts, %d hits\n", hits);
    bench::GoalAtMost("box_cast_search_ms", bench::Median(times), "ms", 1);
    // Every one of the 200 * 3 casts must hit; a miss fails the run whatever the time was.
    return hits == 600 ? 0 : 1;
}

// There is no warm-up here: counting starts at step 0. Building the world and reading its state
// stay outside MeasuredSteps, so callgrind leaves them out.
int OneSide(const Level& level, const std::string& which, int steps) {
    std::vector<float> state;
    if (which == "wrapper") {
        WrapperSide side(level);
        MeasuredSteps(side, 0, steps);
        state = side.State();
    } else if (which == "raw") {
        RawSide side(level);
        MeasuredSteps(side, 0, steps);
        state = side.State();
    } else {
        std::fprintf(stderr, "--only takes wrapper or raw\n");
        return 2;
    }
    std::printf("positions checksum %016llx\n", static_cast<unsigned long long>(Checksum(state)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Level level;
    std::string only;
    int steps = 300;
    // Arguments are read in pairs. A last flag without a value is ignored, and an unknown flag is
    // skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--only") {
            only = argv[i + 1];
        } else if (flag == "--steps") {
            // atoi gives 0 for text that is not a number, which becomes 1 step here, as do
            // negative values.
            steps = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    // The step count is used only on this path; without --only it has no effect.
    if (!only.empty()) {
        return OneSide(level, only, steps);
    }
    // Both benchmarks run even if the first one fails, so both results are printed. A failed
    // position or hit check decides the exit status before the goals do.
    const int stepResult = StepRatio(level);
    const int castResult = BoxCastSearch(level);
    return stepResult != 0 ? stepResult : castResult != 0 ? castResult : bench::GoalsExitStatus();
}
