#pragma once

#include <string>

namespace game {

// What the event table knows of a stored callback without knowing its arguments.
class CallBackBase {
public:
    virtual ~CallBackBase() = default;
    // The callback kind as written in the bus's messages: "CallBack", "CallBack<int>", ...
    virtual std::string KindName() const = 0;
};

}  // namespace game
