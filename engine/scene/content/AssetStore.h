#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/async/BackgroundPool.h"
#include "engine/async/StartTask.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/ContentFiles.h"

namespace ec {

// Loads content assets by key, asynchronously: the file is read and decoded on the background
// pool, the result is handed over on the main thread and cached for the run (loaded assets are
// never released). A type T is loadable when it offers
//     static std::shared_ptr<const T> Decode(const std::string& key, const std::string& text);
// which must be safe off the main thread. Loads of one key that overlap share one read.
// A key that resolves to nothing fails the load with an error naming the key.
class AssetStore {
public:
    explicit AssetStore(BackgroundPool& pool) : pool_(pool) {}
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    template <class T>
    Task<std::shared_ptr<const T>> Load(std::string key);

    // The cached asset, or null when it has not finished loading.
    template <class T>
    std::shared_ptr<const T> Cached(const std::string& key) const;

private:
    using Slot = std::pair<std::type_index, std::string>;
    using Waiters = std::vector<TaskCompletionSource<std::shared_ptr<const void>>>;

    template <class T>
    Task<void> ReadAndDecode(Slot slot);
    void Finish(const Slot& slot, const std::shared_ptr<const void>& asset, const std::exception_ptr& error);

    BackgroundPool& pool_;
    std::map<Slot, std::shared_ptr<const void>> cache_;
    std::map<Slot, std::shared_ptr<Waiters>> inFlight_;
};

template <class T>
Task<std::shared_ptr<const T>> AssetStore::Load(std::string key) {
    const Slot slot{std::type_index(typeid(T)), key};
    if (auto hit = cache_.find(slot); hit != cache_.end())
        co_return std::static_pointer_cast<const T>(hit->second);

    auto& waiters = inFlight_[slot];
    const bool first = waiters == nullptr;
    if (first) waiters = std::make_shared<Waiters>();
    waiters->emplace_back();
    Task<std::shared_ptr<const void>> wait = waiters->back().GetTask();
    if (first) StartTask(ReadAndDecode<T>(slot));
    co_return std::static_pointer_cast<const T>(co_await wait);
}

template <class T>
std::shared_ptr<const T> AssetStore::Cached(const std::string& key) const {
    const auto hit = cache_.find(Slot{std::type_index(typeid(T)), key});
    return hit == cache_.end() ? nullptr : std::static_pointer_cast<const T>(hit->second);
}

template <class T>
Task<void> AssetStore::ReadAndDecode(Slot slot) {
    std::shared_ptr<const void> asset;
    std::exception_ptr error;
    try {
        // A named task: g++ 12 miscopies the arguments of a coroutine called inside co_await.
        Task<std::shared_ptr<const void>> read =
            pool_.Run([key = slot.second]() -> std::shared_ptr<const void> {
                return T::Decode(key, ContentFiles::ReadText(key));
            });
        asset = co_await read;
    } catch (...) {
        error = std::current_exception();
    }
    Finish(slot, asset, error);
}

}  // namespace ec
