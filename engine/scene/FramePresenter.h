#pragma once

namespace ec {

// Frame step 5 (implemented by the drawing module): visibility changes first (OnBecameVisible /
// OnBecameInvisible, computed in headless runs too), then drawing, which a headless presenter
// skips unless a screenshot is due.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    virtual void UpdateVisibility() = 0;
    virtual void Draw() = 0;
};

}  // namespace ec
