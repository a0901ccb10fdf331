#include "engine/animator/PoseLayer.h"

#include "engine/scene/objects/Transform.h"

namespace ec {
namespace {

// The base of an offset channel whose value is now `current`.
float OffsetBase(float current, float written, float base, float offset) {
    return current == written ? base : current - offset;
}

// The base of a multiplied channel; a multiplier of 0 hides what code set, so that value is taken whole.
float ScaleBase(float current, float written, float base, float multiplier) {
    if (current == written) return base;
    return multiplier != 0 ? current / multiplier : current;
}

}  // namespace

void PoseLayer::Apply(Transform& transform, const AnimationPose& pose) {
    const Vector3 position = transform.localPosition();
    const float rotation = transform.localRotation();
    const Vector3 scale = transform.localScale();
    if (!started_) {
        base_ = {position.x, position.y, rotation, scale.x, scale.y};
        started_ = true;
    } else {
        base_.x = OffsetBase(position.x, written_.x, base_.x, pose_.x);
        base_.y = OffsetBase(position.y, written_.y, base_.y, pose_.y);
        base_.rotation = OffsetBase(rotation, written_.rotation, base_.rotation, pose_.rotation);
        base_.scaleX = ScaleBase(scale.x, written_.scaleX, base_.scaleX, pose_.scaleX);
        base_.scaleY = ScaleBase(scale.y, written_.scaleY, base_.scaleY, pose_.scaleY);
    }
    pose_ = {pose.positionX, pose.positionY, pose.rotation, pose.scaleX, pose.scaleY};
    written_ = {base_.x + pose_.x, base_.y + pose_.y, base_.rotation + pose_.rotation,
                base_.scaleX * pose_.scaleX, base_.scaleY * pose_.scaleY};
    transform.SetLocalPosition({written_.x, written_.y, position.z});
    transform.SetLocalRotation(written_.rotation);
    transform.SetLocalScale({written_.scaleX, written_.scaleY, scale.z});
}

}  // namespace ec
