#pragma once

#include <map>
#include <string>

#include "engine/input/Gamepads.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointers.h"
#include "engine/input/SmoothedAxis.h"

namespace ec {

// The input devices the game reads each frame: keys, named buttons and axes, pads and pointers.
// The engine feeds it once per frame, in this order:
//   BeginFrame();  then the frame's events: Apply (the platform's events, which a backend such as
//   engine/input/internal/SdlInputEvents turns into InputEvents) or KeyEvent / PointerEvent /
//   FocusLost (input script);  then EndEvents(unscaled frame seconds).
// Both event paths give the same state. Main thread only.
class Input {
public:
    explicit Input(InputConfig config);

    // Ends the last frame's edges: "down" and "up" last exactly one frame.
    void BeginFrame();
    // Advances the smoothed axes by the frame's unscaled time (so they move while paused).
    void EndEvents(float unscaledSeconds);

    // Keys, mouse, touch, pads, focus loss and window size changes; focus gained and quit change
    // nothing here (the engine takes them).
    void Apply(const InputEvent& event);
    // Throws std::invalid_argument for a name InputNames does not know.
    void KeyEvent(const std::string& keyName, bool down);
    void KeyEvent(Key key, bool down);
    // `x`, `y` in window pixels from the top left; the mouse's left button is Pointers::mouseId.
    void PointerEvent(PointerId id, PointerPhase phase, float x, float y);
    void PadButtonEvent(PadId pad, PadButton button, bool down);
    // `value` in -1..1.
    void PadAxisEvent(PadId pad, PadAxis axis, float value);
    // Held keys, pointers and pad buttons are released and report up in the current frame.
    void FocusLost();
    // Touch events come in window fractions; this turns them into pixels. Kept up to date by the
    // window's size-changed events; the engine sets the first size.
    void SetWindowSize(int width, int height);

    // Keys by name (InputNames); each throws std::invalid_argument for a name it does not know.
    bool GetKey(const std::string& keyName) const;      // held
    bool GetKeyDown(const std::string& keyName) const;  // pressed this frame
    bool GetKeyUp(const std::string& keyName) const;    // released this frame
    // A key, mouse button, pad button or finger went down this frame.
    bool AnyKeyDown() const;

    // Named inputs of the config; each throws std::invalid_argument naming an unknown name, so a
    // typo never reads as "not pressed".
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    // -1..1 at once: keys give -1, 0 or 1, pad axes their dead-zoned value.
    float GetAxisRaw(const std::string& name) const;
    // GetAxisRaw, smoothed when the input has a sensitivity in the config.
    float GetAxis(const std::string& name) const;

    const Keyboard& GetKeyboard() const { return keyboard_; }
    const Pointers& GetPointers() const { return pointers_; }
    const Gamepads& GetGamepads() const { return pads_; }
    const InputConfig& Config() const { return config_; }

    // The devices of the running program, for game code; throws std::logic_error when none is
    // installed. Install returns the one it replaces (null for none).
    static Input& Current();
    static Input* Install(Input* input);

private:
    // A name is looked up in the whole name table; game code asks by name every frame, so each
    // name is looked up once. Throws std::invalid_argument for an unknown name.
    Key KeyCode(const std::string& name) const;
    const InputBinding& Binding(const std::string& name) const;
    ButtonState ButtonOf(const InputBinding& binding) const;
    float RawOf(const InputBinding& binding) const;

    InputConfig config_;
    Keyboard keyboard_;
    Pointers pointers_;
    Gamepads pads_;
    std::map<std::string, SmoothedAxis> smoothed_;
    mutable std::map<std::string, Key, std::less<>> keyCodes_;
    bool otherMouseButtonDown_ = false;  // buttons other than the left one count only for AnyKeyDown
    int windowWidth_ = 1280;
    int windowHeight_ = 720;
};

}  // namespace ec
