#pragma once

namespace ec {

// Frame step 1 for platform input (keys, pads, pointer and the UI events they cause), delivered
// before any frame step. Focus and quit events it posts to the engine arrive in the same step.
class FrameEventSource {
public:
    virtual ~FrameEventSource() = default;
    virtual void DeliverEvents() = 0;
};

}  // namespace ec
