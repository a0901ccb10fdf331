/*
 * Reads the JSON input config into an InputConfig and throws a std::runtime_error for fields it
 * does not know or values it cannot use, so one bad entry rejects the whole config. A Node carries
 * a value together with its path; Field and Item lengthen the path on the way down, which lets an
 * error name the exact spot. Parse reads the top level and hands each named input to ReadBinding,
 * which passes pad axes on to ReadPadAxis. Optional fields left out keep the defaults of the
 * structs.
 */
#include "engine/input/InputConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/ContentFiles.h"
#include "engine/base/JsonText.h"
#include "engine/input/InputNames.h"

namespace ec {
namespace {

using nlohmann::json;

// One JSON value and the place where it sits, for messages like "inputs.Jump.keys[1]: ...".
struct Node {
    // The value and the source are references, so a Node must not outlive the parsed document or
    // the source string; the place is its own copy.
    const json& value;
    std::string place;
    const std::string& source;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("input config " + source + ": " + (place.empty() ? "" : place + ": ") +
                                 what);
    }
    Node Field(const std::string& key) const {
        // at() throws the JSON library's own error for a missing key, without the place, so
        // callers check contains() first or take the key from items().
        return {value.at(key), place.empty() ? key : place + "." + key, source};
    }
    Node Item(size_t i) const { return {value[i], place + "[" + std::to_string(i) + "]", source}; }

    // Catches misspelt fields, which would otherwise be ignored in silence; the error carries the
    // field's own place, as in "inputs.Jump.kyes: unknown field". Required fields are not checked
    // here but by the callers.
    void ExpectObject(std::initializer_list<const char*> allowed) const {
        if (!value.is_object()) Fail("expected an object");
        for (const auto& item : value.items()) {
            bool known = false;
            for (const char* key : allowed) known = known || item.key() == key;
            if (!known) Field(item.key()).Fail("unknown field");
        }
    }
    // A number for which `ok` holds, else the error `expected`.
    template <typename Check>
    float Number(Check ok, const std::string& expected) const {
        // The type is tested first because get<float>() on a non-number would throw the library's
        // error without the place. The check sees the value already converted to float, the same
        // one that is returned.
        if (!value.is_number() || !ok(value.get<float>())) Fail("expected " + expected);
        return value.get<float>();
    }
    bool Bool() const {
        if (!value.is_boolean()) Fail("expected true or false");
        return value.get<bool>();
    }
    // Each item of a list of names, through `convert`, which throws std::invalid_argument.
    template <typename T, typename Convert>
    std::vector<T> Names(Convert convert) const {
        if (!value.is_array()) Fail("expected a list of names");
        std::vector<T> result;
        for (size_t i = 0; i < value.size(); ++i) {
            const Node item = Item(i);
            if (!item.value.is_string()) item.Fail("expected a name");
            try {
                result.push_back(convert(item.value.template get<std::string>()));
            } catch (const std::invalid_argument& error) {
                // Rethrown through the item's Node, so that the bad name is reported with its
                // index in the list.
                item.Fail(error.what());
            }
        }
        return result;
    }
};

bool Positive(float number) { return number > 0; }

PadAxisBinding ReadPadAxis(const Node& node) {
    node.ExpectObject({"axis", "invert"});
    if (!node.value.contains("axis")) node.Fail("missing \"axis\"");
    const Node axis = node.Field("axis");
    if (!axis.value.is_string()) axis.Fail("expected a name");
    PadAxisBinding binding;
    try {
        binding.axis = InputNames::PadAxisNamed(axis.value.get<std::string>());
    } catch (const std::invalid_argument& error) {
        axis.Fail(error.what());
    }
    if (node.value.contains("invert")) binding.invert = node.Field("invert").Bool();
    return binding;
}

InputBinding ReadBinding(const Node& node) {
    node.ExpectObject({"keys", "negative_keys", "pad_buttons", "negative_pad_buttons", "pad_axes",
                       "sensitivity", "gravity", "snap"});
    const auto has = [&](const char* key) { return node.value.contains(key); };
    InputBinding b;
    if (has("keys")) b.keys = node.Field("keys").Names<Key>(InputNames::KeyNamed);
    if (has("negative_keys")) b.negativeKeys = node.Field("negative_keys").Names<Key>(InputNames::KeyNamed);
    if (has("pad_buttons"))
        b.padButtons = node.Field("pad_buttons").Names<PadButton>(InputNames::PadButtonNamed);
    if (has("negative_pad_buttons"))
        b.negativePadButtons =
            node.Field("negative_pad_buttons").Names<PadButton>(InputNames::PadButtonNamed);
    if (has("pad_axes")) {
        const Node list = node.Field("pad_axes");
        if (!list.value.is_array()) list.Fail("expected a list of pad axes");
        for (size_t i = 0; i < list.value.size(); ++i) b.padAxes.push_back(ReadPadAxis(list.Item(i)));
    }
    // An empty list counts the same as a missing one, so an input with just "keys": [] is refused
    // too.
    if (b.keys.empty() && b.negativeKeys.empty() && b.padButtons.empty() && b.negativePadButtons.empty() &&
        b.padAxes.empty())
        node.Fail("binds no key, pad button or pad axis");
    if (has("sensitivity")) {
        // Requiring more than 0 keeps 0 free to mean no smoothing, which is how the Input
        // constructor reads it.
        b.sensitivity =
            node.Field("sensitivity").Number(Positive, "a number above 0 (leave it out for a raw axis)");
        // Left out, gravity follows sensitivity: a sensitivity of 3 alone makes the axis return to
        // 0 at 3 units per second as well.
        b.gravity =
            has("gravity") ? node.Field("gravity").Number(Positive, "a number above 0") : b.sensitivity;
        if (has("snap")) b.snap = node.Field("snap").Bool();
    } else if (has("gravity") || has("snap")) {
        // Without a sensitivity no smoothed axis is created, so these two would have no effect;
        // refusing them shows the mistake.
        node.Fail("\"gravity\" and \"snap\" need \"sensitivity\"");
    }
    return b;
}

}  // namespace

