/*
 * Swaps in a handler that stores the signal number in a file-level variable, and keeps the
 * replaced handlers beside it.
 */
#include "engine/runtime/internal/StopSignals.h"

#include <csignal>

namespace ec {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void RecordStopSignal(int signal) { received = signal; }

constexpr int kStopSignals[] = {
#ifdef SIGHUP
    SIGHUP,
#endif
    SIGINT,
    SIGTERM,
};
constexpr int kCount = sizeof(kStopSignals) / sizeof(kStopSignals[0]);

using Handler = void (*)(int);
Handler previous[kCount];

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    for (int i = 0; i < kCount; ++i) previous[i] = std::signal(kStopSignals[i], RecordStopSignal);
}

StopSignals::~StopSignals() {
    // SIG_ERR marks a signal whose handler could not be installed, so there is nothing to put
    // back.
    for (int i = 0; i < kCount; ++i)
        if (previous[i] != SIG_ERR) std::signal(kStopSignals[i], previous[i]);
}

int StopSignals::Received() { return received; }

}  // namespace ec
