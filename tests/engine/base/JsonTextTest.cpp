/*
 * Checks that JSON text is parsed within a size and a depth bound, and that a refusal is a
 * JsonTextError whose message begins with the reason. Accepted values are compared through their
 * dump, which puts them back into one fixed form.
 */
#include "engine/base/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace ec {
namespace {

// Depth 2 gives "[[]]", so the text is 2 x depth bytes long.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTextTest, ParsesUpToTheBoundsAndRefusesBeyondThemWithAReason) {
    struct Case {
        const char* name;
        std::string text;
        JsonLimits limits;
        const char* error;  // nullptr: parses
    };
    // Limits are bytes, then levels. The 100,000 levels take 200,000 bytes, which fit in 1u << 20,
    // so the depth is what refuses them.
    const Case cases[] = {
        {"at the depth bound", Nested(64), {}, nullptr},
        {"one level too deep", Nested(65), {}, "nested deeper than 64 levels"},
        // Far past any stack: refused while parsing, before anything walks the tree.
        {"a hostile reply", Nested(100000), {1u << 20, 64}, "nested deeper than 64 levels"},
        {"objects count as levels", R"({"a":{"b":{"c":1}}})", {1u << 20, 2}, "nested deeper than 2 levels"},
        {"at the size bound", "[1]", {3, 64}, nullptr},
        {"over the size bound", "[1] ", {3, 64}, "larger than 3 bytes"},
        {"cut short", R"({"a": [1,)", {}, "not JSON: parse error at line 1, column 10"},
        {"empty", "", {}, "not JSON"},
        {"a number past a double's range", "63799999999e9999", {}, "not JSON: number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == nullptr) {
            EXPECT_NO_THROW(JsonText::Parse(c.text, c.limits));
            continue;
        }
        try {
            JsonText::Parse(c.text, c.limits);
            ADD_FAILURE() << "parsed";
        } catch (const JsonTextError& error) {
            // rfind from position 0 matches only at the start, so the parser's own details may
            // follow the expected reason.
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

TEST(JsonTextTest, ParsesValuesOfEveryKind) {
    const nlohmann::json value = JsonText::Parse(R"({"b": [1, 2.5, "x"], "a": {"t": true, "n": null}})");
    // Objects come out with sorted keys, so "a" precedes "b" whatever the input order.
    EXPECT_EQ(value.dump(), R"({"a":{"n":null,"t":true},"b":[1,2.5,"x"]})");
    // Already in dumped form, so it must come back unchanged; the last number is the largest
    // 64-bit unsigned one, which a double would round.
    const char* siblings = R"([[{"a":1},{"b":[2,{"c":-3}]}],[],{},"s",18446744073709551615])";
    EXPECT_EQ(JsonText::Parse(siblings).dump(), siblings);
    EXPECT_EQ(JsonText::Parse("7").dump(), "7");
}

}  // namespace
}  // namespace ec