InputConfig InputConfig::Parse(const std::string& text, const std::string& source) {
    json root;
    try {
        root = JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        // No Node exists yet at this point, so the message prefix is put together by hand.
        throw std::runtime_error("input config " + source + ": " + error.what());
    }
    const Node top{root, "", source};
    top.ExpectObject({"dead_zone", "press_point", "inputs"});
    InputConfig config;
    // 1 is excluded because Gamepads divides by 1 minus the dead zone when it rescales an axis.
    if (root.contains("dead_zone"))
        config.deadZone =
            top.Field("dead_zone")
                .Number([](float v) { return v >= 0 && v < 1; }, "a number from 0 up to (not including) 1");
    if (root.contains("press_point"))
        config.pressPoint =
            top.Field("press_point")
                .Number([](float v) { return v > 0 && v <= 1; }, "a number above 0, at most 1");
    // Compared after both are read, so a file that sets only one is checked against the other's
    // default. Equal values are refused too, as an axis resting exactly there would press and
    // release in one event.
    if (config.pressPoint <= config.deadZone) top.Fail("press_point must be above dead_zone");
    if (!root.contains("inputs")) top.Fail("missing \"inputs\"");
    const Node inputs = top.Field("inputs");
    // Input names are free, so ExpectObject with its fixed list does not fit. An empty object
    // passes and gives a config without named inputs.
    if (!inputs.value.is_object()) inputs.Fail("expected an object of named inputs");
    for (const auto& item : inputs.value.items())
        config.inputs[item.key()] = ReadBinding(inputs.Field(item.key()));
    return config;
}

// The content key doubles as the source name in error messages.
InputConfig InputConfig::Load(const std::string& key) { return Parse(ContentFiles::ReadText(key), key); }

}  // namespace ec
