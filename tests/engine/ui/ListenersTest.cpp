/*
 * Checks that a listener list runs its callbacks in the order added and holds back changes made
 * during a call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Listeners.h"

namespace ec::test {
namespace {

TEST(ListenersTest, CallInOrderAndChangesDuringACallTakeEffectNextTime) {
    Listeners listeners;
    std::string heard;
    const int a = listeners.Add([&] { heard += "a"; });
    listeners.Add([&] {
        heard += "b";
        listeners.Remove(a);
        listeners.Add([&] { heard += "c"; });
    });
    listeners.Invoke();
    EXPECT_EQ(heard, "ab");
    listeners.Invoke();
    EXPECT_EQ(heard,
              "ab"
              "bc");
    listeners.Remove(12345);  // unknown: ignored
    // The second listener ran twice and added a "c" each time, so b, c and c remain.
    EXPECT_EQ(listeners.size(), 3u);
    listeners.Clear();
    EXPECT_TRUE(listeners.empty());
}

}  // namespace
}  // namespace ec::test
