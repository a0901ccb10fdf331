#pragma once

#include <cstdint>

#include "engine/scene/values/Vector3.h"

namespace ec {

class GameObject;

// Position, rotation about z (degrees, counter-clockwise) and scale of an object, local to its
// parent. World values compose up the parent chain; a negative x scale mirrors the object and its
// children. Rotation composes by adding angles, as in 2D engines (scale does not bend it).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        Changed();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        Changed();
    }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Product of the scales up the chain (ignores the shear that rotated parents would add).
    Vector3 lossyScale() const;

    // Local point -> world point, and back. A zero scale maps everything to the origin and back to 0.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Counts the changes of the local values and of the parent: a caller that kept it sees that
    // this transform's own part of the world pose is as it was by comparing one number (the
    // parents' parts have their own). Setting a value it already has counts too.
    std::uint32_t version() const { return version_; }

private:
    friend class GameObject;  // re-parenting counts as a change; it keeps watchersInTree_

    // Counts the change and tells the watchers of this object and of its descendants (see
    // ObjectWatcher). Inline: most transforms have none below them, and then it is one test.
    void Changed() {
        ++version_;
        if (watchersInTree_ != 0) NotifyWatchers();
    }
    void NotifyWatchers();

    const Transform* Parent() const;
    // One step: local point -> parent space.
    Vector3 ToParent(Vector3 local) const;
    Vector3 FromParent(Vector3 parentPoint) const;

    GameObject& owner_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    std::uint32_t version_ = 0;
    std::uint32_t watchersInTree_ = 0;  // watchers of the owner and of its descendants
};

}  // namespace ec
