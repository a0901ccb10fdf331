/*
 * Keeps the state of keyboard, pointers and pads for the current frame and answers for named
 * buttons and axes by combining them through the config's bindings. Apply sorts events to the
 * devices, using the same calls that scripted input makes for keys and pointers. Buttons and raw
 * axes are worked out from the devices at each query, while smoothed axes move only in EndEvents.
 * EndEvents must therefore come after the frame's events, or GetAxis lags behind them.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/input/InputNames.h"

namespace ec {
namespace {

// Install only swaps this pointer and nothing here deletes it, so whoever installs an Input must
// replace it before destroying that object.
Input* installedInput = nullptr;

}  // namespace

Input& Input::Current() {
    if (!installedInput) throw std::logic_error("no input devices are installed");
    return *installedInput;
}

Input* Input::Install(Input* input) { return std::exchange(installedInput, input); }

// pads_ is built from config_, not from the parameter, which has been moved from by then. This
// relies on config_ being declared before pads_ in the class.
Input::Input(InputConfig config) : config_(std::move(config)), pads_(config_.deadZone, config_.pressPoint) {
    for (const auto& entry : config_.inputs) {
        const InputBinding& b = entry.second;
        // Only inputs with a sensitivity get an entry; GetAxis takes a missing entry to mean the
        // raw value.
        if (b.sensitivity > 0) smoothed_.emplace(entry.first, SmoothedAxis(b.sensitivity, b.gravity, b.snap));
    }
}

void Input::BeginFrame() {
    keyboard_.BeginFrame();
    pointers_.BeginFrame();
    pads_.BeginFrame();
    // These buttons have no ButtonState, just this flag, so it is reset by hand like an edge.
    otherMouseButtonDown_ = false;
}

void Input::EndEvents(float unscaledSeconds) {
    // at() finds every name, since smoothed_ was filled from config_.inputs and neither gains or
    // loses names afterwards.
    for (auto& entry : smoothed_) entry.second.Step(RawOf(config_.inputs.at(entry.first)), unscaledSeconds);
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Key:
            KeyEvent(event.key, event.down);
            break;
        case InputEvent::Kind::Pointer:
            PointerEvent(event.pointer, event.phase, event.x, event.y);
            break;
        case InputEvent::Kind::Touch:
            // A touch at x = 0.5 in a window 1280 wide becomes 640 pixels, the unit PointerEvent
            // expects.
            PointerEvent(event.pointer, event.phase, event.x * static_cast<float>(windowWidth_),
                         event.y * static_cast<float>(windowHeight_));
            break;
        case InputEvent::Kind::OtherMouseButton:
            // Or-ed rather than assigned, so a release later in the same frame does not wipe out
            // the press.
            otherMouseButtonDown_ = otherMouseButtonDown_ || event.down;
            break;
        case InputEvent::Kind::PadAdded:
            pads_.DeviceAdded(event.pad);
            break;
        case InputEvent::Kind::PadRemoved:
            pads_.DeviceRemoved(event.pad);
            break;
        case InputEvent::Kind::PadButton:
            pads_.ButtonEvent(event.pad, event.padButton, event.down);
            break;
        case InputEvent::Kind::PadAxis:
            pads_.AxisEvent(event.pad, event.padAxis, event.value);
            break;
        case InputEvent::Kind::FocusLost:
            FocusLost();
            break;
        case InputEvent::Kind::WindowSize:
            SetWindowSize(event.width, event.height);
            break;
        case InputEvent::Kind::FocusGained:
        case InputEvent::Kind::Quit:
            break;
    }
}

void Input::KeyEvent(const std::string& keyName, bool down) { KeyEvent(InputNames::KeyNamed(keyName), down); }

void Input::KeyEvent(Key key, bool down) { keyboard_.KeyEvent(key, down); }

void Input::PointerEvent(PointerId id, PointerPhase phase, float x, float y) {
    pointers_.Event(id, phase, {x, y});
}

void Input::PadButtonEvent(PadId pad, PadButton button, bool down) { pads_.ButtonEvent(pad, button, down); }

void Input::PadAxisEvent(PadId pad, PadAxis axis, float value) { pads_.AxisEvent(pad, axis, value); }

void Input::FocusLost() {
    keyboard_.ReleaseAll();
    pointers_.ReleaseAll();
    pads_.ReleaseAll();
}

void Input::SetWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

Key Input::KeyCode(const std::string& name) const {
    const auto known = keyCodes_.find(name);
    if (known != keyCodes_.end()) return known->second;
    // KeyNamed throws before emplace runs, so an unknown name is never stored and throws again on
    // the next call.
    return keyCodes_.emplace(name, InputNames::KeyNamed(name)).first->second;
}

bool Input::GetKey(const std::string& keyName) const { return keyboard_.Key(KeyCode(keyName)).held; }

bool Input::GetKeyDown(const std::string& keyName) const { return keyboard_.Key(KeyCode(keyName)).down; }

bool Input::GetKeyUp(const std::string& keyName) const { return keyboard_.Key(KeyCode(keyName)).up; }

bool Input::AnyKeyDown() const {
    return keyboard_.AnyKeyDown() || pointers_.AnyDown() || pads_.AnyButtonDown() || otherMouseButtonDown_;
}

const InputBinding& Input::Binding(const std::string& name) const {
    const auto found = config_.inputs.find(name);
    if (found == config_.inputs.end())
        throw std::invalid_argument("no input named \"" + name + "\" in the input config");
    return found->second;
}

// Positive and negative sides count alike here. Edges are or-ed too: with two keys on one name,
// pressing the second while the first is held reports down again, and letting go of one reports up
// while held stays true.
ButtonState Input::ButtonOf(const InputBinding& binding) const {
    ButtonState merged;
    for (Key key : binding.keys) merged.Include(keyboard_.Key(key));
    for (Key key : binding.negativeKeys) merged.Include(keyboard_.Key(key));
    for (PadButton button : binding.padButtons) merged.Include(pads_.Button(button));
    for (PadButton button : binding.negativePadButtons) merged.Include(pads_.Button(button));
    for (const PadAxisBinding& axis : binding.padAxes) merged.Include(pads_.AxisPress(axis.axis));
    return merged;
}

float Input::RawOf(const InputBinding& binding) const {
    bool positive = false;
    bool negative = false;
    for (Key key : binding.keys) positive = positive || keyboard_.Key(key).held;
    for (PadButton button : binding.padButtons) positive = positive || pads_.Button(button).held;
    for (Key key : binding.negativeKeys) negative = negative || keyboard_.Key(key).held;
    for (PadButton button : binding.negativePadButtons) negative = negative || pads_.Button(button).held;
    // Both sides held cancel out: 1 - 1 = 0.
    const float digital = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    float analog = 0;
    for (const PadAxisBinding& axis : binding.padAxes) {
        const float value = pads_.Axis(axis.axis) * (axis.invert ? -1.0f : 1.0f);
        if (std::fabs(value) > std::fabs(analog)) analog = value;
    }
    // The reading further from 0 wins and a tie goes to the digital one. A key at 1 beats a stick
    // at -0.7, but with opposite keys cancelling to 0 a stick at 0.3 comes through as 0.3.
    return std::fabs(analog) > std::fabs(digital) ? analog : digital;
}

bool Input::GetButton(const std::string& name) const { return ButtonOf(Binding(name)).held; }

bool Input::GetButtonDown(const std::string& name) const { return ButtonOf(Binding(name)).down; }

bool Input::GetButtonUp(const std::string& name) const { return ButtonOf(Binding(name)).up; }

float Input::GetAxisRaw(const std::string& name) const { return RawOf(Binding(name)); }

float Input::GetAxis(const std::string& name) const {
    // Looked up even when a smoothed value exists, so that an unknown name throws instead of
    // falling through to a default.
    const InputBinding& binding = Binding(name);
    const auto found = smoothed_.find(name);
    return found == smoothed_.end() ? RawOf(binding) : found->second.Value();
}

}  // namespace ec
