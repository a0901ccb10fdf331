/*
 * Checks an argument against the kind an operation declares before running it, so a mismatch
 * throws before any of the operation's own code has run.
 */
#include "engine/scene/objects/Operation.h"

#include <stdexcept>

namespace ec {

void Operation::Call(Component& target, const MessageArg& arg) const {
    using Kind = MessageArg::Kind;
    if (argument == Kind::None || arg.kind() == argument) {
        call(target, arg);
    } else if (argument == Kind::Float && arg.kind() == Kind::Int) {
        // MessageArg::AsFloat throws on a stored int, so 3 is repacked as 3.0f.
        call(target, MessageArg(static_cast<float>(arg.AsInt())));
    } else {
        throw std::runtime_error("operation \"" + name + "\" takes " + MessageArg::KindName(argument) +
                                 ", not " + MessageArg::KindName(arg.kind()));
    }
}

}  // namespace ec
