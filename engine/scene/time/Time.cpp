/*
 * Forwards static calls to the TimeState of the current engine context, looked up anew each time,
 * so no state is kept here.
 */
#include "engine/scene/time/Time.h"

#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/time/TimeState.h"

namespace ec {
namespace {

TimeState& State() { return *EngineContext::Current().time; }

}  // namespace

// Gives fixedDeltaTime inside a physics step, so the same script code works in both kinds of
// update.
float Time::deltaTime() { return State().deltaTime(); }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime(); }
float Time::time() { return State().time(); }
float Time::unscaledTime() { return State().unscaledTime(); }
float Time::fixedTime() { return State().fixedTime(); }
int Time::frameCount() { return State().frameCount(); }
float Time::timeScale() { return State().timeScale(); }
// Changes deltaTime from the next BeginFrame on; the current frame's is already computed.
void Time::SetTimeScale(float scale) { State().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { State().SetFixedDeltaTime(seconds); }
float Time::maximumDeltaTime() { return State().maximumDeltaTime(); }
void Time::SetMaximumDeltaTime(float seconds) { State().SetMaximumDeltaTime(seconds); }

}  // namespace ec
