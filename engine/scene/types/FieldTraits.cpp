/*
 * Parses hex colours and object references out of JSON for the field traits. A reference is
 * handled in two passes: CheckRef validates its shape and collects the id, and ResolveRef later
 * turns that id into a live object.
 */
#include "engine/scene/types/FieldTraits.h"

namespace ec::field_detail {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Colour is written only on success. "#ff8000" gives pairs 255, 128 and 0, so about (1, 0.5, 0),
// with alpha left at 1.
bool ParseHexColor(const std::string& text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

const std::string& RefId(const json& value) { return value.at("ref").get_ref<const std::string&>(); }

void CheckRef(const json& value, std::vector<std::string>& ids) {
    if (value.is_null()) return;
    // The order matters: the const lookup of "ref" needs the key to exist.
    Expect(value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string(),
           "expected {\"ref\": \"<id>\"} or null");
    ids.push_back(RefId(value));
}

GameObject& ResolveRef(const json& value, const RefResolver& ids) {
    GameObject* target = ids.FindById(RefId(value));
    if (!target) throw FieldError("no object with id \"" + RefId(value) + "\"");
    return *target;
}

}  // namespace ec::field_detail
