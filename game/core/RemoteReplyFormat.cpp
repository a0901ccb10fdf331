/*
 * Unwraps a settings reply in steps: parse the text, find content, then bannerConfig, and parse
 * again when that is a string. A step that fails throws with its own message, so the caller can
 * log which layer was wrong.
 */
#include "game/core/RemoteReplyFormat.h"

#include <stdexcept>
#include <utility>

#include "engine/base/JsonText.h"

namespace game {

namespace {

nlohmann::json ParseJson(const std::string& text, const std::string& what) {
    try {
        // The size limit applies to the outer text and again to a nested bannerConfig text.
        return ec::JsonText::Parse(text, ec::JsonLimits{RemoteReplyFormat::kMaxReplyBytes});
    } catch (const ec::JsonTextError& error) {
        throw std::runtime_error(what + " is " + error.what());
    }
}

}  // namespace

nlohmann::json RemoteReplyFormat::SettingsObject(const std::string& replyText) {
    nlohmann::json root = ParseJson(replyText, "the reply");
    if (!root.is_object()) throw std::runtime_error("the reply is not a JSON object");
    const auto content = root.find("content");
    if (content == root.end() || !content->is_object()) {
        throw std::runtime_error("the reply has no \"content\" object");
    }
    const auto banner = content->find("bannerConfig");
    if (banner == content->end()) throw std::runtime_error("the reply has no \"bannerConfig\"");
    // Moved out of the reply's tree, never copied.
    nlohmann::json settings =
        banner->is_string() ? ParseJson(banner->get<std::string>(), "bannerConfig") : std::move(*banner);
    // Strings are unwrapped only once: a bannerConfig text that parses to another string, an array
    // or null ends here.
    if (!settings.is_object()) throw std::runtime_error("bannerConfig is not a JSON object");
    return settings;
}

}  // namespace game
