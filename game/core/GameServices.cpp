#include "game/core/GameServices.h"

namespace game {

void GameServices::Add(std::unique_ptr<Entry> entry) {
    Registry& services = Services();
    std::lock_guard<std::mutex> lock(services.lock);
    services.entries.push_back(std::move(entry));
}

void GameServices::Reset() {
    Registry& services = Services();
    for (;;) {
        std::unique_ptr<Entry> last;
        {
            std::lock_guard<std::mutex> lock(services.lock);
            if (services.entries.empty()) return;
            last = std::move(services.entries.back());
            services.entries.pop_back();
        }
        // Outside the lock: the destructor may make services, which adds them.
        last->forget();
        last.reset();
    }
}

GameServices::Registry& GameServices::Services() {
    // Never destroyed: destructors that run after main returns would find the log, the preferences
    // and the HTTP client (statics of other files) possibly gone already. The process's end frees it.
    static Registry* const registry = new Registry();
    return *registry;
}

}  // namespace game
