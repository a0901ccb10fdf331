#pragma once

namespace ec {

// The UI module's list of components: each class enters itself in the type table (its
// RegisterType), in this order: "RectTransform", "UICanvas", "CanvasScaler", "CanvasGroup",
// "Graphic" (abstract), "UIImage", "Text", "Selectable", "Button", "EventTrigger" and "Tween".
// Making a UISystem calls it; calling it again is harmless.
class UIComponents {
public:
    static void Register();
};

}  // namespace ec
