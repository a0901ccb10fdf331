/*
 * Draws a label by turning its string into a texture and placing that in the node's rectangle.
 * Draw() works out the colour, the pixel size and the wrap width, gets the texture from
 * TextureFor() and aligns it on screen. The texture depends on the fonts of one UISystem, so
 * system_ and texture_ are set together and dropped together, and the system tracks the text for
 * as long as it holds such a texture.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/graphics/PixelColors.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextTexture.h"
#include "engine/scene/types/TypeBuilder.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIPlacement.h"
#include "engine/ui/UISystem.h"

namespace ec {
namespace {

// Column and Row rely on TextAnchor counting row by row, three to a row: LowerCenter is 7, so
// column 7 % 3 = 1 and row 7 / 3 = 2.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower

TextAlign LineAlign(TextAnchor anchor) {
    switch (Column(anchor)) {
        case 1:
            return TextAlign::Center;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

// Start of a span of `length` placed in [low, high] at fraction 0, 0.5 or 1 of the free room.
float Place(float low, float high, float length, int slot) {
    // In [0, 100] a length of 40 starts at 0, 30 or 60. A length of 140 leaves -40 of room, so
    // centred it starts at -20 and runs over both sides equally.
    return low + (high - low - length) * 0.5f * slot;
}

}  // namespace

Text::Text() = default;

Text::~Text() {
    if (system_) system_->Untrack(*this);
}

void Text::OnDestroy() {
    // Has to come before ReleaseTexture(), which clears system_; the destructor then finds null
    // and does not untrack again.
    if (system_) system_->Untrack(*this);
    ReleaseTexture();
}

int Text::rebuildCount() const { return texture_ ? texture_->RebuildCount() : 0; }

const Texture* Text::texture() const { return texture_ ? texture_->Built() : nullptr; }

void Text::ReleaseTexture() {
    texture_.reset();
    system_ = nullptr;
}

void Text::Draw(const UIDrawContext& context, const UIPlacement& placement, float groupAlpha) {
    const PixelColor color = ToPixelColor(DrawnColor(groupAlpha));
    // Leaving before TextureFor() means that empty or fully transparent text builds no texture.
    if (text.empty() || color.a == 0) return;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * placement.canvasScale)),
                   Fonts::kMinSize, Fonts::kMaxSize);
    // 0 stands for no wrapping, so a very narrow rectangle is held at 1 pixel.
    const int wrapWidth =
        wrap ? std::max(1, static_cast<int>(std::lround(placement.rect.size().x * placement.canvasScale)))
             : 0;
    const Texture* texture = TextureFor(context, pixelSize, wrapWidth);
    if (!texture) return;

    const Vector2 nodeScale = placement.nodeScale();
    // The node's own scale stretches the finished texture; a negative one mirrors it through the
    // flip flags, so the size takes the absolute value.
    const float width = static_cast<float>(texture->Width()) * std::abs(nodeScale.x);
    const float height = static_cast<float>(texture->Height()) * std::abs(nodeScale.y);
    const Bounds screen = placement.screenRect();
    // Columns run left to right; rows run from the top, which is the larger screen y.
    const float x = Place(screen.min.x, screen.max.x, width, Column(alignment));
    const float top = screen.max.y - (screen.size().y - height) * 0.5f * static_cast<float>(Row(alignment));
    TextureDraw draw;
    draw.destination = context.ToWindow({{x, top - height}, {x + width, top}});
    draw.flipX = nodeScale.x < 0;
    draw.flipY = nodeScale.y < 0;
    draw.color = color;
    context.canvas.DrawTexture(*texture, draw);
}

const Texture* Text::TextureFor(const UIDrawContext& context, int pixelSize, int wrapWidth) {
    try {
        if (system_ != &context.system || !texture_) {
            // Another system means other fonts: the old one must forget this text before system_
            // is overwritten.
            if (system_) system_->Untrack(*this);
            texture_ = std::make_unique<TextTexture>(context.system.fonts());
            system_ = &context.system;
            system_->Track(*this);
        }
        // White, so that colour and alpha changes only modulate the texture.
        const TextStyle style{pixelSize, PixelColor{}, wrapWidth, LineAlign(alignment)};
        const Texture* texture = texture_->Update(context.canvas, text, style);
        // After a success, the same problem is logged again if it comes back.
        lastError_.clear();
        return texture;
    } catch (const std::exception& error) {
        // A failing text fails on each draw, so only a changed message is logged.
        if (lastError_ != error.what())
            Log::Error("text on \"" + gameObject().name() + "\": " + error.what());
        lastError_ = error.what();
        return nullptr;
    }
}

void Text::RegisterType() {
    RegisterComponent<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);
}

}  // namespace ec
