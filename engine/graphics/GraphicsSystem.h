#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/CameraView.h"
#include "engine/graphics/DrawCommand.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteSizes.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/time/FrameHooks.h"

namespace ec {

class Camera;
class OverlayDrawer;
class Window;

// The drawing module's system and the engine's FramePresenter (frame step 5): computes renderer
// visibility every frame and draws the cameras' pictures, then the overlays (UI), into its canvas.
// Headless, the canvas is an offscreen surface made only when a frame is drawn, and a frame is
// drawn only when a screenshot of it is due (or Render is called). With a window (or a canvas
// given) every frame is drawn and presented. Both draw the same picture.
//
// Construct it after the Engine and hand it to Engine::SetPresenter; destroy it before the engine.
// Cameras and renderers register in Awake with the newest living system (Current()); components
// may outlive it. Making a system registers the module's component types. Main thread only.
class GraphicsSystem final : public FramePresenter {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    // Headless, DefaultWidth x DefaultHeight.
    GraphicsSystem();
    // Draws into the window's canvas; the window must outlive the system.
    explicit GraphicsSystem(Window& window);
    // Draws into a canvas owned by the caller, which must outlive the system.
    explicit GraphicsSystem(Canvas& canvas);
    ~GraphicsSystem() override;
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;

    // The newest living system; Current() throws std::logic_error when there is none.
    static GraphicsSystem& Current();
    static bool HasCurrent();

    // FramePresenter: visibility changes, then (unless headless without a due screenshot) the
    // picture, the due screenshots and, with a window, Present.
    void UpdateVisibility() override;
    void Draw() override;

    // Draws the picture into the canvas now: cameras by depth, the first clearing with its
    // (opaque) background colour or black when there is no camera, then the overlays.
    void Render();

    // The size cameras see, in pixels: the window's drawable size, or the headless size.
    int outputWidth() const;
    int outputHeight() const;
    // Headless only (std::logic_error otherwise, and once a frame was drawn while overlays are
    // registered); 1..8192 each (std::invalid_argument otherwise).
    // An offscreen canvas already made is made again at the new size.
    void SetOutputSize(int width, int height);

    // After frame `frame` (Time.frameCount, 1 = first) is drawn, its picture is written to `file`
    // as a PNG. A file that cannot be written, or a frame the run never reaches, is a RunFailures
    // report; the run goes on.
    void RequestScreenshot(long frame, const std::string& file);

    // The drawing quality (see Quality); kept for a headless canvas made later. Default Medium.
    void SetQuality(QualityLevel level);
    QualityLevel quality() const { return quality_; }

    // Headless: draw every frame offscreen, not only screenshot frames (measuring a run as a
    // window would draw it).
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Every frame is drawn: with a window, or headless with SetDrawEveryFrame.
    bool drawsEveryFrame() const { return !headless_ || drawEveryFrame_; }

    // The canvas, made now when headless and not made yet.
    Canvas& GetCanvas();
    // Textures of the canvas (content keys read through ContentFiles).
    TextureCache& textures();
    // Bumped whenever the canvas is made again: textures held from before are gone.
    int textureGeneration() const { return generation_; }
    SpriteSizes& spriteSizes() { return sizes_; }

    // Overlays draw after the cameras, in the order added; not owned. Adding one twice is ignored.
    void AddOverlay(OverlayDrawer& overlay);
    void RemoveOverlay(OverlayDrawer& overlay);

    // See Camera::main.
    Camera* mainCamera() const;
    // Registered cameras and renderers, in no particular order (removal swaps the last into the gap).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }

private:
    friend class Camera;
    friend class Renderer;

    struct Screenshot {
        long frame;
        std::string file;
    };
    struct DrawKey {
        int sortingOrder;
        float z;
        std::uint64_t sequence;
        std::size_t command;  // index into prepared_
    };
    struct Change {
        Ref<Renderer> renderer;
        bool visible;
        std::uint64_t sequence;  // the renderer's wake order
    };

    explicit GraphicsSystem(Canvas* canvas);

    // Constant-time removal from a list whose members remember their index.
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& item);

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    // Live cameras sorted by depth, with their views (scratch lists, reused every frame).
    void CollectCameras();
    void DrawCamera(Canvas& canvas, const Camera& camera, const CameraView& view, const Bounds& seen);
    bool SeenByAnyCamera(const Renderer& renderer) const;
    void DeliverChanges();
    void SaveScreenshots(Canvas& canvas, long frame);
    bool ScreenshotDue(long frame) const;

    std::unique_ptr<Canvas> offscreen_;  // headless only
    Canvas* canvas_;                     // the canvas drawn into; null until a headless one is made
    bool headless_;
    bool drawEveryFrame_ = false;
    int width_ = DefaultWidth;  // headless output size
    int height_ = DefaultHeight;
    std::unique_ptr<TextureCache> textures_;
    int generation_ = 0;
    QualityLevel quality_ = QualityLevel::Medium;
    SpriteSizes sizes_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<OverlayDrawer*> overlays_;
    std::vector<Screenshot> screenshots_;
    std::uint64_t nextSequence_ = 1;
    std::string lastDrawError_;  // logged once until another error comes
    // Scratch lists kept between frames so that a steady frame allocates nothing.
    std::vector<const Camera*> liveCameras_;
    std::vector<CameraView> views_;
    std::vector<Bounds> viewBounds_;
    std::vector<DrawCommand> prepared_;  // one camera's commands in renderer order
    std::vector<DrawKey> drawKeys_;
    std::vector<DrawCommand> ordered_;  // the same, in drawing order
    std::vector<Change> changes_;
    std::vector<Component*> notified_;  // one changed object's components
};

}  // namespace ec
