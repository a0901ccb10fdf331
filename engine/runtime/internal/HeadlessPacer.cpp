/*
 * Sleeps until one frame time after the last start, but only when the previous frame was waiting
 * on the network too.
 */
#include "engine/runtime/internal/HeadlessPacer.h"

#include <thread>

namespace ec {

void HeadlessPacer::BeforeFrame(bool waitingOnNetwork) {
    if (waitingOnNetwork && pacedLast_) {
        const auto due = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame_);
        std::this_thread::sleep_until(due);
    }
    last_ = std::chrono::steady_clock::now();
    pacedLast_ = waitingOnNetwork;
}

}  // namespace ec
