/*
 * Builds animation clips from JSON and answers playback queries on them. Parse checks the document
 * strictly and fills sprite frames, keyframe tracks and events in rising time order; Sample and
 * CollectEvents depend on that order, and the looping arithmetic depends on a length above zero.
 * LocalTime turns a running play time into a time within the clip, the range that Sample works in.
 * CollectEvents takes the unwrapped play times instead, because it must know which loops an
 * interval crosses.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationJson.h"

namespace ec {
namespace {

// A time inside the clip; `after` is the previous entry's time when times must rise strictly.
float ReadTime(const AnimationJson& entry, float length, const float* after) {
    const AnimationJson field = entry.Field("time");
    const float time = field.Number();
    if (time < 0 || time > length) field.Fail("expected a time from 0 to the clip length");
    if (after != nullptr && time <= *after) field.Fail("times must rise");
    return time;
}

KeyframeTrack ReadTrack(const AnimationJson& track, float length) {
    std::vector<Keyframe> keys;
    for (const AnimationJson& entry : track.Items()) {
        entry.ExpectObject({"time", "value"});
        // The pointer into keys is only read during this call, before push_back can reallocate the
        // vector.
        const float time = ReadTime(entry, length, keys.empty() ? nullptr : &keys.back().time);
        keys.push_back({time, entry.Field("value").Number()});
    }
    if (keys.empty()) track.Fail("expected at least one key");
    return KeyframeTrack(std::move(keys));
}

AnimationEvent ReadEvent(const AnimationJson& entry, float length) {
    entry.ExpectObject({"time", "operation", "int", "float", "string"});
    AnimationEvent event;
    // No previous time is passed, so events may share a time and stand in any order in the file;
    // Parse sorts them afterwards.
    event.time = ReadTime(entry, length, nullptr);
    event.operation = entry.Field("operation").Text();
    // Each Has counts as 0 or 1, so the sum is the number of arguments given. With none,
    // event.argument keeps its default.
    const int arguments = entry.Has("int") + entry.Has("float") + entry.Has("string");
    if (arguments > 1) entry.Fail("at most one of \"int\", \"float\", \"string\"");
    if (entry.Has("int")) event.argument = entry.Field("int").Whole();
    if (entry.Has("float")) event.argument = entry.Field("float").Number();
    if (entry.Has("string")) {
        // Unlike a key, an argument may be an empty text.
        const AnimationJson text = entry.Field("string");
        if (!text.Value().is_string()) text.Fail("expected a text");
        event.argument = text.Value().get<std::string>();
    }
    return event;
}

}  // namespace

AnimationClip AnimationClip::Parse(const std::string& text, const std::string& source) {
    const nlohmann::json document = AnimationJson::ParseDocument(text, source);
    const AnimationJson root(document, source);
    root.ExpectObject({"length", "loop", "sprites", "tracks", "events"});

    AnimationClip clip;
    const AnimationJson length = root.Field("length");
    clip.length_ = length.Number();
    // A zero length would make fmod in LocalTime return NaN and CollectEvents divide by zero.
    if (clip.length_ <= 0) length.Fail("expected a length above 0 seconds");
    if (root.Has("loop")) clip.loop_ = root.Field("loop").Bool();

    if (root.Has("sprites")) {
        for (const AnimationJson& entry : root.Field("sprites").Items()) {
            entry.ExpectObject({"time", "sprite"});
            const float time =
                ReadTime(entry, clip.length_, clip.frames_.empty() ? nullptr : &clip.frames_.back().time);
            clip.frames_.push_back({time, entry.Field("sprite").Text()});
        }
    }
    if (root.Has("tracks")) {
        const AnimationJson tracks = root.Field("tracks");
        tracks.ExpectObject({"positionX", "positionY", "rotation", "scaleX", "scaleY"});
        // The names must match the list passed to ExpectObject above; a new track needs an entry
        // in both.
        const std::pair<const char*, KeyframeTrack*> targets[] = {{"positionX", &clip.positionX_},
                                                                  {"positionY", &clip.positionY_},
                                                                  {"rotation", &clip.rotation_},
                                                                  {"scaleX", &clip.scaleX_},
                                                                  {"scaleY", &clip.scaleY_}};
        for (const auto& [name, track] : targets)
            if (tracks.Has(name)) *track = ReadTrack(tracks.Field(name), clip.length_);
    }
    if (root.Has("events")) {
        for (const AnimationJson& entry : root.Field("events").Items())
            clip.events_.push_back(ReadEvent(entry, clip.length_));
        // The stable sort keeps events with equal times in file order, which is also the order
        // CollectEvents delivers them in.
        std::stable_sort(clip.events_.begin(), clip.events_.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Decode(const std::string& key, const std::string& text) {
    return std::make_shared<const AnimationClip>(Parse(text, key));
}

float AnimationClip::LocalTime(double playTime) const {
    if (playTime <= 0) return 0;
    if (!loop_) return static_cast<float>(std::min(playTime, static_cast<double>(length_)));
    // With a length of 2, a play time of 5 gives 1 and a play time of 4 gives 0, not 2. The
    // remainder is taken in double so that long play times keep their precision.
    return static_cast<float>(std::fmod(playTime, static_cast<double>(length_)));
}

AnimationPose AnimationClip::Sample(float time) const {
    time = std::clamp(time, 0.0f, length_);
    AnimationPose pose;
    if (!frames_.empty()) {
        // Finds the first frame later than time; the one before it is showing. With frames at 0,
        // 0.5 and 1, time 0.5 picks the second. Before the first frame's time, the first frame is
        // used.
        const auto after = std::upper_bound(frames_.begin(), frames_.end(), time,
                                            [](float t, const SpriteFrame& frame) { return t < frame.time; });
        pose.sprite = (after == frames_.begin() ? after : after - 1)->sprite;
    }
    pose.positionX = positionX_.Evaluate(time, 0);
    pose.positionY = positionY_.Evaluate(time, 0);
    pose.rotation = rotation_.Evaluate(time, 0);
    pose.scaleX = scaleX_.Evaluate(time, 1);
    pose.scaleY = scaleY_.Evaluate(time, 1);
    return pose;
}

// Appends to out without clearing it. With fromInclusive false, back-to-back intervals that share
// a bound deliver an event on that bound once.
void AnimationClip::CollectEvents(double from, double to, bool fromInclusive,
                                  std::vector<AnimationEvent>& out) const {
    if (events_.empty() || to < from) return;
    const auto inRange = [&](double at) { return (fromInclusive ? at >= from : at > from) && at <= to; };
    if (!loop_) {
        for (const AnimationEvent& event : events_)
            if (inRange(event.time)) out.push_back(event);
        return;
    }
    const double length = length_;
    // Loop k spans play times [k * length, (k + 1) * length]; an event at the clip's end belongs to
    // the loop it ends, so loop floor(from / length) - 1 can still hold one at exactly `from`.
    const long long last = static_cast<long long>(std::floor(to / length));
    // With length 2 and from 4, this starts at loop 1, whose end event falls at 4. Over very long
    // intervals only the last kMaxLoopsPerCollect loops are kept and earlier events are dropped.
    const long long first =
        std::max(static_cast<long long>(std::floor(from / length)) - 1, last - kMaxLoopsPerCollect + 1);
    // Going loop by loop keeps the output in time order: at a wrap, an event at the clip's end
    // comes before one at time 0 of the next loop.
    for (long long loop = std::max(first, 0LL); loop <= last; ++loop)
        for (const AnimationEvent& event : events_)
            if (inRange(static_cast<double>(loop) * length + event.time)) out.push_back(event);
}

}  // namespace ec
