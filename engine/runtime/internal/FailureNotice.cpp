/*
 * Draws the failure panel as an overlay, from the failure record and the log path it was given.
 * DrawOverlay rebuilds the text through Text when the failure count has changed, lets the
 * TextTexture lay it out for the canvas width, and sizes the panel to the result.
 */
#include "engine/runtime/internal/FailureNotice.h"

#include <algorithm>

#include "engine/base/RunFailures.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontFinder.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextTexture.h"

namespace ec {
namespace {

constexpr int kTextSize = 22;
constexpr int kMargin = 24;
constexpr PixelColor kPanel{40, 16, 16, 230};
constexpr PixelColor kTextColor{255, 236, 220, 255};

}  // namespace

FailureNotice::FailureNotice(const RunFailures& failures, std::string logPath)
    : failures_(failures), logPath_(std::move(logPath)) {}

// Defined here, where Fonts and TextTexture are complete types, as the unique_ptr members need for
// deletion.
FailureNotice::~FailureNotice() = default;

std::string FailureNotice::Text() const {
    const std::size_t count = failures_.Count();
    if (count == 0) return "";
    std::string text =
        "Something went wrong, and the game cannot go on as it should:\n" + failures_.Messages()[0];
    if (count > 1) text += "\n(and " + std::to_string(count - 1) + " more)";
    return text + "\nThe log has the details: " + logPath_;
}

void FailureNotice::DrawOverlay(Canvas& canvas) {
    const std::size_t count = failures_.Count();
    if (count == 0) return;
    if (count != shownCount_) {
        shownText_ = Text();
        shownCount_ = count;
    }
    // Fonts are looked up at the first failure drawn, so a run without failures does not pay for
    // them.
    if (!fonts_) {
        fonts_ = std::make_unique<Fonts>(FontFinder::Find());
        text_ = std::make_unique<TextTexture>(*fonts_);
    }
    // The wrap width stays at least 1 on a canvas narrower than both margins.
    const int wrap = std::max(canvas.Width() - 2 * kMargin, 1);
    const Texture* texture =
        text_->Update(canvas, shownText_, {kTextSize, kTextColor, wrap, TextAlign::Left});
    if (!texture) return;
    const float height = static_cast<float>(texture->Height() + 2 * kMargin);
    // The panel goes first so that the text lies on top.
    canvas.FillRect({0, 0, static_cast<float>(canvas.Width()), height}, kPanel);
    TextureDraw draw;
    draw.destination = {static_cast<float>(kMargin), static_cast<float>(kMargin),
                        static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    canvas.DrawTexture(*texture, draw);
}

}  // namespace ec
