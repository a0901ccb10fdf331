/*
 * Checks that ADManager passes each operation to the module registered under _currentChannel, and
 * that PC_Channel grants its callbacks at once. The recording modules write into one shared list,
 * so its entries show which module was called, with what operation and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/services/ADManager.h"
#include "game/services/PC_Channel.h"

namespace game {

namespace {

// Records each call as "<name>.<operation>" and grants rewards at once.
class RecordingModule : public AdModuleBase {
public:
    // Keeps a reference to the list, which therefore has to outlive the module.
    RecordingModule(std::string name, std::vector<std::string>& calls)
        : name_(std::move(name)), calls_(calls) {}
    void Init() override { Record("Init"); }
    void ShowInterAd() override { Record("ShowInterAd"); }
    void ShowVideoAd(std::function<void()> completeCallback) override {
        Record("ShowVideoAd");
        // Runs before the call returns, so a test can check its reward count straight away.
        completeCallback();
    }
    void StartRecord() override { Record("StartRecord"); }
    void StopRecord() override { Record("StopRecord"); }
    void Share(std::function<void()> callback) override {
        Record("Share");
        callback();
    }
    void FollowDouyin() override { Record("FollowDouyin"); }
    void AddToDesktop() override { Record("AddToDesktop"); }

private:
    void Record(const std::string& operation) { calls_.push_back(name_ + "." + operation); }
    std::string name_;
    std::vector<std::string>& calls_;
};

class ADManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.RegisterModule("pc", std::make_unique<RecordingModule>("pc", calls));
        manager.RegisterModule("tt", std::make_unique<RecordingModule>("tt", calls));
        manager._currentChannel = "pc";
    }
    // Declared before the manager and so destroyed after it, which keeps the modules' references
    // valid.
    std::vector<std::string> calls;
    ADManager manager;
};

TEST_F(ADManagerTest, ForwardsEveryOperationToTheCurrentModule) {
    int rewards = 0;
    manager.Init();
    manager.ShowInterAd();
    manager.ShowVideoAd([&] { ++rewards; });
    manager.StartRecord();
    manager.StopRecord();
    manager.Share([&] { ++rewards; });
    manager.FollowDouyin();
    manager.AddToDesktop();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"pc.Init", "pc.ShowInterAd", "pc.ShowVideoAd", "pc.StartRecord",
                                        "pc.StopRecord", "pc.Share", "pc.FollowDouyin", "pc.AddToDesktop"}));
    // One reward comes from the video and one from the share, so the manager hands both callbacks
    // on to the module.
    EXPECT_EQ(rewards, 2);
}

// The module is looked up on each call: changing the key is enough, with no new Init or
// registration.
TEST_F(ADManagerTest, SwitchingTheChannelRedirectsLaterCalls) {
    manager.ShowInterAd();
    manager._currentChannel = "tt";
    manager.ShowInterAd();
    EXPECT_EQ(calls, (std::vector<std::string>{"pc.ShowInterAd", "tt.ShowInterAd"}));
}

// The failed lookup reaches the caller as std::out_of_range, and the empty list shows that no
// other module stepped in.
TEST_F(ADManagerTest, AnUnregisteredOrEmptyChannelFailsWithoutCallingAnyModule) {
    for (const char* channel : {"never", ""}) {
        manager._currentChannel = channel;
        EXPECT_THROW(manager.ShowInterAd(), std::out_of_range) << channel;
        EXPECT_THROW(manager.ShowVideoAd([] {}), std::out_of_range) << channel;
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(ADManagerTest, ADuplicateKeyFailsAndTheFirstModuleStays) {
    EXPECT_THROW(manager.RegisterModule("pc", std::make_unique<RecordingModule>("second", calls)),
                 std::invalid_argument);
    // The rejected module would have recorded "second.Init"; "pc.Init" proves that the first one
    // still holds the key.
    manager.Init();
    EXPECT_EQ(calls, (std::vector<std::string>{"pc.Init"}));
}

// The count is read after each call, so a callback put off until later would fail here. A null
// callback is refused with std::invalid_argument.
TEST(PC_Channel, GrantsRewardsAndSharesBeforeReturning) {
    PC_Channel channel;
    int rewards = 0;
    channel.ShowVideoAd([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    channel.Share([&] { ++rewards; });
    EXPECT_EQ(rewards, 2);
    EXPECT_THROW(channel.ShowVideoAd(nullptr), std::invalid_argument);
    EXPECT_THROW(channel.Share(nullptr), std::invalid_argument);
}

}  // namespace

}  // namespace game
