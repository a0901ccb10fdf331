#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/GraphicsSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/time/FrameHooks.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventHandlers.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "tests/support/ContentRoots.h"
#include "tests/support/EngineHarness.h"

namespace ec::test {

// Feeds queued input events to ec::Input in frame step 1, the way the runtime's input feed does.
class QueuedInput : public FrameEventSource {
public:
    explicit QueuedInput(Input& input) : input_(input) {}
    void Queue(std::function<void(Input&)> event) { pending_.push_back(std::move(event)); }
    void DeliverEvents() override {
        input_.BeginFrame();
        for (auto& event : pending_) event(input_);
        pending_.clear();
        input_.EndEvents(1.0f / 60);
    }

private:
    Input& input_;
    std::vector<std::function<void(Input&)>> pending_;
};

// Writes every UI event it gets as "<Event> <object>" into a shared journal.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    std::vector<std::string>* journal = nullptr;

    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnSelect() override { Note("Select"); }
    void OnDeselect() override { Note("Deselect"); }
    void OnSubmit() override { Note("Submit"); }
    void OnCancel() override { Note("Cancel"); }

private:
    void Note(const char* event) { journal->push_back(std::string(event) + " " + name()); }
};

// A headless engine on the fixture content with graphics (320 x 240), input and a UISystem, added
// as the runtime adds them. Canvas units equal pixels unless a test adds a scaler; window pixels
// have y down, so a node at canvas y lies at window y = Height - y.
class UIFixture : public ::testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;
    static constexpr const char* kInputConfig = R"({"inputs": {
        "Horizontal": {"keys": ["Right"], "negative_keys": ["Left"]},
        "Vertical": {"keys": ["Up"], "negative_keys": ["Down"]},
        "Submit": {"keys": ["Return"]},
        "Cancel": {"keys": ["Escape"]}}})";

    GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = harness.world().CreateObject(name);
        object.AddComponent<UICanvas>().sortingOrder = sortingOrder;
        return object;
    }

    // A node with a fixed size: its lower-left corner at `corner` (canvas units from the parent's
    // lower left), `size` large.
    GameObject& AddNode(GameObject& parent, const std::string& name, Vector2 corner, Vector2 size) {
        GameObject& object = harness.world().CreateObject(name);
        object.SetParent(&parent, false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = corner;
        rect.sizeDelta = size;
        return object;
    }

    // AddNode with a plain UIImage and a Recorder writing into `journal`.
    GameObject& AddTarget(GameObject& parent, const std::string& name, Vector2 corner, Vector2 size) {
        GameObject& object = AddNode(parent, name, corner, size);
        object.AddComponent<UIImage>();
        object.AddComponent<Recorder>().journal = &journal;
        return object;
    }

    // Pointer events in window pixels, applied at the start of the next frame.
    void Pointer(PointerPhase phase, float x, float y, PointerId id = 0) {
        feed.Queue([=](Input& input) { input.PointerEvent(id, phase, x, y); });
    }
    void Key(const std::string& key, bool down) {
        feed.Queue([=](Input& input) { input.KeyEvent(key, down); });
    }
    void Frame(int count = 1) { harness.StepFrames(count); }
    void Tap(const std::string& key) {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }

    // Before the harness, whose UI reads them until it shuts down.
    Input input{InputConfig::Parse(kInputConfig, "test input")};
    QueuedInput feed{input};
    EngineHarness harness{FixtureContent(), 1.0 / 60.0,
                          HarnessSystems{.graphics = true,
                                         .outputWidth = Width,
                                         .outputHeight = Height,
                                         .uiInput = &input,
                                         .devices = &feed}};
    GraphicsSystem& graphics = *harness.graphics();
    UISystem& ui = *harness.ui();
    std::vector<std::string> journal;
};

}  // namespace ec::test
