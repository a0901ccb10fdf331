/*
 * Decodes image bytes into textures and keeps them by key, raster size and mirroring, so a
 * repeated request returns the texture made before. Get calls the reader when neither map can
 * answer, then tells SVG from raster: an SVG's source is kept so that it can be rasterised again
 * at other sizes, while a raster image is stored at its own size. Prepare and Adopt split the work
 * for an SVG: the first decodes without touching the canvas, the second uploads the result and
 * enters it in the maps.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// The stream reads the string's memory in place, so `bytes` must stay alive and unchanged while it
// is in use.
RWopsPtr ReadFrom(const std::string& bytes) {
    return RWopsPtr(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

std::runtime_error KeyError(const std::string& key, const std::string& what) {
    return std::runtime_error("texture " + key + ": " + what);
}

// Zero stays zero, as it stands for a side that was not given. Any other side is at least 1: at a
// scale of 0.25, a side of 1 rounds to 0 and is raised to 1.
int Scaled(int side, float scale) {
    return side == 0 ? 0 : std::max(1, static_cast<int>(std::lround(side * scale)));
}

void CheckSize(const std::string& key, int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        throw KeyError(key, "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
    }
}

SurfacePtr Decode(const std::string& key, const std::string& bytes, bool svg, int width, int height) {
    RWopsPtr ops = ReadFrom(bytes);
    if (!ops) throw KeyError(key, SDL_GetError());
    // The 0 tells SDL_image not to close the stream, which RWopsPtr does; closing it in both
    // places would free it twice.
    SurfacePtr surface(svg ? IMG_LoadSizedSVG_RW(ops.get(), width, height) : IMG_Load_RW(ops.get(), 0));
    if (!surface) throw KeyError(key, std::string("cannot decode: ") + IMG_GetError());
    return surface;
}

// Mirrors the pixels of a surface in place.
void MirrorPixels(SDL_Surface& surface, Mirror mirror) {
    if (!mirror.x && !mirror.y) return;
    const std::ptrdiff_t bytes = surface.format->BytesPerPixel;
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch; };
    if (mirror.y) {
        // Stops when the two meet, so the middle row of an odd height stays: with 3 rows, 0 and 2
        // swap.
        for (int top = 0, bottom = surface.h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(row(top), row(top) + surface.w * bytes, row(bottom));
    }
    if (mirror.x) {
        for (int y = 0; y < surface.h; ++y) {
            std::uint8_t* line = row(y);
            // Swaps whole pixels, not single bytes, so the channels keep their order.
            for (int left = 0, right = surface.w - 1; left < right; ++left, --right)
                std::swap_ranges(line + left * bytes, line + (left + 1) * bytes, line + right * bytes);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

}  // namespace

TextureCache::TextureCache(Canvas& canvas, Reader reader) : canvas_(canvas), reader_(std::move(reader)) {}

const Texture& TextureCache::Get(const std::string& key, int width, int height, Mirror mirror) {
    CheckSize(key, width, height);
    auto svg = svgSources_.find(key);
    if (svg == svgSources_.end()) {
        // Raster images are filed under size 0 x 0, so the width and height asked for do not
        // matter to them.
        auto raster = textures_.find(IdView{key, 0, 0, mirror.x, mirror.y});
        if (raster != textures_.end()) return *raster->second;
        std::string bytes = reader_(key);
        if (bytes.empty()) throw KeyError(key, "empty file");
        RWopsPtr ops = ReadFrom(bytes);
        if (!ops) throw KeyError(key, SDL_GetError());
        if (!IMG_isSVG(ops.get())) return Make({key, 0, 0, mirror.x, mirror.y}, bytes, false);
        svg = svgSources_.emplace(key, std::move(bytes)).first;
    }
    // The quality is read at each call. After a change the scaled size usually differs, so a new
    // texture is made and the old one stays until Clear.
    const float scale = Quality::TraitsOf(canvas_.GetQuality()).svgRasterScale;
    const IdView id{key, Scaled(width, scale), Scaled(height, scale), mirror.x, mirror.y};
    auto found = textures_.find(id);
    if (found != textures_.end()) return *found->second;
    return Make({key, std::get<1>(id), std::get<2>(id), mirror.x, mirror.y}, svg->second, true);
}

const Texture& TextureCache::Make(const Id& id, const std::string& bytes, bool svg) {
    const std::string& key = std::get<0>(id);
    SurfacePtr surface = Decode(key, bytes, svg, std::get<1>(id), std::get<2>(id));
    MirrorPixels(*surface, {std::get<3>(id), std::get<4>(id)});
    auto texture = std::make_unique<Texture>(Texture::FromSurface(canvas_, surface.get(), key));
    // Stored only after decoding and upload succeed, so a throw leaves no entry behind. The map
    // holds a pointer, so the returned reference stays valid as other textures are added, until
    // Clear.
    return *textures_.emplace(id, std::move(texture)).first->second;
}

TextureCache::Prepared TextureCache::Prepare(const std::string& key, std::string svg, int width, int height,
                                             QualityLevel quality) {
    CheckSize(key, width, height);
    RWopsPtr ops = ReadFrom(svg);
    if (!ops) throw KeyError(key, SDL_GetError());
    if (!IMG_isSVG(ops.get())) throw KeyError(key, "not an SVG file");
    const float scale = Quality::TraitsOf(quality).svgRasterScale;
    Prepared prepared{key, std::move(svg), Scaled(width, scale), Scaled(height, scale), nullptr};
    // Reads the source from `prepared`, since `svg` has been moved from by now.
    prepared.surface = Decode(key, prepared.svg, true, prepared.rasterWidth, prepared.rasterHeight);
    return prepared;
}

void TextureCache::Adopt(Prepared prepared) {
    const Id id{prepared.key, prepared.rasterWidth, prepared.rasterHeight, false, false};
    // An existing texture is kept, because references handed out by Get may point to it.
    if (textures_.contains(id) || !prepared.surface) return;
    auto texture =
        std::make_unique<Texture>(Texture::FromSurface(canvas_, prepared.surface.get(), prepared.key));
    textures_.emplace(id, std::move(texture));
    // With the source stored, Get can rasterise this key at other sizes without calling the
    // reader.
    svgSources_.try_emplace(prepared.key, std::move(prepared.svg));
}

// Ends the life of every texture Get has returned; the next Get for a key goes back to the reader.
void TextureCache::Clear() {
    textures_.clear();
    svgSources_.clear();
}

}  // namespace ec
