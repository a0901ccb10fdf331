#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelTypes.h"
#include "engine/render/Quality.h"
#include "engine/render/SdlHandles.h"

namespace ec {

class Texture;

// How DrawTexture places a texture.
struct TextureDraw {
    PixelRect destination;            // where the whole texture lands, before rotation
    float rotationDegrees = 0;        // clockwise on screen, about the pivot
    std::optional<PixelPoint> pivot;  // relative to the destination's top left; none = its centre
    bool flipX = false;               // mirrored left to right
    bool flipY = false;               // mirrored top to bottom
    PixelColor color;                 // multiplies the texture's colour and alpha
};

// A drawing surface: an SDL renderer for a window (see Window) or a software renderer into an
// offscreen surface. Both draw the same picture with the same calls. Every draw alpha-blends.
// Main thread only.
class Canvas {
public:
    // Draws into a width x height surface of its own; needs no display and no SDL_Init.
    static std::unique_ptr<Canvas> CreateOffscreen(int width, int height);
    // Draws into the window, preferring an accelerated renderer and falling back to SDL's software one.
    static std::unique_ptr<Canvas> CreateForWindow(SDL_Window* window);
    ~Canvas();

    // Size of the picture in pixels (for a window: its drawable size now).
    int Width() const;
    int Height() const;

    void SetQuality(QualityLevel level) { quality_ = level; }
    QualityLevel GetQuality() const { return quality_; }

    // Fills the whole picture with the colour, ignoring the clip and alpha blending.
    void Clear(PixelColor color);
    void FillRect(const PixelRect& rect, PixelColor color);
    // Throws when the texture belongs to another canvas.
    void DrawTexture(const Texture& texture, const TextureDraw& draw);
    // A polyline `width` pixels thick (see PolylineMesh); edges are smooth at QualityLevel::High.
    void DrawPolyline(const std::vector<PixelPoint>& points, float width, PixelColor color);
    // Limits later drawing (not Clear) to the box; none lifts the limit; an empty box hides everything.
    void SetClip(const std::optional<PixelBox>& clip);

    // What has been drawn since the last Present; read it before presenting.
    Image ReadPixels() const;
    // Shows the picture in the window; nothing to do offscreen.
    void Present();

    SDL_Renderer* Renderer() const { return renderer_.get(); }

private:
    Canvas(SurfacePtr surface, RendererPtr renderer);

    SurfacePtr surface_;  // offscreen only; the renderer draws into it, so it is released after it
    RendererPtr renderer_;
    QualityLevel quality_ = QualityLevel::Medium;
    bool clipEmpty_ = false;
};

}  // namespace ec
