#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace ec::test {

// The operation names of fired events, in order.
inline std::vector<std::string> Operations(const std::vector<AnimationEvent>& events) {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const AnimationEvent& event : events) names.push_back(event.operation);
    return names;
}

// Expects `call` to throw a std::runtime_error whose message contains `message`; `what` names the
// case in a failure.
template <class Call>
void ExpectError(Call call, const std::string& message, const std::string& what) {
    try {
        call();
        ADD_FAILURE() << "no error for " << what << "\nwanted: " << message;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
            << "got: " << error.what() << "\nwanted: " << message;
    }
}

}  // namespace ec::test
