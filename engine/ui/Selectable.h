#pragma once

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/values/Color.h"
#include "engine/scene/values/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEventHandlers.h"

namespace ec {

class UISystem;

// A UI control that can be pressed, highlighted and selected for keyboard and pad navigation.
// With the ColorTint transition it tints its target graphic (targetGraphic, or the Graphic on its
// own object) with the colour of its state. Navigation picks the next selection from here:
// Explicit takes the selectOn* neighbours, Horizontal / Vertical / Automatic the nearest
// interactable selectable in that direction (only left/right, only up/down, or all four), None
// nothing. Registers with UISystem::Current() when enabled.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class Navigation { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    // Pressed wins over Selected, which wins over Highlighted; Disabled over all.
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Direction { Left, Right, Up, Down };

    // Fields, in registration order.
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Navigation navigation = Navigation::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    ~Selectable() override;
    void OnEnable() override;
    void OnDisable() override;

    // `interactable`, enabled on an active object, and no enabled CanvasGroup above says otherwise.
    bool IsInteractable() const;
    State currentState() const;
    // targetGraphic, or the Graphic on its own object; may be null.
    Graphic* graphic() const;
    // Sets the graphic's tint to the state's colour (white with the None transition).
    void ApplyTint();

    // Makes its object the current selection of the running UISystem.
    void Select();
    // The selectable that navigation in `direction` moves to, or null.
    Selectable* FindSelectable(Direction direction) const;

    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    // Enters Selectable in the component type table with its content fields and operations.
    static void RegisterType();

private:
    friend class UISystem;

    Selectable* Explicit(Direction direction) const;
    Selectable* Nearest(Vector2 direction) const;
    bool AllowsNavigation(Direction direction) const;

    UISystem* system_ = nullptr;
    // Pointers over it and pressing it (several fingers may).
    int pointersInside_ = 0;
    int pointersDown_ = 0;
};

}  // namespace ec
