#include "engine/graphics/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/graphics/Affine2D.h"
#include "engine/graphics/CameraView.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/PixelColors.h"
#include "engine/render/Canvas.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {
namespace {

// Largest raster side asked for (TextureCache's limit); past it sprites are scaled up.
constexpr int kMaxRasterSide = 8192;
// How far (pixels) a raster may be off the drawn size and still be drawn at its own size: the
// rasteriser keeps the picture's proportions and rounds up, so a side may come out one larger.
constexpr float kSnapSlack = 2.0f;
// Sprites smaller than this (in pixels, either side) are not drawn.
constexpr float kMinDrawnSide = 1e-3f;

// Axis-aligned vectors, the usual case, need no square root.
float Length(PixelPoint v) {
    if (v.y == 0) return std::abs(v.x);
    if (v.x == 0) return std::abs(v.y);
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Rounded up, with a hair of slack so that 64.00001 (float noise) still asks for 64.
int ExactSide(float pixels) {
    if (!(pixels < kMaxRasterSide)) return kMaxRasterSide;
    return std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
}

// Exact up to 16 pixels, then rounded up to a step of an eighth of the next power of two: few
// raster sizes while a sprite scales, each at most 25 % larger than drawn.
int SteppedSide(float pixels) {
    const int side = ExactSide(pixels);
    if (side <= 16) return side;
    int power = 16;
    while (power < side) power *= 2;
    const int step = power / 8;
    return std::min((side + step - 1) / step * step, kMaxRasterSide);
}

// Both sides made smaller in proportion when the raster would hold more than `maxPixels`.
std::pair<int, int> LimitArea(int width, int height, long maxPixels) {
    const double area = static_cast<double>(width) * height;
    if (area <= static_cast<double>(maxPixels)) return {width, height};
    const double shrink = std::sqrt(static_cast<double>(maxPixels) / area);
    return {std::max(1, static_cast<int>(width * shrink)), std::max(1, static_cast<int>(height * shrink))};
}

}  // namespace

std::pair<int, int> SpriteRenderer::RasterSize(float width, float height) {
    return LimitArea(ExactSide(width), ExactSide(height), MaxRasterPixels);
}

std::pair<int, int> SpriteRenderer::RasterFor(float width, float height) {
    const std::pair<int, int> exact = RasterSize(width, height);
    if (exact == exactSeen_) {
        if (steadyDraws_ < SteadyDraws) ++steadyDraws_;
    } else {
        // The first draw counts as steady: most sprites never change their size.
        steadyDraws_ = exactSeen_.first == 0 ? SteadyDraws : 0;
        exactSeen_ = exact;
    }
    if (steadyDraws_ >= SteadyDraws) return exact;
    return LimitArea(SteppedSide(width), SteppedSide(height), MaxRasterPixels);
}

Vector2 SpriteRenderer::spriteSize() const {
    if (!Resolve() || !(pixelsPerUnit > 0)) return {};
    return Vector2{static_cast<float>(size_.width), static_cast<float>(size_.height)} / pixelsPerUnit;
}

bool SpriteRenderer::Resolve() const {
    if (resolved_ && resolvedKey_ == sprite) return hasPicture_;
    resolved_ = true;
    resolvedKey_ = sprite;
    hasPicture_ = false;
    texture_ = nullptr;
    textureFailed_ = false;
    if (sprite.empty() || !system()) return false;
    if (const SpriteSize* size = system()->spriteSizes().Find(sprite)) {
        size_ = *size;
        hasPicture_ = true;
    }
    return hasPicture_;
}

bool SpriteRenderer::WorldBounds(Bounds& out) const {
    const Vector2 half = spriteSize() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return false;
    const Affine2D map = Affine2D::Of(transform());
    center_ = {map.tx, map.ty};
    halfAxisX_ = map.Direction({half.x, 0});
    halfAxisY_ = map.Direction({0, half.y});
    const Vector2 extent{std::abs(halfAxisX_.x) + std::abs(halfAxisY_.x),
                         std::abs(halfAxisX_.y) + std::abs(halfAxisY_.y)};
    out = {center_ - extent, center_ + extent};
    return true;
}

bool SpriteRenderer::Prepare(Canvas& canvas, const CameraView& view, DrawCommand& command) {
    const PixelPoint center = view.ToWindow(center_);
    // The texture's x axis (right) and y axis (down, so local -y), in window pixels.
    const PixelPoint ax = view.ToWindowDirection(halfAxisX_);
    const PixelPoint ay = view.ToWindowDirection(-halfAxisY_);
    const float width = 2 * Length(ax);
    const float height = 2 * Length(ay);
    if (!(width >= kMinDrawnSide && height >= kMinDrawnSide) || !std::isfinite(width) ||
        !std::isfinite(height))
        return false;
    TextureDraw& draw = command.draw;
    draw.destination = {center.x - width / 2, center.y - height / 2, width, height};
    // Clockwise on screen: the angle that turns the texture's down axis (0, 1) onto ay.
    draw.rotationDegrees =
        ay.x == 0 && ay.y > 0 ? 0 : std::atan2(-ay.x, ay.y) * 180.0f / std::numbers::pi_v<float>;
    if (std::abs(draw.rotationDegrees) < 1e-3f) draw.rotationDegrees = 0;  // keeps SDL's unrotated fast path
    // Axes of opposite turn: the object's scale mirrors the picture.
    const bool mirrored = ax.x * ay.y - ax.y * ay.x < 0;
    draw.flipX = flipX != mirrored;
    draw.flipY = flipY;
    // Unturned, a mirrored raster is drawn as it is: the renderer mirrors a picture through a
    // temporary copy on every draw.
    Mirror mirror;
    if (draw.rotationDegrees == 0) {
        mirror = {draw.flipX, draw.flipY};
        draw.flipX = draw.flipY = false;
    }
    command.texture = TextureFor(canvas, width, height, mirror);
    if (!command.texture) return false;
    // An unturned raster of about the drawn size lands on whole pixels at its own size: the
    // renderer then copies it as it is instead of scaling it (and, for a sprite reaching past the
    // picture, instead of scaling it into a temporary surface first).
    const float textureWidth = static_cast<float>(command.texture->Width());
    const float textureHeight = static_cast<float>(command.texture->Height());
    // A turned one keeps its centre and its raster's size too: only turned, not scaled as well.
    if (std::abs(textureWidth - width) < kSnapSlack && std::abs(textureHeight - height) < kSnapSlack) {
        if (draw.rotationDegrees == 0) {
            draw.destination = {std::round(draw.destination.x), std::round(draw.destination.y), textureWidth,
                                textureHeight};
        } else {
            draw.destination = {center.x - textureWidth / 2, center.y - textureHeight / 2, textureWidth,
                                textureHeight};
        }
    }
    if (!(color == colorSeen_)) {
        colorSeen_ = color;
        pixelColor_ = ToPixelColor(color);
    }
    draw.color = pixelColor_;
    return true;
}

const Texture* SpriteRenderer::TextureFor(Canvas& canvas, float width, float height, Mirror mirror) {
    GraphicsSystem& graphics = *system();
    const auto [rasterWidth, rasterHeight] = RasterFor(width, height);
    const QualityLevel quality = canvas.GetQuality();
    if ((texture_ || textureFailed_) && textureGeneration_ == graphics.textureGeneration() &&
        rasterWidth == rasterWidth_ && rasterHeight == rasterHeight_ && quality == quality_ &&
        mirror == mirror_) {
        return texture_;
    }
    textureGeneration_ = graphics.textureGeneration();
    rasterWidth_ = rasterWidth;
    rasterHeight_ = rasterHeight;
    quality_ = quality;
    mirror_ = mirror;
    if (textureFailed_) return nullptr;  // logged once for this key
    try {
        texture_ = &graphics.textures().Get(sprite, rasterWidth, rasterHeight, mirror);
    } catch (const std::exception& error) {
        Log::Error("sprite " + sprite + ": " + error.what());
        texture_ = nullptr;
        textureFailed_ = true;
    }
    return texture_;
}

void SpriteRenderer::RegisterType() {
    RegisterComponent<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .AssetField("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

}  // namespace ec
