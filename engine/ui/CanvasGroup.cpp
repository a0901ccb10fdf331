/*
 * Registers CanvasGroup as a component type and binds its three fields to the names content uses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void CanvasGroup::RegisterType() {
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace ec
