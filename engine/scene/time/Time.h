#pragma once

namespace ec {

// The running engine's frame times for game code (see TimeState for each value's meaning).
// Throws std::logic_error when no engine runs.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace ec
