#include "game/services/URL.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

Query::iterator FindKey(Query& query, const std::string& encodedKey) {
    return std::find_if(query.begin(), query.end(),
                        [&](const auto& entry) { return entry.first == encodedKey; });
}

}  // namespace

URL::URL(std::string path, std::string base1) : base1(std::move(base1)), path(std::move(path)) {}

void URL::setQuery(const std::string& key, const std::string& val) {
    std::string encodedKey = encodeURI(key);
    if (FindKey(query, encodedKey) != query.end()) {
        throw std::invalid_argument("the URL already has the query key \"" + key + "\"");
    }
    query.emplace_back(std::move(encodedKey), encodeURI(val));
}

void URL::ChangeQuery(const std::string& key, const std::string& val) {
    std::string encodedKey = encodeURI(key);
    const auto found = FindKey(query, encodedKey);
    if (found == query.end()) {
        query.emplace_back(std::move(encodedKey), encodeURI(val));
    } else {
        found->second = encodeURI(val);
    }
}

std::string URL::encodeURI(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // Without the cast, a negative char would give a negative index into the digit table.
        const auto byte = static_cast<unsigned char>(c);
        // High half first: '/' is 0x2f and becomes "%2f".
        encoded += '%';
        encoded += kDigits[byte >> 4];
        encoded += kDigits[byte & 0x0f];
    }
    return encoded;
}

std::string URL::ToString() const {
    // The "?" is written even when there are no parameters.
    std::string text = path + base1 + "?";
    for (std::size_t i = 0; i < query.size(); ++i) {
        if (i > 0) text += '&';
        text += query[i].first;
        text += '=';
        text += query[i].second;
    }
    return text;
}

}  // namespace game
