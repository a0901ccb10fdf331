#include "engine/graphics/SpriteSizes.h"

#include <SDL_image.h>

#include <cctype>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/SdlHandles.h"

namespace ec {
namespace {

// Declared sides past this are left to the decoder, which decides what it accepts.
constexpr int kMaxDeclaredSide = 16384;

// A whole number of pixels, plain or with "px": then the rasteriser's own size is exactly it.
std::optional<int> WholePixels(std::string_view value) {
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    if (value.empty() || value.size() > 5) return std::nullopt;
    int pixels = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        pixels = pixels * 10 + (c - '0');
    }
    if (pixels <= 0 || pixels > kMaxDeclaredSide) return std::nullopt;
    return pixels;
}

// The size an SVG's root element declares in its width and height attributes, when both are whole
// pixels. Anything else (units, fractions, a viewBox alone, odd markup) gets nullopt and is decoded.
std::optional<SpriteSize> DeclaredSvgSize(std::string_view text) {
    std::size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || text[at] != '<') return std::nullopt;
        std::string_view end = ">";
        if (text.substr(at, 4) == "<!--") {
            end = "-->";
        } else if (text.substr(at, 2) == "<?") {
            end = "?>";
        } else if (text.substr(at, 2) != "<!") {
            break;
        }
        at = text.find(end, at);
        if (at == std::string_view::npos) return std::nullopt;
        at += end.size();
    }
    if (text.substr(at, 4) != "<svg") return std::nullopt;
    at += 4;
    std::optional<int> width;
    std::optional<int> height;
    for (;;) {
        const std::size_t name = text.find_first_not_of(" \t\r\n", at);
        if (name == std::string_view::npos) return std::nullopt;
        if (text[name] == '>' || text[name] == '/') break;
        if (name == at) return std::nullopt;  // attributes are set apart by white space
        const std::size_t equals = text.find('=', name);
        if (equals == std::string_view::npos || equals + 1 >= text.size()) return std::nullopt;
        const std::string_view attribute = text.substr(name, equals - name);
        const char quote = text[equals + 1];
        if (quote != '"' && quote != '\'') return std::nullopt;
        const std::size_t close = text.find(quote, equals + 2);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view value = text.substr(equals + 2, close - equals - 2);
        if (attribute == "width") width = WholePixels(value);
        if (attribute == "height") height = WholePixels(value);
        at = close + 1;
    }
    if (!width || !height) return std::nullopt;
    return SpriteSize{*width, *height};
}

}  // namespace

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

void SpriteSizes::Add(const std::string& key, SpriteSize size) { sizes_.try_emplace(key, size); }

SpriteSize SpriteSizes::Decode(const std::string& bytes) {
    if (bytes.empty()) throw std::runtime_error("empty file");
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!ops) throw std::runtime_error(SDL_GetError());
    // Rasterising a large backdrop at its own size costs more than the whole first frame, so the
    // plain case is read from the root element; decoding is the one exact way for the rest
    // (units, viewBox).
    if (IMG_isSVG(ops)) {
        if (const std::optional<SpriteSize> declared = DeclaredSvgSize(bytes)) {
            SDL_RWclose(ops);
            return *declared;
        }
    }
    SurfacePtr surface(IMG_Load_RW(ops, 1));
    if (!surface) throw std::runtime_error(std::string("cannot decode: ") + IMG_GetError());
    if (surface->w <= 0 || surface->h <= 0) throw std::runtime_error("empty picture");
    return {surface->w, surface->h};
}

}  // namespace ec
