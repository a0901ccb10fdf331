#pragma once

namespace ec {

// Enters the UI module's components in the type table, each with its fields in declaration
// order: "RectTransform", "UICanvas", "CanvasScaler", "CanvasGroup", "Graphic" (abstract),
// "UIImage", "Text", "Selectable", "Button", "EventTrigger" and "Tween". Making a UISystem calls
// it; calling it again is harmless.
class UIComponents {
public:
    static void Register();
};

}  // namespace ec
