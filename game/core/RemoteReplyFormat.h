#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The settings server's reply: {"content": {"bannerConfig": SETTINGS}}, where SETTINGS is the
// settings object itself or a JSON string holding its text.
class RemoteReplyFormat {
public:
    // Longest reply text used, as the HTTP client's default body limit: 1 MiB. A longer text is
    // neither parsed nor stored.
    static constexpr std::size_t kMaxReplyBytes = std::size_t{1} << 20;

    // The settings object of a reply; throws std::runtime_error saying what is missing or wrong.
    static nlohmann::json SettingsObject(const std::string& replyText);
};

}  // namespace game
