#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "game/core/GameServices.h"

namespace game {

// Base of the plain process-wide services: `class ADManager : public Singleton<ADManager>`.
// T needs a public constructor without arguments. The instance is made on first use and owned by
// GameServices: it lives to the end of the process, or until GameServices::Reset, after which the
// next use makes a fresh one.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance != nullptr) {
            return *instance;
        }
        // All uses are on the main thread; the lock and the second test only guard against two
        // threads making two instances.
        std::lock_guard<std::mutex> lock(syncRoot);
        instance = _instance.load(std::memory_order_relaxed);
        if (instance == nullptr) {
            instance = &GameServices::Adopt(std::make_unique<T>(), &Forget);
            _instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

private:
    static void Forget() { _instance.store(nullptr, std::memory_order_release); }

    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex syncRoot;
};

}  // namespace game
