/*
 * Multiplies a graphic's colour channel by channel; `groupAlpha` touches alpha alone, so alpha 0.8
 * under 0.5 with a white tint gives 0.4.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/types/TypeBuilder.h"

namespace ec {

Color Graphic::DrawnColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

void Graphic::RegisterType() {
    RegisterComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace ec
