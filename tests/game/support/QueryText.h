/*
 * Splits the text after the first '?' into percent-decoded name and value pairs, and looks up a
 * single value by repeating that split on each call and taking the first match.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

// The decoded query parameters of a request target, in the order sent.
inline std::vector<std::pair<std::string, std::string>> QueryOf(const std::string& target) {
    auto decode = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A '%' without two characters after it stays as it is, and '+' is not turned into a
            // space. std::stoi throws std::invalid_argument when it can read no number from the
            // two characters.
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> params;
    const auto question = target.find('?');
    if (question == std::string::npos) return params;
    std::size_t start = question + 1;
    while (start < target.size()) {
        // npos is the largest size_t, so min turns a missing '&' into the end of the target:
        // "/t?a=1&b" gives a with 1, then b with an empty value.
        const auto end = std::min(target.find('&', start), target.size());
        const std::string pair = target.substr(start, end - start);
        const auto equals = pair.find('=');
        params.emplace_back(decode(pair.substr(0, equals)),
                            equals == std::string::npos ? "" : decode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return params;
}

// The decoded value of one parameter ("" when absent).
inline std::string QueryValue(const std::string& target, const std::string& key) {
    for (const auto& [name, value] : QueryOf(target))
        if (name == key) return value;
    return "";
}

}  // namespace game::test
