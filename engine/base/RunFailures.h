#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace ec {

// What went wrong in a run without stopping it: an error that escaped a notification, a task that
// failed with nobody awaiting it, a screenshot that was not written, a save that failed. The
// program installs a record for the run; the exit code of a headless run and the message a window
// shows come from it. With no record installed a report is only logged, as tests that cause such
// errors on purpose expect. Safe from any thread.
class RunFailures {
public:
    // Messages kept; later ones are only counted, so an error repeated every frame costs no memory.
    static constexpr std::size_t kKeptMessages = 10;

    // Logs `what` as an error and keeps it in the installed record.
    static void Report(const std::string& what);
    // Makes `record` the one reports go to (null for none); returns the one before.
    static RunFailures* Install(RunFailures* record);

    // Failures reported so far, kept or not.
    std::size_t Count() const;
    // The first kKeptMessages of them, in order.
    std::vector<std::string> Messages() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
    std::size_t count_ = 0;
};

}  // namespace ec
