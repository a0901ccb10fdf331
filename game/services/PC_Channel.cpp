#include "game/services/PC_Channel.h"

#include <stdexcept>

namespace game {

void PC_Channel::ShowVideoAd(std::function<void()> completeCallback) {
    if (!completeCallback) throw std::invalid_argument("PC_Channel.ShowVideoAd needs a completeCallback");
    completeCallback();
}

void PC_Channel::Share(std::function<void()> callback) {
    if (!callback) throw std::invalid_argument("PC_Channel.Share needs a callback");
    callback();
}

}  // namespace game
