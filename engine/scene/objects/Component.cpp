/*
 * A component reaches everything through its owning object: the transform, name and tag, and the
 * world with its invoke queue, scheduler and clock. Two cancellation sources, both made only when
 * a token is first asked for, bound the work it starts. The lifetime one is replaced each time it
 * ends, while the destroy one is kept once made.
 */
#include "engine/scene/objects/Component.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/Scheduler.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/time/TimeState.h"
#include "engine/scene/types/ComponentType.h"

namespace ec {

Component::~Component() = default;

void Component::FixedUpdate() {}
void Component::Update() {}
void Component::LateUpdate() {}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->world_.RefreshComponent(*this);
}

void Component::SendMessage(std::string_view operation, const MessageArg& arg) const {
    gameObject_->SendMessage(operation, arg);
}

void Component::Invoke(const std::string& operation, float seconds) {
    // The name and argument checks come before the destroyed check, so a wrong operation throws
    // even on a component that is going away.
    const Operation* found = type_->FindOperation(operation);
    if (!found)
        throw std::runtime_error("Invoke: " + type_->name() + " has no operation \"" + operation + "\"");
    if (found->argument != MessageArg::Kind::None)
        throw std::runtime_error("Invoke: " + type_->name() + "." + operation + " takes an argument");
    if (destroying_ || destroyed()) return;
    World& world = gameObject_->world_;
    // The due time is absolute game time, and negative delays count as 0: at time 12.5, a delay of
    // -2 is due at 12.5.
    world.invokes().Add(*this, *found, world.time().timeAsDouble() + std::max(0.0f, seconds));
}

bool Component::IsInvoking(std::string_view operation) const {
    // The counter spares a queue search when nothing is pending.
    return pendingInvokes_ > 0 && gameObject_->world_.invokes().Has(*this, operation);
}

void Component::CancelInvoke() { gameObject_->world_.invokes().Cancel(*this); }

void Component::CancelInvoke(std::string_view operation) {
    gameObject_->world_.invokes().Cancel(*this, operation);
}

void Component::StartCoroutine(Task<void> coroutine) {
    if (destroying_ || destroyed() || !gameObject_->activeInHierarchy())
        throw std::runtime_error("StartCoroutine: \"" + gameObject_->name() + "\" is not active");
    // The check above matters: on an inactive object LifetimeToken() would return a token that is
    // already cancelled.
    gameObject_->world_.scheduler().Start(std::move(coroutine), LifetimeToken());
}

CancellationToken Component::LifetimeToken() {
    if (destroying_ || destroyed() || !gameObject_->activeInHierarchy()) {
        // Not alive now: hand out a cancelled token without keeping it.
        CancellationSource ended;
        ended.Cancel();
        return ended.Token();
    }
    if (!lifetime_) lifetime_.emplace();
    return lifetime_->Token();
}

CancellationToken Component::DestroyToken() {
    if (!destroyWatch_) {
        destroyWatch_.emplace();
        // A watch first made once destruction has begun is cancelled here, so late callers also
        // get a cancelled token.
        if (destroying_ || destroyed()) destroyWatch_->Cancel();
    }
    return destroyWatch_->Token();
}

void Component::EndLifetime() {
    // No source means no token was handed out since the last end, so there is nothing to cancel.
    if (!lifetime_) return;
    // Reset first: a token asked for during the cancel is a new one. The copy shares the state.
    CancellationSource ending = *lifetime_;
    lifetime_.reset();
    ending.Cancel();
}

}  // namespace ec
