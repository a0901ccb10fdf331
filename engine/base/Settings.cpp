/*
 * Turns a JSON object into a read-only set of values with typed getters. FromFile reads the text
 * and hands it to FromText, which parses it, checks the declared keys and only then builds a
 * Settings, so a failure yields no partly filled object. The process-wide instance has no lock, so
 * SetCurrent must not overlap with readers.
 */
#include "engine/base/Settings.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/JsonText.h"

namespace ec {
namespace {

// Returns the error for the caller to throw. Source "game.json" and key "speed" give: settings
// game.json: "speed" must be a number.
std::runtime_error KeyError(const std::string& source, const std::string& key, const std::string& problem) {
    return std::runtime_error("settings " + source + ": \"" + key + "\" " + problem);
}

void CheckDeclared(const nlohmann::json& object, const std::vector<Settings::Key>& declared,
                   const std::string& source) {
    for (const Settings::Key& key : declared) {
        const auto found = object.find(key.name);
        // A declared key may be missing; the getters then supply the caller's fallback.
        if (found == object.end()) continue;
        switch (key.kind) {
            case Settings::Key::Kind::Text:
                if (!found->is_string()) throw KeyError(source, key.name, "must be a text");
                break;
            case Settings::Key::Kind::Number:
                if (!found->is_number()) throw KeyError(source, key.name, "must be a number");
                break;
            case Settings::Key::Kind::PositiveNumber: {
                if (!found->is_number()) throw KeyError(source, key.name, "must be a number");
                const double value = found->get<double>();
                // Written as a negated comparison so that NaN, for which value > 0.0 is false, is
                // refused along with 0 and negative numbers. Infinity passes that test and is
                // caught by isfinite.
                if (!(value > 0.0) || !std::isfinite(value))
                    throw KeyError(source, key.name, "must be a positive number");
                break;
            }
        }
    }
}

}  // namespace

Settings::Settings() : values_(nlohmann::json::object()), source_("(defaults)") {}

Settings Settings::FromFile(const std::string& path, const std::vector<Key>& declared) {
    std::optional<std::string> text = Files::ReadText(path);
    if (!text) throw std::runtime_error("settings " + path + ": cannot read the file");
    return FromText(*text, path, declared);
}

Settings Settings::FromText(const std::string& text, const std::string& source,
                            const std::vector<Key>& declared) {
    nlohmann::json object;
    try {
        object = JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        // Puts the source in front of the parser's message, which is the one place where both are
        // at hand.
        throw std::runtime_error("settings " + source + ": " + error.what());
    }
    if (!object.is_object()) throw std::runtime_error("settings " + source + ": must be a JSON object");
    CheckDeclared(object, declared, source);
    Settings settings;
    settings.source_ = source;
    // The object is within JsonText's depth bound, so moving it in cannot recurse deeply.
    settings.values_ = std::move(object);
    return settings;
}

bool Settings::Has(const std::string& key) const { return values_.contains(key); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // Still needed after CheckDeclared, because undeclared keys are kept unchecked and a caller
    // may ask for a key as another type than the declared one.
    if (!found->is_string()) throw KeyError(source_, key, "must be a text");
    return found->get<std::string>();
}

double Settings::GetNumber(const std::string& key, double fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (!found->is_number()) throw KeyError(source_, key, "must be a number");
    return found->get<double>();
}

namespace {
Settings& CurrentSettings() {
    // Built on first use, so Current works even before SetCurrent and then holds no values.
    static Settings settings;
    return settings;
}
}  // namespace

const Settings& Settings::Current() { return CurrentSettings(); }

// Copies into the existing object, so references obtained earlier from Current stay valid and see
// the new values.
void Settings::SetCurrent(const Settings& settings) { CurrentSettings() = settings; }

}  // namespace ec
