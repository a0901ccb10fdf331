#pragma once

#include <functional>
#include <string>

#include "engine/scene/objects/MessageArg.h"

namespace ec {

class Component;

// A named operation of a component type, reachable by SendMessage, Invoke and content links
// (animation events, UI buttons). It takes no argument or one of MessageArg's kinds.
struct Operation {
    std::string name;
    MessageArg::Kind argument = MessageArg::Kind::None;
    // Called with an argument already checked against `argument`.
    std::function<void(Component&, const MessageArg&)> call;

    // An operation without argument ignores the one given; an int is accepted for a float. Throws
    // std::runtime_error naming the operation when the argument does not fit.
    void Call(Component& target, const MessageArg& arg) const;
};

}  // namespace ec
