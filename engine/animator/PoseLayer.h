#pragma once

#include "engine/animation/AnimationPose.h"

namespace ec {

class Transform;

// What an animator lays on top of a transform: position and rotation offsets added to, and scale
// multipliers applied to, the transform as the object's code leaves it. The first Apply takes the
// transform as it is as the rest pose. Later, a value that is no longer what the layer wrote was
// changed by code since (a move, a mirroring negation of scale x): the change is kept and the pose
// is laid on top of it again. Untouched values come back exactly to the rest pose when the pose is
// neutral. Only local x/y position, rotation and x/y scale are touched; z is left alone.
class PoseLayer {
public:
    void Apply(Transform& transform, const AnimationPose& pose);

private:
    struct Values {
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
    };

    bool started_ = false;
    Values base_;     // the transform without the layer: the rest pose plus code's changes
    Values written_;  // what the layer last wrote
    Values pose_;     // the pose it wrote: offsets and multipliers
};

}  // namespace ec
