#pragma once

#include "engine/scene/content/ScenePreparer.h"

namespace ec {

class GraphicsSystem;

// Prepares the sprites of a loading scene on the background pool (see ScenePreparer), so that its
// first frames neither decode nor rasterise them: each SVG sprite of the scene and of the templates
// it refers to (SceneSprites) gets its size and, when every frame is drawn (a window, or headless
// with draw-every-frame), its rasters at the size each camera of the scene draws it at the scale it
// is built with (the cameras already running when the scene has none), each raster a job of its own,
// those that the scene's first view shows first. A sprite whose drawn size
// is not known then — one that an animation swaps in or scales, an object that code scales — is
// rasterised at its first draw, as are raster files (PNG): their decoders are not known to be safe
// off the main thread. Main thread only, apart from the work it hands out.
class SpritePreloader final : public ScenePreparer {
public:
    // The system must outlive the preloader.
    explicit SpritePreloader(GraphicsSystem& graphics) : graphics_(graphics) {}

    Work Begin() override;
    void Finish(Result made, std::vector<Result> jobResults) override;

private:
    GraphicsSystem& graphics_;
};

}  // namespace ec
