/*
 * Keeps one JSON object of values in memory for the process and moves it to and from disk. Getters
 * and setters enter through Loaded, which takes the mutex and reads the file on first use; changes
 * set dirty, and Save writes nothing without it. The mutex stays held during file access and
 * logging, so a log sink must not call back into Preferences.
 */
#include "engine/base/Preferences.h"

#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/DataFolder.h"
#include "engine/base/FileSetAside.h"
#include "engine/base/Files.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace ec {
namespace {

struct PreferencesState {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    nlohmann::json values = nlohmann::json::object();
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

// Unsigned values are tested first because the library also reports them as integers, and a huge
// one would wrap to a negative number in the signed read below. 2147483647 passes, 2147483648 does
// not, and 1.0 fails because it is held as a floating-point number.
bool IsStoredInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// The file's values; throws std::runtime_error saying why when it is not an object of texts and
// 32-bit integers.
nlohmann::json Parse(const std::string& text) {
    nlohmann::json values = JsonText::Parse(text);
    if (!values.is_object()) throw std::runtime_error("not a JSON object");
    for (const auto& item : values.items()) {
        if (!item.value().is_string() && !IsStoredInt(item.value())) {
            throw std::runtime_error("\"" + item.key() + "\" is neither a text nor a 32-bit integer");
        }
    }
    return values;
}

void LoadLocked(PreferencesState& state) {
    state.values = nlohmann::json::object();
    // Set before the file is read, so an unusable file is handled once and not again at the next
    // access.
    state.loaded = true;
    state.dirty = false;
    const std::string path = DataFolder::Path(Preferences::kFileName);
    std::string problem;
    try {
        const std::optional<std::string> text = Files::ReadIfPresent(path);
        if (!text) return;
        // Assigned after Parse has accepted the whole text: one bad value rejects the file, and
        // values stays the empty object from above.
        state.values = Parse(*text);
        return;
    } catch (const std::runtime_error& error) {
        problem = error.what();
    }
    // What the file holds is moved out of the way before any save replaces it.
    std::string kept;
    try {
        kept = "kept as " + FileSetAside::SetAside(path);
    } catch (const std::runtime_error& error) {
        kept = "not kept: " + std::string(error.what());
    }
    Log::Error("preferences file " + path + " is unusable (" + problem + "); " + kept + "; starting empty");
}

// Locks the store, loading it on first use.
std::unique_lock<std::mutex> Loaded(PreferencesState& state) {
    // The lock moves out to the caller, who must hold it in a named variable for as long as it
    // uses state.values.
    std::unique_lock<std::mutex> lock(state.mutex);
    if (!state.loaded) LoadLocked(state);
    return lock;
}

}  // namespace

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    PreferencesState& state = State();
    auto lock = Loaded(state);
    const auto found = state.values.find(key);
    return found != state.values.end() && found->is_string() ? found->get<std::string>() : fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    PreferencesState& state = State();
    auto lock = Loaded(state);
    state.values[key] = value;
    state.dirty = true;
}

int Preferences::GetInt(const std::string& key, int fallback) {
    PreferencesState& state = State();
    auto lock = Loaded(state);
    const auto found = state.values.find(key);
    // Narrowing to int loses nothing, since Parse and SetInt let in 32-bit values only.
    return found != state.values.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    PreferencesState& state = State();
    auto lock = Loaded(state);
    state.values[key] = value;
    state.dirty = true;
}

bool Preferences::HasKey(const std::string& key) {
    PreferencesState& state = State();
    auto lock = Loaded(state);
    return state.values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    PreferencesState& state = State();
    auto lock = Loaded(state);
    // Deleting an absent key leaves the store unchanged, so it causes no write.
    if (state.values.erase(key) > 0) state.dirty = true;
}

void Preferences::Save() {
    PreferencesState& state = State();
    auto lock = Loaded(state);
    if (!state.dirty) return;
    // Texts are meant to be UTF-8; a stray invalid byte is stored as U+FFFD rather than failing every save.
    const std::string text = state.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    Files::WriteAtomic(DataFolder::Path(kFileName), text + "\n");
    // Reached only when the write did not throw; after a failure the store stays dirty and a later
    // Save tries again.
    state.dirty = false;
}

void Preferences::Load() {
    PreferencesState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Goes past Loaded, which on first use would read the file a second time.
    LoadLocked(state);
}

}  // namespace ec
