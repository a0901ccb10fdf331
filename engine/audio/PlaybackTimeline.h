#pragma once

namespace ec {

// Where a sound is in its clip, worked out from the caller's clock alone, so that every backend
// (and a test) agrees on when a sound ends. Times are seconds; `now` may come from any clock that
// does not run backwards.
class PlaybackTimeline {
public:
    // A new clip length stops playback.
    void SetLength(double seconds);
    double Length() const { return length_; }

    // Looping keeps the current position; a sound that already ended stays ended.
    void SetLoop(bool loop, double now);
    bool Loop() const { return loop_; }

    // Starts from the position sought while stopped (see Seek), else from the beginning; a playing or
    // paused sound starts over.
    void Play(double now);
    // Ends playback; the position goes back to 0.
    void Stop();
    // Holds the position; does nothing unless playing.
    void Pause(double now);
    // Goes on from the held position; does nothing unless paused.
    void UnPause(double now);
    // Moves the position, clamped to 0..length: at once when playing, the held one when paused, and
    // the start of the next Play when stopped. Seeking a sound that does not loop to its end ends it.
    void Seek(double seconds, double now);

    // The position in the clip, within 0..length; 0 once a sound that does not loop has ended.
    double Position(double now) const;
    // True from Play until the clip ends (never, when looping); false when paused or stopped.
    bool IsPlaying(double now) const;
    bool IsPaused() const { return state_ == State::Paused; }

private:
    enum class State { Stopped, Playing, Paused };

    bool Ended(double now) const;
    // Turns a sound that has ended into a stopped one, so that changes start from the right state.
    void Settle(double now);

    State state_ = State::Stopped;
    double length_ = 0;
    bool loop_ = false;
    double startedAt_ = 0;  // the clock time at which position 0 played (playing only)
    double held_ = 0;       // paused: the position; stopped: where the next Play starts
};

}  // namespace ec
