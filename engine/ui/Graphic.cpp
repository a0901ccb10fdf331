#include "engine/ui/Graphic.h"

namespace ec {

Color Graphic::DrawnColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace ec
