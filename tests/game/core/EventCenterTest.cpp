/*
 * Checks the event table that links an event key to its listeners: order of calls, removal, typed
 * arguments, errors and misuse. Listeners write into one shared journal, and a test broadcasts and
 * then compares the whole journal, so a missing, extra or misplaced call shows up. The fixture
 * empties both the table and the journal before a test, since both outlive it. Error texts are
 * compared in full, which makes their wording part of the contract.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/EventCenter.h"
#include "game/core/GameServices.h"

namespace game {

namespace {

// Lives at file scope so that a free function and lambdas without captures can write to it.
std::vector<std::string> calls;

void FreeListener() { calls.push_back("free"); }

// Two listeners may share a name. The journal then cannot tell them apart, but their addresses
// still can.
struct Listener {
    std::string name;
    void OnEvent() { calls.push_back(name); }
    void OnNumber(int value) { calls.push_back(name + std::to_string(value)); }
};

class EventCenterTest : public ::testing::Test {
protected:
    // The table is emptied here and again in TearDown, because callbacks point at the fixture's
    // own listeners, which are gone once the test ends.
    void SetUp() override {
        GameServices::Reset();
        calls.clear();
    }
    void TearDown() override { GameServices::Reset(); }

    Listener a{"a"};
    Listener b{"b"};
};

// Turns the expected failure into a string to compare. An action that does not throw yields "(no
// error)", which matches none of the expected messages; an exception that is not a
// std::runtime_error passes through and fails the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST_F(EventCenterTest, BroadcastCallsListenersInOrderAdded) {
    EventCenter::AddListener(EventName::input_jump, CallBack<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(EventName::input_jump, CallBack<>(&FreeListener));
    EventCenter::AddListener(EventName::input_jump, CallBack<>(&b, &Listener::OnEvent));
    EventCenter::Broadcast(EventName::input_jump);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "free", "b"}));
}

TEST_F(EventCenterTest, RemovingLeavesTheOthersAndTheLastRemovalDropsTheKey) {
    EventCenter::AddListener(EventName::input_jump, CallBack<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(EventName::input_jump, CallBack<>(&b, &Listener::OnEvent));
    // A newly built callback removes the earlier one, so a match depends on object and method and
    // not on keeping the CallBack that was added.
    EventCenter::RemoveListener(EventName::input_jump, CallBack<>(&a, &Listener::OnEvent));
    EventCenter::Broadcast(EventName::input_jump);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    EventCenter::RemoveListener(EventName::input_jump, CallBack<>(&b, &Listener::OnEvent));
    // The key itself went with its last listener, so a second removal reports a missing key and
    // not an empty entry.
    EXPECT_EQ(MessageOf([&] {
                  EventCenter::RemoveListener(EventName::input_jump, CallBack<>(&b, &Listener::OnEvent));
              }),
              "移除监听错误：没有事件码input_jump");
}

TEST_F(EventCenterTest, RemovalTakesTheLastOccurrenceAndIgnoresAnAbsentCallback) {
    EventCenter::AddListener(EventName::input_left, CallBack<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(EventName::input_left, CallBack<>(&b, &Listener::OnEvent));
    EventCenter::AddListener(EventName::input_left, CallBack<>(&a, &Listener::OnEvent));
    // The list is a, b, a. Taking the last match leaves a, b, while taking the first would leave
    // b, a, so the journal shows which one went.
    EventCenter::RemoveListener(EventName::input_left, CallBack<>(&a, &Listener::OnEvent));
    // The key exists and the kind fits, but this callback was never added: no error and no change.
    EventCenter::RemoveListener(EventName::input_left, CallBack<>(&FreeListener));
    EventCenter::Broadcast(EventName::input_left);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventCenterTest, CallbacksAreTheSameOnlyForTheSameTarget) {
    // Has the same name as the fixture's listener, so only its address makes it a different
    // target.
    Listener twin{"a"};
    EventCenter::AddListener(EventName::input_left, CallBack<>(&a, &Listener::OnEvent));
    // Another object with the same method, and a lambda owned by `a`, are different callbacks.
    EventCenter::RemoveListener(EventName::input_left, CallBack<>(&twin, &Listener::OnEvent));
    EventCenter::RemoveListener(EventName::input_left, CallBack<>(&a, [] {}));
    EventCenter::Broadcast(EventName::input_left);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, ALambdaIsRemovedThroughItsOwner) {
    int owner = 0;
    EventCenter::AddListener(EventName::input_right, CallBack<>(&owner, [] { calls.push_back("first"); }));
    EventCenter::AddListener(EventName::input_right, CallBack<>(&owner, [] { calls.push_back("second"); }));
    // The body of this lambda differs from both that were added. Lambdas match by owner alone, and
    // the last one of that owner goes, which leaves "first".
    EventCenter::RemoveListener(EventName::input_right, CallBack<>(&owner, [] {}));
    EventCenter::Broadcast(EventName::input_right);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventCenterTest, TypedCallbacksGetTheArgumentsInOrder) {
    int owner = 0;
    EventCenter::AddListener(EventName::input_throw,
                             CallBack<int, std::string>(&owner, [](int n, const std::string& s) {
                                 calls.push_back(std::to_string(n) + s);
                             }));
    // The argument types are spelled out because a string literal would not be deduced as
    // std::string, and the kind has to equal the listener's.
    EventCenter::Broadcast<int, std::string>(EventName::input_throw, 5, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"5x"}));
}

TEST_F(EventCenterTest, BroadcastOfAKeyNobodyListensToDoesNothing) {
    // Unlike a removal, a broadcast accepts a missing key, with or without arguments.
    EXPECT_NO_THROW(EventCenter::Broadcast(EventName::get_some_eggs));
    EXPECT_NO_THROW(EventCenter::Broadcast(EventName::get_some_eggs, 3));
}

TEST_F(EventCenterTest, AnErrorInACallbackStopsTheRestAndReachesTheCaller) {
    int owner = 0;
    // The throwing listener is added first, so an empty journal proves that the one after it was
    // not reached.
    EventCenter::AddListener(EventName::break_one_egg,
                             CallBack<>(&owner, [] { throw std::runtime_error("boom"); }));
    EventCenter::AddListener(EventName::break_one_egg, CallBack<>(&a, &Listener::OnEvent));
    EXPECT_EQ(MessageOf([] { EventCenter::Broadcast(EventName::break_one_egg); }), "boom");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, AListenerRemovingItselfStillLetsThatBroadcastFinish) {
    Listener* self = &a;
    // The callback's owner is the listener, so the body can remove it through any lambda with the
    // same owner. The removal happens in the middle of a broadcast, which must still reach b: the
    // first round writes once, b and the second only b.
    const CallBack<> once(self, [self] {
        calls.push_back("once");
        EventCenter::RemoveListener(EventName::input_jump, CallBack<>(self, [] {}));
    });
    EventCenter::AddListener(EventName::input_jump, once);
    EventCenter::AddListener(EventName::input_jump, CallBack<>(&b, &Listener::OnEvent));
    EventCenter::Broadcast(EventName::input_jump);
    EventCenter::Broadcast(EventName::input_jump);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "b", "b"}));
}

// One wrong use of the table: setUp prepares the entries, misuse is the call that must throw, and
// message is its complete text.
struct MisuseCase {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> misuse;
    std::string message;
};

// Each misuse fails with its fixed message and leaves the table as it was: broadcasting the
// set-up's zero-argument listener afterwards still calls it exactly once.
TEST_F(EventCenterTest, MisuseFailsWithItsMessageAndChangesNothing) {
    Listener* listener = &a;
    // Each set-up runs this, because the check after the misuse broadcasts input_left and expects
    // exactly this listener to answer.
    const auto addPlain = [listener] {
        EventCenter::AddListener(EventName::input_left, CallBack<>(listener, &Listener::OnEvent));
    };
    // The messages stay whole, one per line.
    // clang-format off
    const std::vector<MisuseCase> cases = {
        {"add of another kind", addPlain,
         [listener] {
             EventCenter::AddListener(EventName::input_left, CallBack<int>(listener, &Listener::OnNumber));
         },
         "尝试为事件input_left添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallBack<int>"},
        {"removal of another kind", addPlain,
         [listener] {
             EventCenter::RemoveListener(EventName::input_left, CallBack<int>(listener, &Listener::OnNumber));
         },
         "移除监听错误：尝试为事件input_left移除不同类型的委托，当前委托类型为CallBack，要移除的委托类型为CallBack<int>"},
        {"removal for a missing key", addPlain,
         [listener] {
             EventCenter::RemoveListener(EventName::input_right, CallBack<>(listener, &Listener::OnEvent));
         },
         "移除监听错误：没有事件码input_right"},
        {"removal from an empty entry",
         [addPlain] {
             addPlain();
             // A default-constructed callback creates the key without anything to call. That state
             // differs from a missing key and has its own removal message.
             EventCenter::AddListener(EventName::input_throw, CallBack<>());
         },
         [listener] {
             EventCenter::RemoveListener(EventName::input_throw, CallBack<>(listener, &Listener::OnEvent));
         },
         "移除监听错误：事件input_throw没有对应的委托"},
        {"broadcast of another kind", addPlain, [] { EventCenter::Broadcast(EventName::input_left, 1); },
         "广播事件错误：事件input_left对应委托具有不同的类型"},
        {"broadcast of an empty entry",
         [addPlain] {
             addPlain();
             EventCenter::AddListener(EventName::input_throw, CallBack<>());
         },
         [] { EventCenter::Broadcast(EventName::input_throw); },
         "广播事件错误：事件input_throw对应委托具有不同的类型"},
        {"a key outside the enumeration is written as its number", addPlain,
         [] { EventCenter::RemoveListener(static_cast<EventName>(42), CallBack<>(&FreeListener)); },
         "移除监听错误：没有事件码42"},
    };
    // clang-format on
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test and not once per case, so the loop clears the table and the
        // journal itself.
        GameServices::Reset();
        calls.clear();
        c.setUp();
        EXPECT_EQ(MessageOf(c.misuse), c.message);
        EventCenter::Broadcast(EventName::input_left);
        EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    }
}

TEST(CallBackKind, NamesTheArgumentTypes) {
    // These names appear inside the messages for mismatched kinds, so changing their spelling
    // changes those texts too.
    EXPECT_EQ(CallBack<>::Kind(), "CallBack");
    EXPECT_EQ(CallBack<int>::Kind(), "CallBack<int>");
    // The extra parentheses keep the macro from splitting its argument at the commas of the
    // template list.
    EXPECT_EQ((CallBack<int, float, bool, std::string, double>::Kind()),
              "CallBack<int, float, bool, std::string, double>");
}

}  // namespace

}  // namespace game
