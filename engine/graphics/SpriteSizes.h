#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ec {

// A sprite file's own size in pixels.
struct SpriteSize {
    int width = 0;
    int height = 0;
};

// The own sizes of sprite files (SVG or raster) by content key, decoded once without a canvas, so
// that bounds and visibility work in headless runs that never draw. Main thread only.
class SpriteSizes {
public:
    // Returns a file's bytes by key (e.g. ContentFiles::ReadText).
    using Reader = std::function<std::string(const std::string& key)>;

    explicit SpriteSizes(Reader reader);

    // The size of the sprite, or null when it cannot be read or decoded: that is logged once per
    // key as an error ("sprite <key>: <reason>") and the sprite then draws nothing.
    const SpriteSize* Find(const std::string& key);
    // Records the size of a sprite decoded elsewhere (Decode on the background pool); a key known
    // already keeps what it has.
    void Add(const std::string& key, SpriteSize size);

    // The size of a picture from its file's bytes, as Find gives it; throws saying why there is none.
    // Safe on any thread for SVG files.
    static SpriteSize Decode(const std::string& bytes);

private:
    Reader reader_;
    std::map<std::string, std::optional<SpriteSize>, std::less<>> sizes_;
};

}  // namespace ec
