/*
 * Keeps a state machine in step with the controller key and turns its output into messages and a
 * visible pose. Every public call goes through Prepare, which loads again when the key has changed
 * and reports whether there is a machine to use. LateUpdate advances the machine, sends the events
 * it returned and then shows the pose, checking again before that last step because a handler may
 * have changed the component. ShowPose relies on its callers for that check.
 */
#include "engine/animator/Animator.h"

#include <cmath>
#include <exception>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/ContentFiles.h"
#include "engine/base/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/time/TimeState.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {
namespace {

// An event without an argument holds std::monostate, which becomes a default MessageArg; other
// alternatives are passed on as their own type.
MessageArg ToMessageArg(const AnimationEventArgument& argument) {
    return std::visit(
        [](const auto& value) -> MessageArg {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                return {};
            else
                return value;
        },
        argument);
}

}  // namespace

void Animator::Awake() { Prepare(); }

bool Animator::Prepare() {
    if (controller != loadedController_) Load();
    return machine_.has_value();
}

// Noting the key before reading means a failed load is not tried again each frame; only a
// different key leads to another attempt. The pose layer is not reset, so the rest pose carries
// over to the next controller.
void Animator::Load() {
    loadedController_ = controller;
    machine_.reset();
    if (controller.empty()) return;
    try {
        auto loaded = AnimatorController::Decode(controller, ContentFiles::ReadText(controller));
        AnimatorStateMachine::ClipSet clips;
        for (const std::string& key : loaded->ClipKeys())
            clips.emplace(key, AnimationClip::Decode(key, ContentFiles::ReadText(key)));
        // Reached only when the controller and all its clips have decoded, so one bad clip leaves
        // machine_ empty rather than half usable.
        machine_.emplace(std::move(loaded), clips);
    } catch (const std::exception& error) {
        Log::Error(std::string(error.what()) + "; the animator of \"" + name() + "\" does not play");
    }
}

// Speed 1.5 turns a 0.02 s frame into a 0.03 s step; -2, NaN and infinity give 0, so the machine
// is still updated but with no time passing.
float Animator::EffectiveSpeed() const { return std::isfinite(speed) && speed > 0 ? speed : 0.0f; }

void Animator::LateUpdate() {
    if (!Prepare()) return;
    // The events are held in a local vector, so a handler may call Play or change the controller
    // without disturbing the loop.
    const std::vector<AnimationEvent> events =
        machine_->Update(gameObject().world().time().deltaTime() * EffectiveSpeed());
    for (const AnimationEvent& event : events) {
        // A handler may deactivate or destroy the object: the rest of the frame's events are dropped.
        if (!isActiveAndEnabled()) return;
        gameObject().SendMessage(event.operation, ToMessageArg(event.argument));
    }
    // A handler may have named another controller; Prepare loads it here, so ShowPose never reads
    // an empty machine_.
    if (isActiveAndEnabled() && Prepare()) ShowPose();
}

void Animator::ShowPose() {
    const AnimationPose pose = machine_->CurrentPose();
    layer_.Apply(transform(), pose);
    if (pose.sprite.empty()) return;
    if (SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
        renderer && renderer->sprite != pose.sprite)
        renderer->SetSprite(pose.sprite);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Prepare()) machine_->SetBool(name, value);
}

bool Animator::GetBool(const std::string& name) { return Prepare() && machine_->GetBool(name); }

void Animator::SetTrigger(const std::string& name) {
    if (Prepare()) machine_->SetTrigger(name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (Prepare()) machine_->ResetTrigger(name);
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Prepare()) machine_->SetFloat(name, value);
}

float Animator::GetFloat(const std::string& name) { return Prepare() ? machine_->GetFloat(name) : 0.0f; }

void Animator::SetInteger(const std::string& name, int value) {
    if (Prepare()) machine_->SetInteger(name, value);
}

int Animator::GetInteger(const std::string& name) { return Prepare() ? machine_->GetInteger(name) : 0; }

// On an inactive or disabled animator only the state changes; the pose follows at the next
// LateUpdate that runs.
void Animator::Play(const std::string& state) {
    if (!Prepare()) return;
    machine_->Play(state);
    if (isActiveAndEnabled()) ShowPose();
}

bool Animator::IsInState(const std::string& state) { return Prepare() && machine_->IsInState(state); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() {
    if (!Prepare()) return {};
    return {machine_->CurrentStateName(), machine_->NormalizedTime()};
}

void Animator::RegisterType() {
    RegisterComponent<Animator>("Animator")
        .AssetField("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Operation("Play", &Animator::Play)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace ec
