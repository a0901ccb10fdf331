#pragma once

#include <string>

namespace ec {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

// A parameter's value; which field counts depends on the type (a trigger uses `flag`: set or not).
struct AnimatorParameterValue {
    bool flag = false;
    int whole = 0;
    float number = 0;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    AnimatorParameterValue initial;
};

}  // namespace ec
