#include "engine/render/Window.h"

#include <stdexcept>

namespace ec {

Window::VideoSubsystem::VideoSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no display: ") + SDL_GetError());
    }
    // With no display SDL falls back to a driver that shows nothing; a window there is only
    // wanted when asked for by name (tests name it in SDL_VIDEODRIVER or its hint).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display");
    }
}

Window::VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Window::Window(const std::string& title, int width, int height) {
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    canvas_ = Canvas::CreateForWindow(window_.get());
}

Window::~Window() {
    canvas_.reset();
    window_.reset();
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        throw std::runtime_error(std::string("cannot change full screen: ") + SDL_GetError());
    }
}

void Window::SetVsync(bool on) { SDL_RenderSetVSync(canvas_->Renderer(), on ? 1 : 0); }

}  // namespace ec
