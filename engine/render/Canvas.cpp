/*
 * Turns the engine's draw calls into SDL renderer calls, in the same way for a window and an
 * offscreen surface once a factory has made the renderer. The draws share two settings: the
 * quality, read at each texture or line draw to pick filtering and line edges, and the flag
 * SetClip leaves for an empty box, which makes them return early. SDL keeps colour, blend mode and
 * texture modulation between calls, so a draw sets what it needs before it submits.
 */
#include "engine/render/Canvas.h"

#include <stdexcept>
#include <string>

#include "engine/render/PolylineMesh.h"
#include "engine/render/Texture.h"

namespace ec {
namespace {

std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

Canvas::Canvas(SurfacePtr surface, RendererPtr renderer)
    : surface_(std::move(surface)), renderer_(std::move(renderer)) {}

Canvas::~Canvas() = default;

std::unique_ptr<Canvas> Canvas::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("offscreen canvas size " + std::to_string(width) + "x" +
                                 std::to_string(height) + " must be positive");
    }
    // ARGB8888 is the software renderer's own format: its fast blitters apply.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        throw SdlError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw SdlError("cannot make a software renderer");
    return std::unique_ptr<Canvas>(new Canvas(std::move(surface), std::move(renderer)));
}

std::unique_ptr<Canvas> Canvas::CreateForWindow(SDL_Window* window) {
    RendererPtr renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Reached with a null renderer when no accelerated one with vsync could be made; if the
    // software one fails too, the next line throws.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) throw SdlError("cannot make a renderer for the window");
    return std::unique_ptr<Canvas>(new Canvas(nullptr, std::move(renderer)));
}

int Canvas::Width() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, nullptr);
    return width;
}

int Canvas::Height() const {
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), nullptr, &height);
    return height;
}

void Canvas::Clear(PixelColor color) {
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_.get());
}

void Canvas::FillRect(const PixelRect& rect, PixelColor color) {
    // For an empty box SetClip has lifted SDL's own clip, so without this return the rectangle
    // would show in full.
    if (clipEmpty_) return;
    // SDL's draw blend mode starts as none, which would write a translucent colour over the
    // picture instead of mixing it in.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    const SDL_FRect area{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_.get(), &area);
}

void Canvas::DrawTexture(const Texture& texture, const TextureDraw& draw) {
    // Checked before the clip, so a texture from the wrong canvas throws even while everything is
    // hidden.
    if (texture.Owner() != renderer_.get())
        throw std::runtime_error("texture drawn on a canvas that did not make it");
    if (clipEmpty_) return;
    const bool smooth = Quality::TraitsOf(quality_).smoothScaling;
    const int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
    const PixelRect& to = draw.destination;
    // Tiles land in their part of the destination (mirrored with the picture) and all turn about
    // the one pivot of the whole.
    const float scaleX = to.w / static_cast<float>(texture.Width());
    const float scaleY = to.h / static_cast<float>(texture.Height());
    const PixelPoint pivot = draw.pivot ? *draw.pivot : PixelPoint{to.w / 2, to.h / 2};
    for (const Texture::Tile& tile : texture.Tiles()) {
        SDL_Texture* handle = tile.texture.get();
        // These settings stay on the SDL texture after the draw. The same texture may be drawn
        // next with another colour or quality, so they are set again every time.
        SDL_SetTextureScaleMode(handle, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(handle, draw.color.r, draw.color.g, draw.color.b);
        SDL_SetTextureAlphaMod(handle, draw.color.a);
        // Flipping mirrors the tile's place as well as its pixels. In a 5000 pixel wide picture
        // with tiles at 0 (4096 wide) and 4096 (904 wide), a horizontal flip puts the first at 904
        // and the second at 0, before scaling.
        const float x = static_cast<float>(draw.flipX ? texture.Width() - tile.x - tile.w : tile.x) * scaleX;
        const float y = static_cast<float>(draw.flipY ? texture.Height() - tile.y - tile.h : tile.y) * scaleY;
        const SDL_FRect destination{to.x + x, to.y + y, static_cast<float>(tile.w) * scaleX,
                                    static_cast<float>(tile.h) * scaleY};
        // SDL measures the pivot from the top left of the rectangle it draws, so the tile's offset
        // is taken off: a pivot at 50 is at 10 for a tile starting at 40, and at -30 for one
        // starting at 80.
        const SDL_FPoint tilePivot{pivot.x - x, pivot.y - y};
        SDL_RenderCopyExF(renderer_.get(), handle, nullptr, &destination, draw.rotationDegrees, &tilePivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void Canvas::DrawPolyline(const std::vector<PixelPoint>& points, float width, PixelColor color) {
    const PolylineMesh mesh =
        PolylineMesh::Build(points, width, color, Quality::TraitsOf(quality_).smoothLineEdges);
    if (mesh.indices.empty() || clipEmpty_) return;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_.get(), nullptr, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void Canvas::SetClip(const std::optional<PixelBox>& clip) {
    // SDL reads an empty clip rectangle as "no clip", the opposite of what an empty box means.
    clipEmpty_ = clip && (clip->w <= 0 || clip->h <= 0);
    if (!clip || clipEmpty_) {
        // Also taken for an empty box: SDL's clip is lifted and clipEmpty_ alone hides the draws.
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    const SDL_Rect area{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_.get(), &area);
}

Image Canvas::ReadPixels() const {
    const int width = Width();
    const int height = Height();
    // The cast comes first so that the whole product is computed in std::size_t rather than int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // RGBA32 means R, G, B, A in byte order on any platform, and a pitch of width * 4 leaves no
    // padding between rows; Image expects both.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        throw SdlError("cannot read the canvas pixels");
    }
    return Image(width, height, std::move(rgba));
}

void Canvas::Present() { SDL_RenderPresent(renderer_.get()); }

}  // namespace ec
