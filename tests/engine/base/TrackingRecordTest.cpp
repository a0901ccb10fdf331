/*
 * Checks the one-line summary made from a tracking request's target: event and data first, empty
 * when missing, then after a bar the decoded parameters in request order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/TrackingRecord.h"

namespace ec {
namespace {

TEST(TrackingRecordTest, OneLinePerRequestWithEveryParameterDecodedInOrder) {
    // A plus becomes a space, a broken escape such as %zz stays as it is, and a decoded newline or
    // backslash is escaped again to keep one line.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/logstores/log/track?%76%65%72=%31&%65%76%65%6e%74=%e5%a4%b1%e8%b4%a5&%64%61%74%61=%32",
         "event=失败 data=2 | ver=1 event=失败 data=2"},
        {"https://host/track?data=a%0ab%0dc%5cd&event=",
         "event= data=a\\nb\\rc\\\\d | data=a\\nb\\rc\\\\d event="},
        {"/track?flag&x=1+2&bad=%zz%4", "event= data= | flag= x=1 2 bad=%zz%4"},
        {"/track", "event= data= |"},
    };
    for (const auto& [target, line] : cases) {
        EXPECT_EQ(TrackingRecord::Line(target), line) << target;
    }
}

}  // namespace
}  // namespace ec
