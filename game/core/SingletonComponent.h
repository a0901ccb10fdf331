#pragma once

#include <mutex>

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/types/ComponentType.h"

namespace game {

// Base of the process-wide services that must be scene components (they need frame, focus and
// destroy notifications): `class GameData : public SingletonComponent<GameData>`. The component
// lives on a top-level holder object named after T's type name that survives scene loads; it is
// made on first use in the running engine's world and made again once its holder is destroyed.
// T's Awake and OnEnable run inside the first Instance() and must not call Instance() themselves.
template <typename T>
class SingletonComponent : public ec::Component {
public:
    static T& Instance() {
        if (T* existing = instance.Get()) return *existing;
        // All uses are on the main thread; the lock and the second test only guard against two
        // threads making two holders.
        std::lock_guard<std::mutex> lock(syncRoot);
        if (T* existing = instance.Get()) return *existing;
        // Another T (placed by content, say) would be a second instance: its whole object goes.
        for (T* stray : ec::Object::FindObjectsOfType<T>()) {
            if (!stray->destroyed()) ec::Object::DestroyNow(&stray->gameObject());
        }
        ec::GameObject& holder = ec::GameObject::Create(ec::ComponentType::Of<T>().name());
        T& made = holder.template AddComponent<T>();
        instance = &made;
        ec::Object::DontDestroyOnLoad(&holder);
        return made;
    }

protected:
    SingletonComponent() = default;

private:
    // Reads empty when never made or once its object is destroyed.
    static inline ec::Ref<T> instance;
    static inline std::mutex syncRoot;
};

}  // namespace game
