#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ec {

// One event of an input script, applied at the start of frame `frame` (frame 1 is the first).
struct ScriptEvent {
    enum class Kind { Key, Pointer, Focus, Quit };
    enum class PointerPhase { Down, Up, Move };

    long frame = 0;
    std::size_t index = 0;  // the event's place in the script's list, for messages
    Kind kind = Kind::Quit;
    std::string key;    // key name (InputNames), for Key
    bool down = false;  // Key: pressed or released; Focus: gained (true) or lost
    PointerPhase phase = PointerPhase::Down;
    std::string node;    // Pointer on a UI node by name; empty when x, y are given
    float x = 0, y = 0;  // window pixels from the top left
    int id = 0;          // finger id
};

// A JSON list of frame-numbered events, sorted by frame (stable for events of one frame).
class InputScript {
public:
    // Throws std::runtime_error naming `source` and the JSON place of the first bad entry
    // (an unknown key name included).
    static InputScript Parse(const std::string& text, const std::string& source);

    const std::vector<ScriptEvent>& Events() const { return events_; }
    // The `source` it was parsed from (its file name).
    const std::string& source() const { return source_; }

    // Events of `frame`, in script order; call with rising frame numbers.
    std::vector<ScriptEvent> TakeDue(long frame);

private:
    std::string source_;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

}  // namespace ec
