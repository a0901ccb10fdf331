#pragma once

#include <string>

#include "engine/render/Quality.h"
#include "engine/ui/Graphic.h"

namespace ec {

class Texture;

// A picture (content key of an SVG or PNG file) stretched over the node's rectangle, or with
// preserveAspect fitted inside it, centred, at the picture's own proportions. Without a sprite it
// is a plain rectangle of its colour. SVG pictures are rasterised at the node's size on the canvas
// (before the node's own scale, so a scale tween does not rasterise again every frame). A picture
// that cannot be read is logged once and draws nothing.
class UIImage : public Graphic {
public:
    // Fields, in registration order (after Graphic's).
    std::string sprite;
    bool preserveAspect = false;

    // Enters UIImage in the component type table with its content fields.
    static void RegisterType();

protected:
    void Draw(const UIDrawContext& context, const UIPlacement& placement, float groupAlpha) override;

private:
    const Texture* TextureFor(const UIDrawContext& context, int width, int height);

    // The texture drawn last, valid while key, raster size, quality and canvas stay the same.
    const Texture* texture_ = nullptr;
    std::string textureKey_;
    bool failed_ = false;  // textureKey_ could not be read: logged, not tried again
    int generation_ = -1;
    int rasterWidth_ = 0;
    int rasterHeight_ = 0;
    QualityLevel quality_ = QualityLevel::Medium;
};

}  // namespace ec
