#pragma once

#include <map>
#include <string>

#include "engine/render/FontFinder.h"
#include "engine/render/SdlHandles.h"

namespace ec {

// Width and height of laid-out text, in pixels.
struct TextSize {
    int width = 0;
    int height = 0;
};

// One font face opened at the pixel sizes asked for (SDL_ttf), for drawing and measuring text.
// Main thread only; must outlive the text textures that use it.
class Fonts {
public:
    // Sizes outside this range are refused: they are mistakes, and would cost a huge glyph cache.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

    // Throws when SDL_ttf cannot start.
    explicit Fonts(FontFile file);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    const FontFile& File() const { return file_; }

    // The face at `pixelSize`, opened on first use; throws naming the file when it cannot be opened.
    TTF_Font* AtSize(int pixelSize);
    // Distance between the baselines of two lines.
    int LineHeight(int pixelSize);
    // Size of the UTF-8 text on one line per '\n'-separated part (no wrapping).
    TextSize Measure(const std::string& text, int pixelSize);

private:
    FontFile file_;
    std::map<int, FontPtr> faces_;
};

}  // namespace ec
