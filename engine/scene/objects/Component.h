#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/CancellationSource.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/objects/MessageArg.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/time/Step.h"

namespace ec {

class Collider;
class Collision;
class ComponentType;
class GameObject;
class Transform;

// Base of every component. Notifications arrive in this order (docs/engine.md has the details):
// Awake (creation, once the object is active), OnEnable, Start (before the first step), then per
// frame FixedUpdate (each physics step), Update, LateUpdate; the event notifications; OnDisable;
// OnDestroy. Override them as public members: the type table reads which of Start, Update,
// FixedUpdate and LateUpdate a type overrides, and only such components enter those lists.
// Main thread only. Make components with GameObject::AddComponent, never with new.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The step defaults are defined out of line so that the step loops make plain virtual calls
    // (seeing the empty default, the compiler would test every call against it first).
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // A disabled component gets no OnEnable, Start or steps; it still receives messages and its
    // scheduled calls and coroutines go on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an object active in the hierarchy (and OnEnable has run).
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    void SendMessage(std::string_view operation, const MessageArg& arg = {}) const;

    // Calls this component's own operation (registered in its type, no argument) after `seconds`
    // of scaled game time; it waits while the time scale is 0, keeps going while the object is
    // inactive and is dropped when the component is destroyed. Throws std::runtime_error for an
    // operation the type does not have.
    void Invoke(const std::string& operation, float seconds);
    bool IsInvoking() const { return pendingInvokes_ > 0; }
    bool IsInvoking(std::string_view operation) const;
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);

    // Runs the coroutine bound to LifetimeToken(): it stops (quietly, at its next resume point)
    // when the object becomes inactive or is destroyed. Throws std::runtime_error when the object
    // is not active in the hierarchy.
    void StartCoroutine(Task<void> coroutine);
    // Cancelled when the object stops being active in the hierarchy or the component is destroyed;
    // a fresh token is handed out after the object becomes active again.
    CancellationToken LifetimeToken();
    // Cancelled when the component is destroyed.
    CancellationToken DestroyToken();

protected:
    Component() = default;

private:
    friend class ComponentType;
    friend class GameObject;
    friend class StepList;
    friend class World;
    friend class InvokeQueue;
    friend class ObjectBuilder;
    friend class ObjectCloner;

    // Cancels the lifetime token (the next LifetimeToken() call makes a new one).
    void EndLifetime();

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::optional<CancellationSource> lifetime_;
    std::optional<CancellationSource> destroyWatch_;
    std::uint32_t stepSlots_[StepCount] = {};  // index + 1 in each step list; 0 = not listed
    int pendingInvokes_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
};

}  // namespace ec

// GameObject defines Component's templates; the include comes last so that either header may be
// included first.
#include "engine/scene/objects/GameObject.h"
