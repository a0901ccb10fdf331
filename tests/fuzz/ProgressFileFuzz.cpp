// libFuzzer target: any progress file text ends in a usable record (the one it holds or the
// defaults), whose eggs lie within the clamp and whose saved text reads back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "game/core/GameDataStruct.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool ready = [] {
        ec::Log::SetConsole(ec::Log::Console::Off);
        RemoteSettings<RemoteSettingData>::Instance()._configData = RemoteSettingData{};
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const GameDataStruct record = GameDataStruct::FromFileText(text);
    const int maxEgg = RemoteSettings<RemoteSettingData>::Instance().ConfigData().max_egg;
    if (record.Eggs() < 0 || record.Eggs() > maxEgg) std::abort();
    const std::string saved = record.ToJson();
    const auto again = GameDataStruct::FromJson(saved);
    if (!again || again->ToJson() != saved) std::abort();
    return 0;
}
