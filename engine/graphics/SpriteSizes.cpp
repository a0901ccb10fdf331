#include "engine/graphics/SpriteSizes.h"

#include <SDL_image.h>

#include <exception>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/SdlHandles.h"

namespace ec {

SpriteSizes::SpriteSizes(Reader reader) : reader_(std::move(reader)) {}

const SpriteSize* SpriteSizes::Find(const std::string& key) {
    auto found = sizes_.find(key);
    if (found == sizes_.end()) {
        std::optional<SpriteSize> size;
        try {
            size = Decode(reader_(key));
        } catch (const std::exception& error) {
            Log::Error("sprite " + key + ": " + error.what());
        }
        found = sizes_.emplace(key, size).first;
    }
    return found->second ? &*found->second : nullptr;
}

SpriteSize SpriteSizes::Decode(const std::string& bytes) {
    if (bytes.empty()) throw std::runtime_error("empty file");
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!ops) throw std::runtime_error(SDL_GetError());
    // Decoding once at the file's own size is the one way to learn an SVG's size exactly as the
    // rasteriser will see it (units, viewBox).
    SurfacePtr surface(IMG_Load_RW(ops, 1));
    if (!surface) throw std::runtime_error(std::string("cannot decode: ") + IMG_GetError());
    if (surface->w <= 0 || surface->h <= 0) throw std::runtime_error("empty picture");
    return {surface->w, surface->h};
}

}  // namespace ec
