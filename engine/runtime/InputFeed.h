#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/InputScript.h"
#include "engine/scene/time/FrameHooks.h"

namespace ec {

class Engine;

// Frame step 1 for the input devices: the platform's events (InputEvents from its backend) and the
// input script's events of the frame reach ec::Input between BeginFrame and EndEvents, so both
// paths look the same to the game. Focus and quit events go to the engine as well.
class InputFeed : public FrameEventSource {
public:
    // Finds the window point of the first active UI node of a name (the UI module answers it).
    using NodeLocator = std::function<std::optional<std::pair<float, float>>(const std::string& name)>;

    InputFeed(Engine& engine, Input& input);
    ~InputFeed() override;
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    void SetNodeLocator(NodeLocator locator) { locateNode_ = std::move(locator); }
    // The input script's file, named in messages about its events.
    void SetScriptSource(std::string source) { scriptSource_ = std::move(source); }

    // Queued for the next frame's step 1, in order.
    void Queue(const InputEvent& event);
    void Queue(const ScriptEvent& event);

    void DeliverEvents() override;

private:
    struct Pending {
        bool fromScript;
        InputEvent platform;
        ScriptEvent script;
    };

    void ApplyScript(const ScriptEvent& event);
    void ApplyPlatform(const InputEvent& event);

    Engine& engine_;
    Input& input_;
    NodeLocator locateNode_;
    std::string scriptSource_ = "input script";
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
};

}  // namespace ec
