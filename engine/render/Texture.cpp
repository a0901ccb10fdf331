/*
 * Uploads a surface to a canvas's renderer and keeps the handle together with that renderer and
 * the surface's size.
 */
#include "engine/render/Texture.h"

#include <stdexcept>

#include "engine/render/Canvas.h"

namespace ec {

Texture::Texture(TexturePtr texture, SDL_Renderer* owner, int width, int height)
    : texture_(std::move(texture)), owner_(owner), width_(width), height_(height) {}

Texture Texture::FromSurface(Canvas& canvas, SDL_Surface* surface, const std::string& name) {
    TexturePtr texture(SDL_CreateTextureFromSurface(canvas.Renderer(), surface));
    if (!texture) throw std::runtime_error("texture " + name + ": " + SDL_GetError());
    // SDL takes a new texture's blend mode from the surface, so it is set here for surfaces that
    // do not blend.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return Texture(std::move(texture), canvas.Renderer(), surface->w, surface->h);
}

}  // namespace ec
