/*
 * Gathers keyboard, mouse, touch and game pad events into one per-frame state and answers queries
 * by key name or configured input name. Events come in as SDL events, which ApplySdlEvent sorts
 * out, or through the direct event methods; both end in the same device objects. Named queries
 * look up their InputBinding and merge the devices it lists, as a button in ButtonOf or as an axis
 * in RawOf. BeginFrame must run before the frame's events, or it would wipe their edges, and
 * EndEvents after them, because it steps the smoothed axes from the state they left.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/input/InputNames.h"

namespace ec {
namespace {

// Not owned: Install only swaps the pointer, so whoever installs an Input keeps it alive and takes
// it out again before destroying it.
Input* installedInput = nullptr;

}  // namespace

Input& Input::Current() {
    if (!installedInput) throw std::logic_error("no input devices are installed");
    return *installedInput;
}

Input* Input::Install(Input* input) { return std::exchange(installedInput, input); }


// pads_ reads config_, not the moved-from parameter; this works because config_ is declared before
// pads_ in the class.
Input::Input(InputConfig config) : config_(std::move(config)), pads_(config_.deadZone, config_.pressPoint) {
    for (const auto& entry : config_.inputs) {
        const InputBinding& b = entry.second;
        if (b.sensitivity > 0) smoothed_.emplace(entry.first, SmoothedAxis(b.sensitivity, b.gravity, b.snap));
    }
}

void Input::BeginFrame() {
    keyboard_.BeginFrame();
    pointers_.BeginFrame();
    pads_.BeginFrame();
    otherMouseButtonDown_ = false;
}

void Input::EndEvents(float unscaledSeconds) {
    // at() finds each name because smoothed_ was filled from the same config_.inputs, which stays
    // unchanged afterwards.
    for (auto& entry : smoothed_) entry.second.Step(RawOf(config_.inputs.at(entry.first)), unscaledSeconds);
}

void Input::ApplySdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats SDL_KEYDOWN while a key is held; only the real press is passed on.
            if (!event.key.repeat) KeyEvent(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButtonEvent(event.button);
            break;
        case SDL_MOUSEMOTION:
            // A touch also arrives as a finger event, so taking its made-up mouse motion too would
            // move the mouse position.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                PointerEvent(Pointers::mouseId, PointerPhase::Move, static_cast<float>(event.motion.x),
                             static_cast<float>(event.motion.y));
            break;
        case SDL_FINGERDOWN:
            FingerEvent(event.tfinger, PointerPhase::Down);
            break;
        case SDL_FINGERMOTION:
            FingerEvent(event.tfinger, PointerPhase::Move);
            break;
        case SDL_FINGERUP:
            FingerEvent(event.tfinger, PointerPhase::Up);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while the other controller events carry the instance
            // id used as PadId.
            pads_.DeviceAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pads_.DeviceRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pads_.ButtonEvent(event.cbutton.which, event.cbutton.button,
                              event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's range is -32768..32767, so full left gives slightly less than -1, which
            // AxisEvent clamps.
            pads_.AxisEvent(event.caxis.which, event.caxis.axis, event.caxis.value / 32767.0f);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusLost();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetWindowSize(event.window.data1, event.window.data2);
            break;
        default:
            break;
    }
}

void Input::MouseButtonEvent(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Only the left button becomes a pointer. Others leave just a flag for this frame, with no
    // position, held state or release.
    if (event.button == SDL_BUTTON_LEFT)
        PointerEvent(Pointers::mouseId, down ? PointerPhase::Down : PointerPhase::Up,
                     static_cast<float>(event.x), static_cast<float>(event.y));
    else if (down)
        otherMouseButtonDown_ = true;
}

void Input::FingerEvent(const SDL_TouchFingerEvent& event, PointerPhase phase) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives finger positions as fractions of the window: x 0.25 in a window 1280 wide becomes
    // pixel 320.
    PointerEvent(event.fingerId, phase, event.x * static_cast<float>(windowWidth_),
                 event.y * static_cast<float>(windowHeight_));
}

void Input::KeyEvent(const std::string& keyName, bool down) { KeyEvent(InputNames::Key(keyName), down); }

void Input::KeyEvent(SDL_Keycode key, bool down) { keyboard_.KeyEvent(key, down); }

void Input::PointerEvent(PointerId id, PointerPhase phase, float x, float y) {
    pointers_.Event(id, phase, {x, y});
}

void Input::PadButtonEvent(PadId pad, SDL_GameControllerButton button, bool down) {
    pads_.ButtonEvent(pad, button, down);
}

void Input::PadAxisEvent(PadId pad, SDL_GameControllerAxis axis, float value) {
    pads_.AxisEvent(pad, axis, value);
}

// Smoothed axes are not reset here; they move towards their new raw value in the following
// EndEvents calls.
void Input::FocusLost() {
    keyboard_.ReleaseAll();
    pointers_.ReleaseAll();
    pads_.ReleaseAll();
}

void Input::SetWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

SDL_Keycode Input::KeyCode(const std::string& name) const {
    const auto known = keyCodes_.find(name);
    if (known != keyCodes_.end()) return known->second;
    // Only names that resolve are stored, since Key throws before emplace runs. The map is mutable
    // because the const key queries fill it.
    return keyCodes_.emplace(name, InputNames::Key(name)).first->second;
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

// Both sides count alike, so a negative key also makes the input read as held. An axis's `invert`
// plays no part, because AxisPress covers both directions.
ButtonState Input::ButtonOf(const InputBinding& binding) const {
    ButtonState merged;
    for (SDL_Keycode key : binding.keys) merged.Include(keyboard_.Key(key));
    for (SDL_Keycode key : binding.negativeKeys) merged.Include(keyboard_.Key(key));
    for (SDL_GameControllerButton button : binding.padButtons) merged.Include(pads_.Button(button));
    for (SDL_GameControllerButton button : binding.negativePadButtons) merged.Include(pads_.Button(button));
    for (const PadAxisBinding& axis : binding.padAxes) merged.Include(pads_.AxisPress(axis.axis));
    return merged;
}

// Keys and pad buttons are reduced to one digital value and the pad axes to one analog value; the
// one further from 0 wins. With both sides held the digital part is 0, so a stick at 0.3 still
// gives 0.3; with only the positive side held, a stick at -0.6 loses to 1.
float Input::RawOf(const InputBinding& binding) const {
    bool positive = false;
    bool negative = false;
    for (SDL_Keycode key : binding.keys) positive = positive || keyboard_.Key(key).held;
    for (SDL_GameControllerButton button : binding.padButtons)
        positive = positive || pads_.Button(button).held;
    for (SDL_Keycode key : binding.negativeKeys) negative = negative || keyboard_.Key(key).held;
    for (SDL_GameControllerButton button : binding.negativePadButtons)
        negative = negative || pads_.Button(button).held;
    const float digital = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    float analog = 0;
    for (const PadAxisBinding& axis : binding.padAxes) {
        const float value = pads_.Axis(axis.axis) * (axis.invert ? -1.0f : 1.0f);
        // Compared by size, so -0.8 beats 0.5; on equal sizes the axis listed first stays.
        if (std::fabs(value) > std::fabs(analog)) analog = value;
    }
    return std::fabs(analog) > std::fabs(digital) ? analog : digital;
}

bool Input::GetButton(const std::string& name) const { return ButtonOf(Binding(name)).held; }

bool Input::GetButtonDown(const std::string& name) const { return ButtonOf(Binding(name)).down; }

bool Input::GetButtonUp(const std::string& name) const { return ButtonOf(Binding(name)).up; }

float Input::GetAxisRaw(const std::string& name) const { return RawOf(Binding(name)); }

float Input::GetAxis(const std::string& name) const {
    // Looked up even for smoothed inputs, so an unknown name throws here instead of passing for an
    // unsmoothed one.
    const InputBinding& binding = Binding(name);
    const auto found = smoothed_.find(name);
    // A smoothed value dates from the last EndEvents, whereas the raw one reflects events as soon
    // as they are applied.
    return found == smoothed_.end() ? RawOf(binding) : found->second.Value();
}

}  // namespace ec
