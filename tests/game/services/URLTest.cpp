/*
 * Pins down how URL escapes text and how it builds its query, in which a new name is appended and
 * a changed one stays in place.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/services/URL.h"

namespace game {

namespace {

TEST(URL, EncodeURIWritesEveryByteAsLowerCaseHex) {
    // Letters and digits are escaped too, so "A" becomes %41. The last text passes its length
    // because a plain literal would end at the zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "%61%62%63"},
        {"失败", "%e5%a4%b1%e8%b4%a5"},
        {"\n", "%0a"},
        {"", ""},
        {"A-Z_9.~ ", "%41%2d%5a%5f%39%2e%7e%20"},
        {std::string("\0\xff", 2), "%00%ff"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(URL::encodeURI(text), encoded) << text;
    }
}

TEST(URL, ParametersKeepTheirFirstPlace) {
    URL url("https://host", "/path");
    EXPECT_EQ(url.ToString(), "https://host/path?");
    url.setQuery("a", "1");
    url.setQuery("b", "");
    // "a" keeps its place ahead of "b", while the unknown "c" goes to the end.
    url.ChangeQuery("a", "2");
    url.ChangeQuery("c", "3");
    EXPECT_EQ(url.ToString(), "https://host/path?%61=%32&%62=&%63=%33");
    // A name already present is refused even when its value is empty, and the query stays
    // unchanged.
    EXPECT_THROW(url.setQuery("b", "x"), std::invalid_argument);
    EXPECT_EQ(url.ToString(), "https://host/path?%61=%32&%62=&%63=%33");
}

}  // namespace

}  // namespace game
