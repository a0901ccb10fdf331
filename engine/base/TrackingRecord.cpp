/*
 * Turns a request target into one line of text. OrderedQuery splits the query and decodes names
 * and values through PercentDecode; Line then escapes the values and joins them. For
 * "/t?event=start&data=5&x=1" the result is "event=start data=5 | event=start data=5 x=1".
 */
#include "engine/base/TrackingRecord.h"

#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace ec {
namespace {

std::string PercentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Two more characters must follow the percent sign; in "50%" or "%4" it is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex = text.substr(i + 1, 2);
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out.push_back(static_cast<char>(value));
                // Skips the two digits, and the loop's own step skips the percent sign. A plus
                // sign decoded from "%2B" has already been stored, so it does not become a space.
                i += 2;
                continue;
            }
        }
        out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return out;
}

// Query parameters in the order they were sent, decoded.
std::vector<std::pair<std::string, std::string>> OrderedQuery(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> params;
    const auto question = target.find('?');
    if (question == std::string::npos) return params;
    std::stringstream rest(target.substr(question + 1));
    std::string pair;
    while (std::getline(rest, pair, '&')) {
        // Splitting comes before decoding, so "a%26b" stays one value, "a&b". The first equals
        // sign divides the pair: "data=x=y" gives the value "x=y".
        const auto equals = pair.find('=');
        if (equals == std::string::npos)
            params.emplace_back(PercentDecode(pair), "");
        else
            params.emplace_back(PercentDecode(pair.substr(0, equals)),
                                PercentDecode(pair.substr(equals + 1)));
    }
    return params;
}

// Backslashes are doubled so that a backslash followed by the letter n in the value stays distinct
// from an escaped line feed.
std::string Escape(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace

std::string TrackingRecord::Line(const std::string& target) {
    std::string event, data, all;
    for (const auto& [key, value] : OrderedQuery(target)) {
        // When a name is repeated, the last value wins here, while the list after the bar shows
        // them all.
        if (key == "event") event = value;
        if (key == "data") data = value;
        all += " " + key + "=" + Escape(value);
    }
    return "event=" + Escape(event) + " data=" + Escape(data) + " |" + all;
}

}  // namespace ec
