/*
 * Renders a string with SDL_ttf and keeps the resulting texture for as long as the same request
 * comes back. Update compares text, style and renderer with those of the last build; on a
 * difference it drops the old texture, draws a new surface, uploads it and only then records the
 * new inputs.
 */
#include "engine/render/TextTexture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Canvas.h"

namespace ec {
namespace {

int WrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextTexture::TextTexture(Fonts& fonts) : fonts_(fonts) {}

const Texture* TextTexture::Update(Canvas& canvas, const std::string& text, const TextStyle& style) {
    // built_ is tested apart from texture_ because empty text counts as a finished build that has
    // no texture.
    if (built_ && text == text_ && style == style_ && canvas.Renderer() == renderer_) {
        return texture_ ? &*texture_ : nullptr;
    }
    texture_.reset();
    // Cleared before the steps that can throw, so after a failure the next call tries again, even
    // with the same text.
    built_ = false;
    if (!text.empty()) {
        TTF_Font* face = fonts_.AtSize(style.pixelSize);
        // Alignment is a setting of the shared face, so it is set before every render.
        TTF_SetFontWrappedAlign(face, WrapAlign(style.align));
        const SDL_Color color{style.color.r, style.color.g, style.color.b, style.color.a};
        SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), color,
                                                          static_cast<Uint32>(std::max(style.wrapWidth, 0))));
        if (!surface) throw std::runtime_error("cannot draw text \"" + text + "\": " + TTF_GetError());
        texture_.emplace(Texture::FromSurface(canvas, surface.get(), "for text \"" + text + "\""));
    }
    text_ = text;
    style_ = style;
    renderer_ = canvas.Renderer();
    built_ = true;
    ++rebuilds_;
    return texture_ ? &*texture_ : nullptr;
}

}  // namespace ec
