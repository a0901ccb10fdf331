/*
 * Gathers platform and script events in one queue and replays them into the input state once per
 * frame, in the order they were queued. Registering with the engine in the constructor is what
 * gets DeliverEvents called, and the destructor takes that registration back. Quit and focus
 * changes are also posted to the engine.
 */
#include "engine/runtime/InputFeed.h"

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/time/TimeState.h"

namespace ec {

InputFeed::InputFeed(Engine& engine, Input& input) : engine_(engine), input_(input) {
    engine_.AddEventSource(*this);
}

InputFeed::~InputFeed() { engine_.RemoveEventSource(*this); }

// Each entry fills only the half that fromScript selects; the other stays at its defaults.
void InputFeed::Queue(const InputEvent& event) { pending_.push_back({false, event, {}}); }

void InputFeed::Queue(const ScriptEvent& event) { pending_.push_back({true, {}, event}); }

void InputFeed::DeliverEvents() {
    input_.BeginFrame();
    // An event queued during delivery goes into the emptied pending_ and waits for the next frame.
    delivering_.swap(pending_);
    for (const Pending& event : delivering_) {
        if (event.fromScript)
            ApplyScript(event.script);
        else
            ApplyPlatform(event.platform);
    }
    delivering_.clear();
    // The engine has already advanced its time when sources are called, so this is the current
    // frame's delta, unaffected by time scaling.
    input_.EndEvents(engine_.time().unscaledDeltaTime());
}

// Quit and focus posted here still count in this frame: the engine delivers its own events after
// the event sources'.
void InputFeed::ApplyPlatform(const InputEvent& event) {
    input_.Apply(event);
    if (event.kind == InputEvent::Kind::Quit) engine_.PostQuit();
    if (event.kind == InputEvent::Kind::FocusGained) engine_.PostFocus(true);
    if (event.kind == InputEvent::Kind::FocusLost) engine_.PostFocus(false);
}

void InputFeed::ApplyScript(const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Kind::Key:
            input_.KeyEvent(event.key, event.down);
            break;
        case ScriptEvent::Kind::Focus:
            // Only a loss is passed to the input; a gain goes to the engine alone.
            if (!event.down) input_.FocusLost();
            engine_.PostFocus(event.down);
            break;
        case ScriptEvent::Kind::Quit:
            engine_.PostQuit();
            break;
        case ScriptEvent::Kind::Pointer: {
            float x = event.x, y = event.y;
            if (!event.node.empty()) {
                // A node name takes precedence over x and y, and is looked up at delivery, so the
                // point is where the node is in this frame. No locator and no matching node are
                // treated alike.
                const auto point = locateNode_ ? locateNode_(event.node) : std::nullopt;
                if (!point) {
                    Log::Warning(scriptSource_ + ": [" + std::to_string(event.index) + "] (frame " +
                                 std::to_string(event.frame) + "): no active UI node \"" + event.node +
                                 "\"; pointer event skipped");
                    // Drops this event only; the rest of the batch is still applied.
                    return;
                }
                x = point->first;
                y = point->second;
            }
            const PointerPhase phase = event.phase == ScriptEvent::PointerPhase::Down ? PointerPhase::Down
                                       : event.phase == ScriptEvent::PointerPhase::Up ? PointerPhase::Up
                                                                                      : PointerPhase::Move;
            input_.PointerEvent(event.id, phase, x, y);
            break;
        }
    }
}

}  // namespace ec
