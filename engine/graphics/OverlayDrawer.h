#pragma once

namespace ec {

class Canvas;

// Draws on top of every camera's picture, in window pixels (the UI). Registered with
// GraphicsSystem::AddOverlay; overlays draw in the order they were added.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    // Called once per drawn frame after the cameras, before the picture is presented or saved.
    // Leave the canvas's clip as it was found (none).
    virtual void DrawOverlay(Canvas& canvas) = 0;
};

}  // namespace ec
