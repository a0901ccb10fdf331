#include "engine/input/internal/SdlInputEvents.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Pointers.h"

namespace ec {
namespace {

PointerPhase TouchPhase(Uint32 type) {
    if (type == SDL_FINGERDOWN) return PointerPhase::Down;
    if (type == SDL_FINGERUP) return PointerPhase::Up;
    return PointerPhase::Move;
}

std::optional<InputEvent> MouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button != SDL_BUTTON_LEFT) return InputEvent::OtherMouseButtonChange(down);
    return InputEvent::PointerChange(InputEvent::Kind::Pointer, Pointers::mouseId,
                                     down ? PointerPhase::Down : PointerPhase::Up,
                                     static_cast<float>(event.x), static_cast<float>(event.y));
}

std::optional<InputEvent> Window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return InputEvent::Of(InputEvent::Kind::FocusGained);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return InputEvent::Of(InputEvent::Kind::FocusLost);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return InputEvent::WindowResize(event.data1, event.data2);
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInputEvents::~SdlInputEvents() {
    for (const auto& entry : controllers_) SDL_GameControllerClose(entry.second);
}

Key SdlInputEvents::KeyOf(SDL_Keycode key) {
    const auto code = static_cast<std::uint32_t>(key);
    if (code & SDLK_SCANCODE_MASK) return NamedKey(code & ~static_cast<std::uint32_t>(SDLK_SCANCODE_MASK));
    return static_cast<Key>(code);
}

std::optional<InputEvent> SdlInputEvents::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return std::nullopt;
            return InputEvent::KeyChange(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return MouseButton(event.button);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::PointerChange(InputEvent::Kind::Pointer, Pointers::mouseId, PointerPhase::Move,
                                             static_cast<float>(event.motion.x),
                                             static_cast<float>(event.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            return InputEvent::PointerChange(InputEvent::Kind::Touch, event.tfinger.fingerId,
                                             TouchPhase(event.type), event.tfinger.x, event.tfinger.y);
        case SDL_CONTROLLERDEVICEADDED:
            return PadAdded(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED:
            return PadRemoved(event.cdevice.which);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button >= static_cast<Uint8>(PadButton::Count)) return std::nullopt;
            return InputEvent::PadButtonChange(event.cbutton.which,
                                               static_cast<PadButton>(event.cbutton.button),
                                               event.type == SDL_CONTROLLERBUTTONDOWN);
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis >= static_cast<Uint8>(PadAxis::Count)) return std::nullopt;
            return InputEvent::PadAxisChange(event.caxis.which, static_cast<PadAxis>(event.caxis.axis),
                                             static_cast<float>(event.caxis.value) / 32767.0f);
        case SDL_WINDOWEVENT:
            return Window(event.window);
        case SDL_QUIT:
            return InputEvent::Of(InputEvent::Kind::Quit);
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> SdlInputEvents::PadAdded(int deviceIndex) {
    const SDL_JoystickID known = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (controllers_.count(known)) return std::nullopt;  // SDL announces pads present at start-up twice
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("gamepad " + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
        return std::nullopt;
    }
    const SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    controllers_[pad] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
    return InputEvent::PadDevice(InputEvent::Kind::PadAdded, pad);
}

std::optional<InputEvent> SdlInputEvents::PadRemoved(SDL_JoystickID pad) {
    const auto found = controllers_.find(pad);
    if (found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
        Log::Info("gamepad disconnected");
    }
    return InputEvent::PadDevice(InputEvent::Kind::PadRemoved, pad);
}

}  // namespace ec
