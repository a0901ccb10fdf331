#pragma once

namespace ec {

// The engine's frame times (read by game code through ec::Time). Fed once per frame with the
// frame clock's seconds; also counts the physics steps owed by scaled time. Main thread only.
class TimeState {
public:
    // Seconds of the frame (fixedDeltaTime inside a physics step), scaled by timeScale.
    float deltaTime() const { return static_cast<float>(inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    // Scaled seconds since the start (the physics clock inside a physics step).
    float time() const { return static_cast<float>(inPhysicsStep_ ? fixedTime_ : time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double timeAsDouble() const { return time_; }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    // Frames begun so far; 1 during the first frame.
    int frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    float timeScale() const { return timeScale_; }
    // 0 stops scaled time (game pause); throws std::invalid_argument for negative values.
    void SetTimeScale(float scale);
    float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    // Physics step length in seconds; throws std::invalid_argument unless > 0.
    void SetFixedDeltaTime(float seconds);
    float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }
    // Caps a frame's delta (a long stall does not become one huge step); throws unless > 0.
    void SetMaximumDeltaTime(float seconds);

    // Starts a frame that lasted `seconds` of real time (capped at maximumDeltaTime).
    void BeginFrame(double seconds);
    // True while a physics step is owed; consumes it and switches the clocks to it.
    bool BeginPhysicsStep();
    void EndPhysicsStep() { inPhysicsStep_ = false; }

private:
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double owedPhysics_ = 0;  // scaled seconds not yet covered by physics steps
    int frameCount_ = 0;
    bool inPhysicsStep_ = false;
    float timeScale_ = 1;
    double fixedDeltaTime_ = 0.02;
    double maximumDeltaTime_ = 0.3333;
};

}  // namespace ec
