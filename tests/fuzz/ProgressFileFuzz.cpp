// libFuzzer target: any progress file text is either refused with a message or read into a record
// whose eggs lie within the clamp and whose saved text reads back to itself.
// Inputs up to the size the reader accepts (ec::JsonLimits' default):
// fuzzer flags: -max_len=16777216
// deep seed: {"level1Data":{"deathPoints":NEST}}
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/core/GameDataStruct.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace game;
    static const bool ready = [] {
        RemoteSettings<RemoteSettingData>::Instance()._configData = RemoteSettingData{};
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    GameDataStruct record;
    try {
        record = GameDataStruct::FromJson(text).value_or(GameDataStruct());
    } catch (const std::runtime_error&) {
        // Refused with a message: LoadData then starts from the defaults.
    }
    const int maxEgg = RemoteSettings<RemoteSettingData>::Instance().ConfigData().max_egg;
    if (record.Eggs() < 0 || record.Eggs() > maxEgg) std::abort();
    const std::string saved = record.ToJson();
    const auto again = GameDataStruct::FromJson(saved);
    if (!again || again->ToJson() != saved) std::abort();
    return 0;
}
