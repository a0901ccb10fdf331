#pragma once

#include <string>

namespace ec {

// The one-line record of a tracking request, shared by the dev service (which records the
// requests it receives) and the game (which writes its reports to a local file when no log
// service is configured):
//   event=<event> data=<data> | <key>=<value> <key>=<value> ...
// with every query parameter percent-decoded, in the order sent; line breaks and backslashes in
// values are escaped, so that one request is always one line.
class TrackingRecord {
public:
    // The record of a request target ("/path?query" or a whole URL); no line feed at the end.
    static std::string Line(const std::string& target);
};

}  // namespace ec
