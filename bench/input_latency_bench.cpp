// Input delay of the real first level, in frames: with the hen standing still, a key goes down
// before frame k through the input script (the path the window's keys take too), and the hen must
// react in frame k. Right and Left must change its x velocity that way, Space (the jump) its y
// velocity upwards, compared with frame k - 1. The delay counts the frames from k on in which the
// hen could have reacted and did not: walking acts in physics steps, so a frame that runs none
// (one in six at 60 frames per second and 50 steps per second) moves no body and is not counted;
// the jump acts in the frame step and every frame counts. Each key is pressed in several frames
// of the six-frame step pattern.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/Goal.h"
#include "bench/LevelRun.h"

namespace {

struct Probe {
    const char* key;
    bool jump;    // reacts on y (upwards) in any frame; walking reacts on x in frames with a physics step
    float sign;   // the direction of the expected velocity change
    long hold;    // frames the key stays down
    long settle;  // frames after the press until the hen stands still again
};

const Probe Right{"Right", false, 1.0f, 10, 71};
const Probe Left{"Left", false, -1.0f, 10, 71};
const Probe Space{"Space", true, 1.0f, 3, 121};

// The hen has come to rest on the start floor by then.
constexpr long FirstPressFrame = 30;
constexpr int Rounds = 6;
// A velocity change smaller than this is noise of a resting body; one physics step of walking
// adds about 1.1 units/s and a jump gives 6.
constexpr float ReactionSpeed = 0.5f;
constexpr float RestingSpeed = 0.05f;
// Frames waited for a reaction before the probe counts as lost.
constexpr long GiveUpFrames = 30;

std::string Event(long frame, const char* key, bool down) {
    return "{\"frame\": " + std::to_string(frame) + ", \"key\": \"" + key +
           "\", \"down\": " + (down ? "true" : "false") + "}";
}

struct Press {
    const Probe* probe;
    long frame;
};

float Along(const Probe& probe, ec::Vector2 velocity) { return probe.jump ? velocity.y : velocity.x; }

}  // namespace

int main() {
    try {
        std::vector<Press> presses;
        long frame = FirstPressFrame;
        for (int round = 0; round < Rounds; ++round)
            for (const Probe* probe : {&Right, &Left, &Space}) {
                presses.push_back({probe, frame});
                frame += probe->settle;
            }
        std::string script = "[";
        for (const Press& press : presses) {
            if (script.size() > 1) script += ",\n";
            script += Event(press.frame, press.probe->key, true) + ",\n" +
                      Event(press.frame + press.probe->hold, press.probe->key, false);
        }
        script += "]";

        bench::LevelRun run("input_latency", script);
        long worst = 0;
        for (const Press& press : presses) {
            const Probe& probe = *press.probe;
            run.RunTo(press.frame - 1);
            const ec::Vector2 before = run.HenBody().velocity();
            if (std::abs(before.x) > RestingSpeed || std::abs(before.y) > RestingSpeed) {
                std::fprintf(stderr, "frame %ld: the hen is not at rest before %s (velocity %.3f, %.3f)\n",
                             run.frame(), probe.key, before.x, before.y);
                return 1;
            }
            long delay = 0;
            bool firstFrameStepless = false;
            for (;;) {
                const float fixedTime = run.engine().time().fixedTime();
                run.RunFrame();
                const bool stepped = run.engine().time().fixedTime() != fixedTime;
                if (run.frame() == press.frame) firstFrameStepless = !stepped;
                const float change =
                    probe.sign * (Along(probe, run.HenBody().velocity()) - Along(probe, before));
                if (change > ReactionSpeed) break;
                if (probe.jump || stepped) ++delay;
                if (run.frame() - press.frame >= GiveUpFrames) {
                    std::fprintf(stderr,
                                 "%s down before frame %ld: the hen did not react within %ld frames\n",
                                 probe.key, press.frame, GiveUpFrames);
                    return 1;
                }
            }
            std::printf("%-5s down before frame %ld%s: the hen reacts in frame %ld, delay %ld\n", probe.key,
                        press.frame,
                        !probe.jump && firstFrameStepless ? " (a frame without a physics step)" : "",
                        run.frame(), delay);
            worst = std::max(worst, delay);
        }
        bench::GoalAtMost("level_input_delay_frames", static_cast<double>(worst), "frames", 0, 0);
        return bench::GoalsExitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "input_latency: %s\n", error.what());
        return 1;
    }
}
