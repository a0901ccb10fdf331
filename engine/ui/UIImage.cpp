/*
 * Draws one UI node as a plain rectangle or as a picture, and keeps the last texture between
 * frames. Draw drops what cannot be seen, fits the box in the node's own units, has TextureFor
 * supply a raster of matching size, and lets the placement turn the box into screen pixels.
 * TextureFor asks the graphics system again only when its cached key no longer matches.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/PixelColors.h"
#include "engine/scene/types/TypeBuilder.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIPlacement.h"

namespace ec {
namespace {

// Largest raster side asked for, as for sprites; bigger images are scaled up from it.
constexpr int kMaxRasterSide = 4096;
// Images smaller than this (screen pixels, either side) are not drawn.
constexpr float kMinDrawnSide = 1e-3f;

// The 0.01 slack absorbs rounding noise: 100.004 pixels give 100, while 100.3 give 101.
int RasterSide(float pixels) {
    return std::clamp(static_cast<int>(std::ceil(pixels - 0.01f)), 1, kMaxRasterSide);
}

// The largest box of the picture's proportions inside `rect`, centred.
Bounds Fitted(const Bounds& rect, const SpriteSize& own) {
    if (own.width <= 0 || own.height <= 0) return rect;
    const Vector2 size{static_cast<float>(own.width), static_cast<float>(own.height)};
    const Vector2 box = rect.size();
    // The tighter axis sets the scale: a 200x100 picture in a 100x100 box has ratios 0.5 and 1, so
    // half is 50x25 and the result 100x50.
    const Vector2 half = size * (std::min(box.x / size.x, box.y / size.y) / 2);
    return {rect.center() - half, rect.center() + half};
}

}  // namespace

void UIImage::Draw(const UIDrawContext& context, const UIPlacement& placement, float groupAlpha) {
    const PixelColor color = ToPixelColor(DrawnColor(groupAlpha));
    if (color.a == 0) return;
    const Bounds screen = placement.screenRect();
    if (screen.size().x < kMinDrawnSide || screen.size().y < kMinDrawnSide) return;
    if (sprite.empty()) {
        context.canvas.FillRect(context.ToWindow(screen), color);
        return;
    }
    // Unreadable pictures are logged once there and draw nothing.
    const SpriteSize* own = context.graphics.spriteSizes().Find(sprite);
    if (!own) return;
    const Bounds local = preserveAspect ? Fitted(placement.rect, *own) : placement.rect;
    const Vector2 rasterSize = local.size() * placement.canvasScale;
    const Texture* texture = TextureFor(context, RasterSide(rasterSize.x), RasterSide(rasterSize.y));
    if (!texture) return;
    UIPlacement fitted = placement;
    fitted.rect = local;
    TextureDraw draw;
    draw.destination = context.ToWindow(fitted.screenRect());
    // screenRect() sorts its corners and so loses the mirroring; the signs of the scale bring it
    // back.
    draw.flipX = placement.scale.x < 0;
    draw.flipY = placement.scale.y < 0;
    draw.color = color;
    context.canvas.DrawTexture(*texture, draw);
}

const Texture* UIImage::TextureFor(const UIDrawContext& context, int width, int height) {
    GraphicsSystem& graphics = context.graphics;
    const QualityLevel quality = context.canvas.GetQuality();
    // A null texture counts as a hit only after a failure, so the first call still loads.
    if (textureKey_ == sprite && generation_ == graphics.textureGeneration() && width == rasterWidth_ &&
        height == rasterHeight_ && quality == quality_ && (texture_ || failed_)) {
        return texture_;
    }
    // A failure belongs to the key: another sprite gets a fresh try, but a new size or quality of
    // the same one does not.
    if (textureKey_ != sprite) failed_ = false;
    textureKey_ = sprite;
    generation_ = graphics.textureGeneration();
    rasterWidth_ = width;
    rasterHeight_ = height;
    quality_ = quality;
    texture_ = nullptr;
    if (failed_) return nullptr;
    try {
        texture_ = &graphics.textures().Get(sprite, width, height);
    } catch (const std::exception& error) {
        Log::Error("image " + sprite + " on \"" + gameObject().name() + "\": " + error.what());
        failed_ = true;
    }
    return texture_;
}

void UIImage::RegisterType() {
    RegisterComponent<UIImage>("UIImage")
        .Base<Graphic>()
        .AssetField("sprite", &UIImage::sprite)
        .Field("preserveAspect", &UIImage::preserveAspect);
}

}  // namespace ec
