#pragma once

#include <string>

#include "engine/render/SdlHandles.h"

namespace ec {

class Canvas;

// Pixels on one canvas's renderer, alpha-blended when drawn. A texture must not outlive its canvas,
// and can be drawn only on the canvas that made it.
class Texture {
public:
    // Copies the surface; `name` only labels errors.
    static Texture FromSurface(Canvas& canvas, SDL_Surface* surface, const std::string& name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Texture* Handle() const { return texture_.get(); }
    SDL_Renderer* Owner() const { return owner_; }

private:
    Texture(TexturePtr texture, SDL_Renderer* owner, int width, int height);

    TexturePtr texture_;
    SDL_Renderer* owner_;
    int width_;
    int height_;
};

}  // namespace ec
