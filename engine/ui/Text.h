#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace ec {

class Texture;
class TextTexture;
class UISystem;

// A text label: UTF-8 `text` (Chinese included; lines break at '\n', and with `wrap` also at
// spaces to stay within the rectangle's width) at `fontSize` canvas units, placed in the node's
// rectangle by `alignment`; it may run over the rectangle. The texture is made again only when the
// text, the font size on screen or the wrap width changes: colour, alpha and the node's own scale
// are applied when drawing. The font is UISystem's (FontFinder). A text that cannot be drawn is
// logged once per problem and draws nothing.
class Text : public Graphic {
public:
    // Fields, in registration order (after Graphic's).
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    Text();
    ~Text() override;
    void OnDestroy() override;

    // How many times the texture has been made since this text was last drawn by a new UISystem.
    int rebuildCount() const;
    // The texture of the text as last laid out for drawing (null before that, and when it failed).
    const Texture* texture() const;

    // Enters Text in the component type table with its content fields.
    static void RegisterType();

protected:
    void Draw(const UIDrawContext& context, const UIPlacement& placement, float groupAlpha) override;

private:
    friend class UISystem;

    const Texture* TextureFor(const UIDrawContext& context, int pixelSize, int wrapWidth);
    // Called by the system that made the texture when it goes away (with its fonts).
    void ReleaseTexture();

    UISystem* system_ = nullptr;
    std::unique_ptr<TextTexture> texture_;
    std::string lastError_;
};

}  // namespace ec
