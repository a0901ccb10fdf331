// libFuzzer target: any settings reply ends in a record (the reply's or the defaults), a reply is
// stored only when it was used, and a used record holds only values the game can run with.
// Inputs up to the size the reader accepts (RemoteReplyFormat::kMaxReplyBytes):
// fuzzer flags: -max_len=1048576
// deep seed: {"content":{"bannerConfig":NEST}}
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettingsResolver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace game;
    ec::HttpResponse reply;
    reply.ok = true;
    reply.status = 200;
    reply.body.assign(reinterpret_cast<const char*>(bytes), size);
    const auto outcome =
        RemoteSettingsResolver<RemoteSettingData>::Resolve(reply, [] { return std::string(); });
    if (outcome.textToStore && *outcome.textToStore != reply.body) std::abort();
    const RemoteSettingData& record = outcome.record;
    if (record.egg_create_time < 1 || record.max_egg < 1 || record.jizhua_pread < 0 || record.egg_pread < 0 ||
        !(record.chicken_prop_pread > 0) || !std::isfinite(record.chicken_prop_pread))
        std::abort();
    return 0;
}
