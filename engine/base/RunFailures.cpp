/*
 * Logs failures and collects them in whichever record is installed, through one process-wide
 * pointer with its own mutex. Where both mutexes are needed, the installed one is taken first and
 * the record's second.
 */
#include "engine/base/RunFailures.h"

#include "engine/base/Log.h"

namespace ec {
namespace {

std::mutex& InstalledMutex() {
    static std::mutex mutex;
    return mutex;
}

RunFailures*& Installed() {
    static RunFailures* record = nullptr;
    return record;
}

}  // namespace

void RunFailures::Report(const std::string& what) {
    Log::Error(what);
    // Held until the record is updated, so once Install has returned, no report is still writing
    // to the previous record and its owner may destroy it.
    std::lock_guard<std::mutex> installed(InstalledMutex());
    RunFailures* record = Installed();
    if (!record) return;
    std::lock_guard<std::mutex> lock(record->mutex_);
    ++record->count_;
    if (record->messages_.size() < kKeptMessages) record->messages_.push_back(what);
}

RunFailures* RunFailures::Install(RunFailures* record) {
    std::lock_guard<std::mutex> installed(InstalledMutex());
    RunFailures* previous = Installed();
    Installed() = record;
    return previous;
}

std::size_t RunFailures::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

std::vector<std::string> RunFailures::Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

}  // namespace ec
