#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "engine/scene/content/AssetStore.h"
#include "engine/scene/objects/EngineContext.h"
#include "game/core/Singleton.h"

namespace game {

// Loads one asset by content key through the running engine's asset store: read and decoded in
// the background, cached for the run and never released. T is any type the store can load (one
// with a static Decode(key, text)), such as ec::Template for object templates.
class ResManager : public Singleton<ResManager> {
public:
    // Completes on the main thread with the loaded asset itself (shared, never a copy), or with
    // the load's error: a key that resolves to nothing, a file that cannot be decoded, or no
    // running engine (std::logic_error).
    template <typename T>
    ec::Task<std::shared_ptr<const T>> LoadAssetAsync(std::string key) {
        ec::AssetStore* assets = ec::EngineContext::Current().assets;
        if (assets == nullptr) throw std::logic_error("the running engine has no asset store");
        // A named task: g++ 12 miscopies the arguments of a coroutine called inside co_await.
        ec::Task<std::shared_ptr<const T>> load = assets->Load<T>(std::move(key));
        co_return co_await load;
    }
};

}  // namespace game
