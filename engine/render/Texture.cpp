/*
 * Uploads an SDL surface to a canvas's renderer as one texture, or as a grid of tiles when a side
 * exceeds the tile limit. FromSurface gets that limit from TileSide, cuts the surface into views
 * row by row and has MakeTexture copy each. The renderer is stored as the owner, which Canvas
 * compares before drawing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "engine/render/Canvas.h"

namespace ec {

namespace {

TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture) throw std::runtime_error("texture " + name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// The largest tile side: MaxTileSide, or less when the renderer says it takes less.
int TileSide(SDL_Renderer* renderer, int limit) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return limit;
    int side = limit;
    // A maximum of zero is not taken as a limit; it would make the tile side zero and the tiling
    // loops endless.
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    return side;
}

}  // namespace

Texture::Texture(std::vector<Tile> tiles, SDL_Renderer* owner, int width, int height)
    : tiles_(std::move(tiles)), owner_(owner), width_(width), height_(height) {}

Texture Texture::FromSurface(Canvas& canvas, SDL_Surface* surface, const std::string& name) {
    SDL_Renderer* renderer = canvas.Renderer();
    std::vector<Tile> tiles;
    const int side = TileSide(renderer, MaxTileSide);
    if (surface->w <= side && surface->h <= side) {
        tiles.push_back({MakeTexture(renderer, surface, name), 0, 0, surface->w, surface->h});
        return Texture(std::move(tiles), renderer, surface->w, surface->h);
    }
    // Tiling reads the pixels directly, which SDL allows without a lock only for surfaces that do
    // not need one.
    if (SDL_MUSTLOCK(surface))
        throw std::runtime_error("texture " + name + ": a locked surface cannot be tiled");
    const int bytesPerPixel = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; y += side) {
        for (int x = 0; x < surface->w; x += side) {
            // The last column and row take what is left: a width of 10000 with a side of 4096
            // gives tiles 4096, 4096 and 1808 wide.
            const int w = std::min(side, surface->w - x);
            const int h = std::min(side, surface->h - y);
            // A view into the surface's pixels; the texture copies them.
            char* start = static_cast<char*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch +
                          static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
            // The view keeps the whole surface's pitch, so stepping down a row lands on the same
            // column of the next one.
            SurfacePtr part(SDL_CreateRGBSurfaceWithFormatFrom(start, w, h, surface->format->BitsPerPixel,
                                                               surface->pitch, surface->format->format));
            if (!part) throw std::runtime_error("texture " + name + ": " + SDL_GetError());
            tiles.push_back({MakeTexture(renderer, part.get(), name), x, y, w, h});
        }
    }
    return Texture(std::move(tiles), renderer, surface->w, surface->h);
}

}  // namespace ec
