/*
 * Checks the shared lifetime of the game's singletons: a reset destroys the ones made so far,
 * newest first, and the next use builds a new one. Three small services write their making and
 * destruction to a common log, from which the tests read the exact order, including that of a
 * destructor which calls on another service. A table of cases then sets state in real game
 * services, resets, and asks whether a fresh instance is found. The fixture resets before and
 * after each test, so that no instance passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/CallBack.h"
#include "game/core/DataManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameServices.h"
#include "game/core/Level_Data.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/core/Singleton.h"
#include "game/input/GameInput.h"
#include "game/services/ADManager.h"
#include "game/services/AliAnalytic.h"
#include "game/services/PC_Channel.h"
#include "tests/game/gameplay/FakeInput.h"

namespace game {

namespace {

// Compared as a whole, so the order of the entries matters as much as their text.
std::vector<std::string> lifeLog;

// Three services that note their making and destruction; Last uses First while it is destroyed.
struct First : Singleton<First> {
    First() { lifeLog.push_back("make First"); }
    ~First() { lifeLog.push_back("destroy First #" + std::to_string(serial)); }
    // Set to 1 by the tests to mark the original instance; one that is made again is back at 0, so
    // the log tells the two apart.
    int serial = 0;
};

struct Second : Singleton<Second> {
    Second() { lifeLog.push_back("make Second"); }
    ~Second() { lifeLog.push_back("destroy Second"); }
};

struct Last : Singleton<Last> {
    Last() { lifeLog.push_back("make Last"); }
    ~Last() {
        // Reads as destroyed memory under the address sanitizer if First were already gone.
        lifeLog.push_back("Last sees First #" + std::to_string(First::Instance().serial));
    }
};

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the clear, since the destructors of services made earlier may still write
        // to the log.
        GameServices::Reset();
        lifeLog.clear();
    }
    void TearDown() override { GameServices::Reset(); }
};

TEST_F(GameServicesTest, ResetDestroysTheLastMadeFirstAndTheNextUseMakesAFreshOne) {
    First::Instance().serial = 1;
    Second::Instance();
    Last::Instance();
    // Made as First, Second, Last, so destroyed as Last, Second, First; Last still reads serial 1,
    // which is the original First.
    GameServices::Reset();
    EXPECT_EQ(lifeLog,
              (std::vector<std::string>{"make First", "make Second", "make Last", "Last sees First #1",
                                        "destroy Second", "destroy First #1"}));
    lifeLog.clear();
    EXPECT_EQ(First::Instance().serial, 0);
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"make First"}));
}

TEST_F(GameServicesTest, AServiceUsedAfterItsResetInADestructorIsMadeAgainAndDestroyedToo) {
    // First is made after Last, so Reset destroys it before Last, whose destructor needs it.
    Last::Instance();
    First::Instance().serial = 1;
    // First #1 goes first, then Last's destructor asks for First and gets a new one with serial 0.
    // The reset has to destroy that one too, although it was made while the reset was running.
    GameServices::Reset();
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"make Last", "make First", "destroy First #1", "make First",
                                                 "Last sees First #0", "destroy First #0"}));
    lifeLog.clear();
    GameServices::Reset();
    EXPECT_TRUE(lifeLog.empty()) << "nothing outlived the reset";
}

void Ignore() {}

// Each game service with some state set before the reset and a test that it is gone after.
struct ServiceCase {
    const char* name;
    std::function<void()> set;
    // Runs after the reset and may itself make the service; true means that the state from `set`
    // is gone.
    std::function<bool()> fresh;
};

TEST_F(GameServicesTest, ResetGivesEveryGameServiceAFreshStart) {
    const std::vector<ServiceCase> cases = {
        {"ADManager",
         [] {
             // `fresh` registers the same key again, which would raise an error if the old module
             // were still there.
             ADManager::Instance().RegisterModule("pc", std::make_unique<PC_Channel>());
             ADManager::Instance()._currentChannel = "pc";
         },
         [] {
             // A fresh manager takes the key again.
             ADManager::Instance().RegisterModule("pc", std::make_unique<PC_Channel>());
             return ADManager::Instance()._currentChannel.empty();
         }},
        {"EventCenter", [] { EventCenter::AddListener(EventName::input_jump, CallBack<>(&Ignore)); },
         [] {
             // Removal is the probe: with no entry for the event it throws, while a listener that
             // had survived would be removed quietly and give false.
             try {
                 EventCenter::RemoveListener(EventName::input_jump, CallBack<>(&Ignore));
             } catch (const std::runtime_error&) {
                 return true;  // the key is unknown
             }
             return false;
         }},
        {"RemoteSettings",
         [] {
             RemoteSettings<RemoteSettingData>& remote = RemoteSettings<RemoteSettingData>::Instance();
             remote._configData = RemoteSettingData();
             remote.MakeUrl("app");
         },
         [] {
             const RemoteSettings<RemoteSettingData>& remote = RemoteSettings<RemoteSettingData>::Instance();
             return !remote._configData && remote._url.empty();
         }},
        {"DataManager",
         [] { DataManager::Instance().dataManager.Load<Level_Data>(R"([{"_id": 1, "_path": "a"}])"); },
         [] { return DataManager::GetList<Level_Data>().empty(); }},
        {"GameInput", [] { GameInput::Instance()._input = std::make_unique<game::test::FakeInput>(); },
         [] { return GameInput::Instance()._input == nullptr; }},
        {"AliAnalytic", [] { AliAnalytic::Instance().appId = "app"; },
         [] { return AliAnalytic::Instance().appId.empty(); }},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // The instance that `fresh` makes is destroyed by the next reset, at the latest in
        // TearDown.
        GameServices::Reset();
        EXPECT_TRUE(c.fresh());
    }
}

}  // namespace

}  // namespace game
