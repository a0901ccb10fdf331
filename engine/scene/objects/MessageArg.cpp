/*
 * Puts an argument kind into words with their article, so that Operation::Call can report a
 * mismatch such as "takes a float, not a text".
 */
#include "engine/scene/objects/MessageArg.h"

namespace ec {

const char* MessageArg::KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "no argument";
        case Kind::Int:
            return "an int";
        case Kind::Float:
            return "a float";
        case Kind::Bool:
            return "a bool";
        case Kind::String:
            return "a text";
        case Kind::Object:
            return "an object";
    }
    return "?";
}

}  // namespace ec
