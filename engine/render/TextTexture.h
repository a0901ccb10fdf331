#pragma once

#include <optional>
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/PixelTypes.h"
#include "engine/render/Texture.h"

namespace ec {

class Canvas;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;
    PixelColor color;
    int wrapWidth = 0;                  // pixels; 0 breaks lines only at '\n'
    TextAlign align = TextAlign::Left;  // of the lines within the text's width

    bool operator==(const TextStyle&) const = default;
};

// A text drawn into a texture, made again only when the text, its style or the canvas changes,
// so that a label set every frame costs nothing while it stays the same.
class TextTexture {
public:
    // `fonts` must outlive this.
    explicit TextTexture(Fonts& fonts);

    // The texture of the UTF-8 `text` in `style` for `canvas`; null for empty text. Throws when the
    // text cannot be laid out (bad size, invalid UTF-8 the font rejects).
    const Texture* Update(Canvas& canvas, const std::string& text, const TextStyle& style);

    // How many times the texture has been made; for checks that unchanged text is not redrawn.
    int RebuildCount() const { return rebuilds_; }
    // The texture the last Update made or kept; null before the first and for empty text.
    const Texture* Built() const { return texture_ ? &*texture_ : nullptr; }

private:
    Fonts& fonts_;
    std::string text_;
    TextStyle style_;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<Texture> texture_;
    bool built_ = false;
    int rebuilds_ = 0;
};

}  // namespace ec
