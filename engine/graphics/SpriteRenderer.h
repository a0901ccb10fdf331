#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteSizes.h"
#include "engine/render/PixelTypes.h"
#include "engine/render/Quality.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/values/Color.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class Texture;

// Draws a picture (content key of an SVG or PNG file) centred on its object, at the object's
// world position, rotation and scale: the picture's own size in pixels / pixelsPerUnit gives its
// size in world units before scaling. A negative scale mirrors it, as do flipX / flipY.
// `color` multiplies the picture's colours and alpha. SVG pictures are rasterised at the size they
// are drawn at, and an unturned sprite is drawn at its raster's own size on whole pixels, which
// the renderer copies without scaling (a turned one at its raster's size about its centre). While a sprite's
// drawn size keeps changing, its rasters come in steps of at most an eighth (so a scaling sprite is not
// rasterised every frame); once it holds still for a few frames it is rasterised exactly again. A picture
// that cannot be read is logged once and draws nothing; so does an empty key or a pixelsPerUnit of 0 or less.
class SpriteRenderer : public Renderer {
public:
    static constexpr float DefaultPixelsPerUnit = 100;

    // Fields, in registration order (after Renderer's sortingOrder).
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = DefaultPixelsPerUnit;

    // Shows another picture from the next frame on (what the Animator calls).
    void SetSprite(std::string_view key) { sprite = key; }
    // The picture's size in world units before the object's scale; zero when there is none.
    Vector2 spriteSize() const;
    // The raster size (TextureCache::Get's) of an SVG picture drawn width x height pixels large
    // and holding that size: each side rounded up, the area kept to MaxRasterPixels.
    static std::pair<int, int> RasterSize(float width, float height);
    // Rasters larger than this (64 MB) are made smaller and drawn scaled up.
    static constexpr long MaxRasterPixels = 4096L * 4096L;
    // Draws at one raster size in a row before a sprite that was scaling counts as steady.
    static constexpr int SteadyDraws = 8;

    // Enters SpriteRenderer in the component type table with its content fields.
    static void RegisterType();

protected:
    bool WorldBounds(Bounds& out) const override;
    bool Prepare(Canvas& canvas, const CameraView& view, DrawCommand& command) override;

private:
    // Looks up the size of `sprite` when it has changed; false when there is no picture.
    bool Resolve() const;
    const Texture* TextureFor(Canvas& canvas, float width, float height, Mirror mirror);
    // The raster size to ask for: exact once steady, in steps while the drawn size changes.
    std::pair<int, int> RasterFor(float width, float height);

    // Where WorldBounds found the picture: its centre and half axes (the local x and y half
    // sizes carried into the world).
    mutable Vector2 center_;
    mutable Vector2 halfAxisX_;
    mutable Vector2 halfAxisY_;
    mutable std::string resolvedKey_;
    mutable SpriteSize size_;
    mutable bool resolved_ = false;
    mutable bool hasPicture_ = false;
    // `color` in 8-bit channels, worked out again only when it changes.
    Color colorSeen_{-1, -1, -1, -1};
    PixelColor pixelColor_{0, 0, 0, 0};
    // The texture drawn last, valid while key, raster size, quality and canvas stay the same.
    mutable const Texture* texture_ = nullptr;
    mutable bool textureFailed_ = false;
    int textureGeneration_ = -1;
    int rasterWidth_ = 0;
    int rasterHeight_ = 0;
    Mirror mirror_;
    // The exact raster size of the last draw, and how many draws in a row had it.
    std::pair<int, int> exactSeen_{0, 0};
    int steadyDraws_ = SteadyDraws;
    QualityLevel quality_ = QualityLevel::Medium;
};

}  // namespace ec
