#include "engine/ui/UIComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"

namespace ec {

void UIComponents::Register() {
    RectTransform::RegisterType();
    UICanvas::RegisterType();
    CanvasScaler::RegisterType();
    CanvasGroup::RegisterType();
    Graphic::RegisterType();  // before the graphics that take over its fields
    UIImage::RegisterType();
    Text::RegisterType();
    Selectable::RegisterType();  // before Button, which takes over its fields
    Button::RegisterType();
    EventTrigger::RegisterType();
    Tween::RegisterType();
}

}  // namespace ec
