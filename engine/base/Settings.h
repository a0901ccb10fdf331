#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ec {

// The run's settings: the JSON object given with `--config FILE`. The store knows no key of its own:
// an application declares the keys it reads, with the form their values must take, and reads them
// with its own defaults for keys the file does not name. Keys nobody declared are kept, so that
// later features can read them.
class Settings {
public:
    // A key an application reads, and the form its value must take when a file names it.
    struct Key {
        enum class Kind { Text, Number, PositiveNumber };
        std::string name;
        Kind kind = Kind::Text;
    };

    // No values.
    Settings();

    // Reads a JSON object from the file; throws std::runtime_error naming the file (and the key, for
    // a declared key's value of the wrong form) when it cannot be read or parsed, or nests deeper
    // than JsonText allows.
    static Settings FromFile(const std::string& path, const std::vector<Key>& declared = {});
    // As FromFile, for text already read; `source` names it in error messages.
    static Settings FromText(const std::string& text, const std::string& source,
                             const std::vector<Key>& declared = {});

    bool Has(const std::string& key) const;
    // Any key's value, or `fallback` when absent; throws naming the key when it holds another type.
    std::string GetString(const std::string& key, const std::string& fallback) const;
    double GetNumber(const std::string& key, double fallback) const;

    // The process-wide settings of this run (no values until SetCurrent). Set once at start-up,
    // before other threads read it.
    static const Settings& Current();
    static void SetCurrent(const Settings& settings);

private:
    nlohmann::json values_;
    std::string source_;
};

}  // namespace ec
