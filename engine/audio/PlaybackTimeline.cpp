/*
 * Works out positions by subtraction, with no per-frame update: a playing sound keeps only
 * startedAt_, any other state keeps held_. Nothing signals an ending, so Pause, Seek and SetLoop
 * call Settle before they act.
 */
#include "engine/audio/PlaybackTimeline.h"

#include <algorithm>
#include <cmath>

namespace ec {

void PlaybackTimeline::SetLength(double seconds) {
    Stop();
    length_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
}

bool PlaybackTimeline::Ended(double now) const {
    // An empty clip has ended even when looping, which also keeps a zero length out of fmod.
    return length_ <= 0 || (!loop_ && now - startedAt_ >= length_);
}

void PlaybackTimeline::Settle(double now) {
    if (state_ == State::Playing && Ended(now)) Stop();
}

void PlaybackTimeline::SetLoop(bool loop, double now) {
    Settle(now);
    // Drops finished rounds: 7 s into a looping 3 s clip the position is 1, so turning looping off
    // leaves 2 s to play instead of ending at once.
    if (state_ == State::Playing) startedAt_ = now - Position(now);
    loop_ = loop;
}

void PlaybackTimeline::Play(double now) {
    const double start = state_ == State::Stopped ? held_ : 0.0;
    state_ = State::Playing;
    startedAt_ = now - start;
    held_ = 0;
}

void PlaybackTimeline::Stop() {
    state_ = State::Stopped;
    held_ = 0;
}

void PlaybackTimeline::Pause(double now) {
    Settle(now);
    if (state_ != State::Playing) return;
    held_ = Position(now);
    state_ = State::Paused;
}

void PlaybackTimeline::UnPause(double now) {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    startedAt_ = now - held_;
    held_ = 0;
}

void PlaybackTimeline::Seek(double seconds, double now) {
    Settle(now);
    const double position = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length_);
    if (state_ == State::Playing) {
        startedAt_ = now - position;
    } else {
        held_ = position;
    }
}

double PlaybackTimeline::Position(double now) const {
    if (state_ != State::Playing) return held_;
    if (Ended(now)) return 0;
    // A clock reading before startedAt_ counts as position 0.
    const double elapsed = std::max(now - startedAt_, 0.0);
    return loop_ ? std::fmod(elapsed, length_) : elapsed;
}

bool PlaybackTimeline::IsPlaying(double now) const { return state_ == State::Playing && !Ended(now); }

}  // namespace ec
