#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

// The one owner of the game's process-wide services (the Singleton bases' instances, the event
// bus's table, the analytics reporter). Each service is made on first use by its own accessor,
// which hands it here; Reset destroys them all, so that the next use of any of them makes a fresh
// one: a new start of the game inside one process (tests). A program run never resets: its
// services live until the process ends.
//
// Order: Reset destroys the last made first. Each service reads as absent from its accessor before
// its destructor runs, so a destructor that uses another service finds it alive or, when that one
// is gone already, a fresh one, which Reset then destroys too; no use ever reaches a destroyed
// service.
//
// Threads: making is safe from any thread (the accessors lock). Reset runs on the main thread
// while no other thread uses a service. Background work (HTTP, file reads) touches no service: it
// resumes on the main thread inside the engine's frame or the HTTP client's Poll, so a reset
// between frames never races it. A coroutine suspended inside a service (the remote settings
// request) would resume into a destroyed service: reset once the engine that owns its task and the
// HTTP client that would deliver its reply are gone, or once that request has completed.
class GameServices {
public:
    // Takes over `service`; `forget` empties its accessor and runs just before it is destroyed.
    template <typename T>
    static T& Adopt(std::unique_ptr<T> service, void (*forget)()) {
        T& adopted = *service;
        Add(std::make_unique<Held<T>>(std::move(service), forget));
        return adopted;
    }

    // Destroys every service, the last made first, including those made while it runs.
    static void Reset();

private:
    struct Entry {
        explicit Entry(void (*forget)()) : forget(forget) {}
        virtual ~Entry() = default;
        void (*forget)();
    };

    template <typename T>
    struct Held final : Entry {
        Held(std::unique_ptr<T> service, void (*forget)()) : Entry(forget), service(std::move(service)) {}
        std::unique_ptr<T> service;
    };

    struct Registry {
        std::mutex lock;
        std::vector<std::unique_ptr<Entry>> entries;
    };

    static void Add(std::unique_ptr<Entry> entry);
    static Registry& Services();
};

}  // namespace game
