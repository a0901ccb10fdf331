/*
 * Turns a JSON list into checked events and hands them out by frame number. Parsing is all or
 * nothing: the first bad entry throws with its place in the list, so a script that loads has a
 * valid kind, key name and frame in each event. After sorting, a cursor moves through the list
 * once and never goes back.
 */
#include "engine/runtime/InputScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/JsonText.h"
#include "engine/input/InputNames.h"

namespace ec {
namespace {

using nlohmann::json;

// Typed access to one entry, with errors that name the spot, such as "run.json: [2].frame:
// expected a whole number >= 1". The readers use at(), which throws the JSON library's own error
// for an absent key, so call Has first. The entry is held by reference and must outlive the
// reader.
struct EntryReader {
    const json& entry;
    std::string place;

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(place + "." + key + ": " + what);
    }
    bool Has(const std::string& key) const { return entry.contains(key); }
    bool Bool(const std::string& key) const {
        if (!entry.at(key).is_boolean()) Fail(key, "expected true or false");
        return entry.at(key).get<bool>();
    }
    long Whole(const std::string& key, long min) const {
        const json& v = entry.at(key);
        // A value written as 3.0 is a floating-point number to the JSON library and is rejected,
        // like one below min.
        if (!v.is_number_integer() || v.get<long>() < min)
            Fail(key, "expected a whole number >= " + std::to_string(min));
        return v.get<long>();
    }
    float Number(const std::string& key) const {
        if (!entry.at(key).is_number()) Fail(key, "expected a number");
        return entry.at(key).get<float>();
    }
    std::string Text(const std::string& key) const {
        // Empty text is refused, so an empty node in an event can only mean that coordinates were
        // given.
        if (!entry.at(key).is_string() || entry.at(key).get<std::string>().empty())
            Fail(key, "expected a text");
        return entry.at(key).get<std::string>();
    }
};

// The first of key, pointer, focus and quit that is present decides the kind, and the others are
// not looked at. A quit counts by its presence, whatever its value.
ScriptEvent ReadEvent(const EntryReader& r) {
    ScriptEvent e;
    if (!r.entry.is_object()) throw std::runtime_error(r.place + ": expected an object");
    if (!r.Has("frame")) r.Fail("frame", "missing");
    e.frame = r.Whole("frame", 1);
    if (r.Has("key")) {
        e.kind = ScriptEvent::Kind::Key;
        e.key = r.Text("key");
        // Called only for its exception, so that an unknown key name fails at load and not in the
        // middle of a run.
        try {
            InputNames::KeyNamed(e.key);
        } catch (const std::invalid_argument& error) {
            r.Fail("key", error.what());
        }
        if (!r.Has("down")) r.Fail("down", "missing");
        e.down = r.Bool("down");
    } else if (r.Has("pointer")) {
        e.kind = ScriptEvent::Kind::Pointer;
        const std::string phase = r.Text("pointer");
        if (phase == "down")
            e.phase = ScriptEvent::PointerPhase::Down;
        else if (phase == "up")
            e.phase = ScriptEvent::PointerPhase::Up;
        else if (phase == "move")
            e.phase = ScriptEvent::PointerPhase::Move;
        else
            r.Fail("pointer", "expected \"down\", \"up\" or \"move\"");
        if (r.Has("node")) {
            e.node = r.Text("node");
        } else {
            if (!r.Has("x") || !r.Has("y")) r.Fail("pointer", "needs \"node\" or \"x\" and \"y\"");
            e.x = r.Number("x");
            e.y = r.Number("y");
        }
        if (r.Has("id")) e.id = static_cast<int>(r.Whole("id", 0));
    } else if (r.Has("focus")) {
        e.kind = ScriptEvent::Kind::Focus;
        e.down = r.Bool("focus");
    } else if (r.Has("quit")) {
        e.kind = ScriptEvent::Kind::Quit;
    } else {
        throw std::runtime_error(r.place + ": expected one of \"key\", \"pointer\", \"focus\", \"quit\"");
    }
    return e;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    json root;
    try {
        root = JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        throw std::runtime_error(source + ": " + error.what());
    }
    if (!root.is_array()) throw std::runtime_error(source + ": expected a JSON list of events");
    InputScript script;
    script.source_ = source;
    for (size_t i = 0; i < root.size(); ++i) {
        script.events_.push_back(ReadEvent({root[i], source + ": [" + std::to_string(i) + "]"}));
        // Recorded before the sort, so messages point at the entry's place in the file.
        script.events_.back().index = i;
    }
    // Entries with frames 5, 2, 5 end up as indices 1, 0, 2: the two events of frame 5 keep their
    // written order, which a key press and release in one frame depends on.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

// Takes everything up to the frame, so events of skipped frames are late but not lost. With events
// at 2, 5 and 5, frame 4 returns the first, frame 5 the other two, and asking for 5 again returns
// none.
std::vector<ScriptEvent> InputScript::TakeDue(long frame) {
    std::vector<ScriptEvent> due;
    while (next_ < events_.size() && events_[next_].frame <= frame) due.push_back(events_[next_++]);
    return due;
}

}  // namespace ec
