/*
 * Converts quality levels to and from stored indices and looks up the drawing traits of each; the
 * length of the name list sets the highest index accepted.
 */
#include "engine/render/Quality.h"

#include <algorithm>

namespace ec {

const std::vector<std::string>& Quality::Names() {
    static const std::vector<std::string> names = {"Low", "Medium", "High"};
    return names;
}

QualityLevel Quality::FromIndex(int index) {
    // Three names give the range 0 to 2: -1 becomes Low and 7 becomes High.
    return static_cast<QualityLevel>(std::clamp(index, 0, static_cast<int>(Names().size()) - 1));
}

int Quality::IndexOf(QualityLevel level) { return static_cast<int>(level); }

QualityTraits Quality::TraitsOf(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low:
            return {false, 0.5f, false};
        case QualityLevel::Medium:
            return {true, 1.0f, false};
        case QualityLevel::High:
            break;
    }
    return {true, 1.0f, true};
}

}  // namespace ec
