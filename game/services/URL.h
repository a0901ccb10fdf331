#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// A URL whose query parameters keep the order in which they were first added. Every byte of
// every key and value is percent-encoded.
class URL {
public:
    // `path` leads the URL (scheme and host); `base1` follows it (the path proper).
    URL(std::string path, std::string base1);

    // Appends a parameter; throws std::invalid_argument when the key is already present.
    void setQuery(const std::string& key, const std::string& val);
    // Sets a parameter's value in its place, or appends it when absent.
    void ChangeQuery(const std::string& key, const std::string& val);

    // Each UTF-8 byte as "%" and two lower-case hex digits, letters and digits included.
    static std::string encodeURI(const std::string& text);

    // path + base1 + "?" + key=value pairs joined by "&".
    std::string ToString() const;

private:
    std::string base1;
    std::string path;
    // Encoded key and value, in insertion order.
    std::vector<std::pair<std::string, std::string>> query;
};

}  // namespace game
