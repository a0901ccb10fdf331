#pragma once

#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace ec {

class Canvas;

// Pixels on one canvas's renderer, alpha-blended when drawn. A texture must not outlive its canvas,
// and can be drawn only on the canvas that made it. A picture wider or taller than the renderer
// takes (at most MaxTileSide, what phone GPUs take) is kept as a grid of tiles that Canvas draws
// as one.
class Texture {
public:
    static constexpr int MaxTileSide = 4096;

    // One part of the picture: its own SDL texture and where it lies in the whole, in pixels.
    struct Tile {
        TexturePtr texture;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // Copies the surface; `name` only labels errors.
    static Texture FromSurface(Canvas& canvas, SDL_Surface* surface, const std::string& name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The SDL texture of a picture kept in one tile; null for a tiled one.
    SDL_Texture* Handle() const { return tiles_.size() == 1 ? tiles_.front().texture.get() : nullptr; }
    const std::vector<Tile>& Tiles() const { return tiles_; }
    SDL_Renderer* Owner() const { return owner_; }

private:
    Texture(std::vector<Tile> tiles, SDL_Renderer* owner, int width, int height);

    std::vector<Tile> tiles_;
    SDL_Renderer* owner_;
    int width_;
    int height_;
};

}  // namespace ec
