#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/Canvas.h"

namespace ec {
namespace {

// Largest side asked of the rasteriser; past this a size is a caller's mistake, not a sprite.
constexpr int kMaxSide = 8192;

struct RWopsCloser {
    void operator()(SDL_RWops* ops) const { SDL_RWclose(ops); }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsCloser>;

RWopsPtr ReadFrom(const std::string& bytes) {
    return RWopsPtr(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

std::runtime_error KeyError(const std::string& key, const std::string& what) {
    return std::runtime_error("texture " + key + ": " + what);
}

int Scaled(int side, float scale) {
    return side == 0 ? 0 : std::max(1, static_cast<int>(std::lround(side * scale)));
}

}  // namespace

TextureCache::TextureCache(Canvas& canvas, Reader reader) : canvas_(canvas), reader_(std::move(reader)) {}

const Texture& TextureCache::Get(const std::string& key, int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        throw KeyError(key, "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
    }
    auto svg = svgSources_.find(key);
    if (svg == svgSources_.end()) {
        const Id rasterId{key, 0, 0};
        auto raster = textures_.find(rasterId);
        if (raster != textures_.end()) return *raster->second;
        std::string bytes = reader_(key);
        if (bytes.empty()) throw KeyError(key, "empty file");
        RWopsPtr ops = ReadFrom(bytes);
        if (!ops) throw KeyError(key, SDL_GetError());
        if (!IMG_isSVG(ops.get())) return Make(rasterId, bytes, false);
        svg = svgSources_.emplace(key, std::move(bytes)).first;
    }
    const float scale = Quality::TraitsOf(canvas_.GetQuality()).svgRasterScale;
    const Id id{key, Scaled(width, scale), Scaled(height, scale)};
    auto found = textures_.find(id);
    if (found != textures_.end()) return *found->second;
    return Make(id, svg->second, true);
}

const Texture& TextureCache::Make(const Id& id, const std::string& bytes, bool svg) {
    const std::string& key = std::get<0>(id);
    RWopsPtr ops = ReadFrom(bytes);
    if (!ops) throw KeyError(key, SDL_GetError());
    SurfacePtr surface(svg ? IMG_LoadSizedSVG_RW(ops.get(), std::get<1>(id), std::get<2>(id))
                           : IMG_Load_RW(ops.get(), 0));
    if (!surface) throw KeyError(key, std::string("cannot decode: ") + IMG_GetError());
    auto texture = std::make_unique<Texture>(Texture::FromSurface(canvas_, surface.get(), key));
    return *textures_.emplace(id, std::move(texture)).first->second;
}

void TextureCache::Clear() {
    textures_.clear();
    svgSources_.clear();
}

}  // namespace ec
