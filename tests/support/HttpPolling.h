#pragma once

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"

namespace ec::test {

// Polls the client, as the program's frame loop does, until every request has been delivered or
// `seconds` have passed, without running frames; true when nothing is pending any more.
inline bool PollUntilIdle(HttpClient& client, double seconds = 5.0) {
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
    while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return client.PendingCount() == 0;
}

}  // namespace ec::test
