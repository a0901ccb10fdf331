#include "engine/base/JsonText.h"

#include <string>

namespace ec {

nlohmann::json JsonText::Parse(std::string_view text, JsonLimits limits) {
    if (text.size() > limits.maxBytes) {
        throw JsonTextError("larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    const int maxDepth = limits.maxDepth;
    // nlohmann reports the depth of the container an event belongs to; a start event one level
    // past the bound is the first container too many.
    const auto bound = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) {
            throw JsonTextError("nested deeper than " + std::to_string(maxDepth) + " levels");
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), bound);
    } catch (const nlohmann::json::exception& error) {
        // parse_error for bad syntax, out_of_range for a number too large for a double.
        std::string detail = error.what();
        const auto bracket = detail.find("] ");
        if (bracket != std::string::npos) detail = detail.substr(bracket + 2);
        throw JsonTextError("not JSON: " + detail);
    }
}

}  // namespace ec
