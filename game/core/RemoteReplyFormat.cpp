/*
 * Unwraps the settings object from a server reply, checking each layer before stepping into the
 * next, so the error tells which layer was wrong.
 */
#include "game/core/RemoteReplyFormat.h"

#include <stdexcept>

namespace {

nlohmann::json ParseJson(const std::string& text, const std::string& what) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(what + " is not JSON: " + error.what());
    }
}

}  // namespace

nlohmann::json RemoteReplyFormat::SettingsObject(const std::string& replyText) {
    // Checked before parsing, so an oversized text costs no parse; exactly 1048576 bytes still
    // passes.
    if (replyText.size() > kMaxReplyBytes) {
        throw std::runtime_error("the reply is larger than 1 MiB");
    }
    const nlohmann::json root = ParseJson(replyText, "the reply");
    if (!root.is_object()) throw std::runtime_error("the reply is not a JSON object");
    const auto content = root.find("content");
    if (content == root.end() || !content->is_object()) {
        throw std::runtime_error("the reply has no \"content\" object");
    }
    const auto banner = content->find("bannerConfig");
    if (banner == content->end()) throw std::runtime_error("the reply has no \"bannerConfig\"");
    // The string form needs a second parse, whose errors name bannerConfig and not the reply.
    nlohmann::json settings =
        banner->is_string() ? ParseJson(banner->get<std::string>(), "bannerConfig") : *banner;
    // Covers both forms: the number 5 and the string "5" each end here.
    if (!settings.is_object()) throw std::runtime_error("bannerConfig is not a JSON object");
    return settings;
}
