/*
 * Adds up scaled frame time and hands the sum to AliAnalytic. Reporting leaves the sum as it is;
 * regained focus zeroes it, so destruction while unfocused reports the running sum again.
 */
#include "game/core/TimeTicker.h"

#include "engine/scene/time/Time.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/services/AliAnalytic.h"

namespace game {

void TimeTicker::Update() { time += ec::Time::deltaTime(); }

void TimeTicker::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        time = 0.0f;
    } else {
        Report();
    }
}

void TimeTicker::OnDestroy() { Report(); }

void TimeTicker::Report() const { AliAnalytic::Instance().SendEvent(kEventName, time); }

void TimeTicker::RegisterType() { ec::RegisterComponent<TimeTicker>("TimeTicker"); }

}  // namespace game
