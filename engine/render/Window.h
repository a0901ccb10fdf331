#pragma once

#include <memory>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/SdlHandles.h"

namespace ec {

// A resizable desktop window (or the whole screen on a phone) with its canvas. Starts SDL's video
// subsystem for as long as it lives. Main thread only.
class Window {
public:
    // Throws when there is no display or the window cannot be made.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Canvas& GetCanvas() { return *canvas_; }
    SDL_Window* Handle() const { return window_.get(); }

    bool IsFullscreen() const;
    // Full screen at the desktop's own mode, or back to a window; throws when SDL refuses.
    void SetFullscreen(bool fullscreen);
    // Whether Present waits for the display's next refresh (on at first); a renderer that cannot
    // change it keeps its own way.
    void SetVsync(bool on);

private:
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
    };

    VideoSubsystem video_;  // first in, last out: the window and canvas need it
    WindowPtr window_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace ec
