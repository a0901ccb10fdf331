#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Quality.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"

namespace ec {

// Which ways a texture's pixels are mirrored.
struct Mirror {
    bool x = false;  // left to right
    bool y = false;  // top to bottom
    bool operator==(const Mirror&) const = default;
};

// Textures of one canvas by (file key, pixel size, mirroring), made from file bytes on first use.
// Raster images (PNG and the rest SDL_image reads) have one texture at their own size;
// SVG is rasterised at the size it is drawn, so sprites stay crisp at any scale.
class TextureCache {
public:
    // Returns a file's bytes by key (e.g. ContentFiles::ReadText); its errors pass through.
    using Reader = std::function<std::string(const std::string& key)>;

    // The cache must not outlive the canvas.
    TextureCache(Canvas& canvas, Reader reader);

    // The texture of `key` to be drawn `width` x `height` pixels large. SVG: rasterised at that size
    // times the canvas quality's raster scale, keeping the drawing's proportions inside the box;
    // 0 for both means the drawing's own size, 0 for one follows the other. Raster images ignore the
    // size. Throws naming the key when the file cannot be read or decoded, or the size is negative
    // or above 8192. A mirrored texture holds the picture's pixels mirrored, so that drawing it needs
    // no mirroring (which SDL's software renderer does through a temporary copy on every draw).
    const Texture& Get(const std::string& key, int width = 0, int height = 0, Mirror mirror = {});

    // An SVG picture rasterised ahead of its first use, on any thread (Prepare), for the main thread
    // to hand to Adopt.
    struct Prepared {
        std::string key;
        std::string svg;  // the file's bytes
        int rasterWidth = 0;
        int rasterHeight = 0;
        SurfacePtr surface;
    };
    // What Get(key, width, height) makes on a canvas of that quality, from the SVG file's bytes.
    // Safe on any thread. Throws naming the key when the bytes are not SVG or cannot be decoded,
    // or the size is out of range.
    static Prepared Prepare(const std::string& key, std::string svg, int width, int height,
                            QualityLevel quality);
    // Main thread: keeps a prepared picture as the texture Get returns for its key and raster size
    // (a texture held already is kept).
    void Adopt(Prepared prepared);

    // Number of textures held.
    std::size_t Count() const { return textures_.size(); }
    void Clear();

private:
    // Key, width, height, mirrored left to right, mirrored top to bottom.
    using Id = std::tuple<std::string, int, int, bool, bool>;
    // Finds an Id without copying the key (lookups run whenever a sprite changes its picture).
    using IdView = std::tuple<std::string_view, int, int, bool, bool>;
    // Orders Ids and IdViews alike by viewing both as IdView: std::less<> would compare a tuple of
    // string with a tuple of string_view, which not every compiler and library pair accepts.
    struct IdLess {
        using is_transparent = void;
        static IdView View(const Id& id) {
            return {std::get<0>(id), std::get<1>(id), std::get<2>(id), std::get<3>(id), std::get<4>(id)};
        }
        static const IdView& View(const IdView& id) { return id; }
        template <class Left, class Right>
        bool operator()(const Left& left, const Right& right) const {
            return View(left) < View(right);
        }
    };

    const Texture& Make(const Id& id, const std::string& bytes, bool svg);

    Canvas& canvas_;
    Reader reader_;
    std::map<std::string, std::string> svgSources_;            // kept to rasterise other sizes later
    std::map<Id, std::unique_ptr<Texture>, IdLess> textures_;  // raster images at 0x0 only
};

}  // namespace ec
