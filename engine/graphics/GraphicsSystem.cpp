/*
 * Keeps the registered cameras and renderers, works out which renderers come into or go out of
 * view, and draws the cameras' pictures and then the overlays into one canvas. UpdateVisibility
 * and Render each start with CollectCameras, which fills three parallel lists (camera, view, view
 * box) that the later steps read by the same index. Draw decides whether a frame is drawn at all,
 * then runs Render, the due screenshots and Present in that order. Headless, GetCanvas makes the
 * canvas and its texture cache together on first use.
 */
#include "engine/graphics/GraphicsSystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/ContentFiles.h"
#include "engine/base/Log.h"
#include "engine/base/RunFailures.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/graphics/OverlayDrawer.h"
#include "engine/graphics/PixelColors.h"
#include "engine/render/Window.h"
#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/time/TimeState.h"

namespace ec {
namespace {

// The largest output side, as for textures: past it a size is a mistake.
constexpr int kMaxOutputSide = 8192;

// The living systems, oldest first, so that Current() is the last one. A static inside the
// function is made on first use, whatever order other statics are set up in.
std::vector<GraphicsSystem*>& Living() {
    static std::vector<GraphicsSystem*> living;
    return living;
}

// How many renderers ahead DrawCamera asks for memory.
constexpr std::size_t kPrefetchDistance = 8;

// Starts loading an object (its first 320 bytes: a renderer or a GameObject) into the cache.
template <class T>
void Prefetch(const T* object) {
    // One request for each 64 bytes: an object of 320 bytes or more gets five, at offsets 0 to
    // 256, and a smaller one gets none past its end.
    const char* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T) && offset < 320; offset += 64)
        __builtin_prefetch(bytes + offset);
}

// World z of the object, walking the parents like Transform::position without its turns.
float WorldZ(const Transform& transform) {
    // Works outwards from the object, scaling by each parent before adding the parent's own z.
    // With local z 2 under a parent at z 1 with z scale 3 the result is 1 + 2 * 3 = 7.
    float z = transform.localPosition().z;
    for (const GameObject* parent = transform.gameObject().parent(); parent; parent = parent->parent())
        z = parent->transform().localPosition().z + z * parent->transform().localScale().z;
    return z;
}

// Removes by value and does nothing when the item is absent, so systems may be destroyed in any
// order and an overlay may be removed twice.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

GraphicsSystem::GraphicsSystem() : GraphicsSystem(static_cast<Canvas*>(nullptr)) {}

GraphicsSystem::GraphicsSystem(Window& window) : GraphicsSystem(&window.GetCanvas()) {}

GraphicsSystem::GraphicsSystem(Canvas& canvas) : GraphicsSystem(&canvas) {}

// A null canvas is what makes the system headless. With a given canvas the quality is taken from
// it, so that quality() agrees with what is drawn, and the texture cache is made at once; headless
// both wait for GetCanvas.
GraphicsSystem::GraphicsSystem(Canvas* canvas)
    : canvas_(canvas), headless_(canvas == nullptr), sizes_(&ContentFiles::ReadText) {
    GraphicsComponents::Register();
    if (canvas_) {
        quality_ = canvas_->GetQuality();
        textures_ = std::make_unique<TextureCache>(*canvas_, &ContentFiles::ReadText);
    }
    Living().push_back(this);
}

GraphicsSystem::~GraphicsSystem() {
    Erase(Living(), this);
    // Components may outlive the system, so each one is cut loose here; otherwise its system_
    // would point at freed memory.
    for (Camera* camera : cameras_) camera->system_ = nullptr;
    for (Renderer* renderer : renderers_) renderer->system_ = nullptr;
    for (const Screenshot& shot : screenshots_)
        RunFailures::Report("no screenshot of frame " + std::to_string(shot.frame) + " for " + shot.file +
                            ": the run ended before it");
}

GraphicsSystem& GraphicsSystem::Current() {
    if (Living().empty()) throw std::logic_error("no GraphicsSystem is running");
    return *Living().back();
}

bool GraphicsSystem::HasCurrent() { return !Living().empty(); }

int GraphicsSystem::outputWidth() const { return headless_ ? width_ : canvas_->Width(); }

int GraphicsSystem::outputHeight() const { return headless_ ? height_ : canvas_->Height(); }

// All checks come before the first change, so a call that throws leaves the old size and canvas in
// place. Until a canvas exists only the two numbers change, and GetCanvas uses them later.
void GraphicsSystem::SetOutputSize(int width, int height) {
    if (!headless_) throw std::logic_error("the output size of a window follows the window");
    if (width < 1 || height < 1 || width > kMaxOutputSide || height > kMaxOutputSide) {
        throw std::invalid_argument("output size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1..8192");
    }
    // Overlays (UI labels) keep textures of the canvas they drew on; replacing it under them would
    // leave those dangling.
    if (offscreen_ && !overlays_.empty())
        throw std::logic_error(
            "the output size cannot change after the first drawn frame while overlays draw");
    width_ = width;
    height_ = height;
    if (!offscreen_) return;
    textures_.reset();  // the textures belong to the old canvas
    // GetCanvas makes a canvas only while this pointer is null, so it has to be cleared before the
    // call below.
    canvas_ = nullptr;
    offscreen_.reset();
    GetCanvas();
}

void GraphicsSystem::SetQuality(QualityLevel level) {
    quality_ = level;
    if (canvas_) canvas_->SetQuality(level);
}

// A canvas from outside is returned as it is. Otherwise the stored size and quality go into a new
// offscreen one, and the generation rises, the first time from 0 to 1, so that holders of textures
// can tell that theirs are out of date.
Canvas& GraphicsSystem::GetCanvas() {
    if (!canvas_) {
        offscreen_ = Canvas::CreateOffscreen(width_, height_);
        offscreen_->SetQuality(quality_);
        canvas_ = offscreen_.get();
        textures_ = std::make_unique<TextureCache>(*canvas_, &ContentFiles::ReadText);
        ++generation_;
    }
    return *canvas_;
}

TextureCache& GraphicsSystem::textures() {
    // Called for its effect: headless, textures_ is null until the canvas has been made.
    GetCanvas();
    return *textures_;
}

void GraphicsSystem::RequestScreenshot(long frame, const std::string& file) {
    if (frame < 1)
        throw std::invalid_argument("screenshot frame " + std::to_string(frame) + " is before the first");
    if (file.empty())
        throw std::invalid_argument("screenshot of frame " + std::to_string(frame) + " has no file");
    screenshots_.push_back({frame, file});
}

void GraphicsSystem::AddOverlay(OverlayDrawer& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
        overlays_.push_back(&overlay);
}

void GraphicsSystem::RemoveOverlay(OverlayDrawer& overlay) { Erase(overlays_, &overlay); }

// Compares wake numbers instead of stopping at the first match, because SwapRemove can leave the
// list out of wake order.
Camera* GraphicsSystem::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        if (camera->isActiveAndEnabled() && camera->CompareTag(Camera::MainCameraTag) &&
            (!first || camera->sequence_ < first->sequence_))
            first = camera;
    }
    return first;
}

// Moves the last member into the gap and corrects its index. Removing B from A, B, C, D gives A,
// D, C with D at index 1. The item must be in this list; when it is itself the last one, the two
// assignments change nothing.
template <class T>
void GraphicsSystem::SwapRemove(std::vector<T*>& list, T& item) {
    T* last = list.back();
    list[item.systemIndex_] = last;
    last->systemIndex_ = item.systemIndex_;
    list.pop_back();
}

void GraphicsSystem::Add(Camera& camera) {
    camera.system_ = this;
    // Cameras and renderers draw from the same counter, so no two of them in one system share a
    // number and every tie in the sorts below is settled.
    camera.sequence_ = nextSequence_++;
    // Taken before the push, when the size is exactly the place the camera is about to get.
    camera.systemIndex_ = cameras_.size();
    cameras_.push_back(&camera);
}

void GraphicsSystem::Remove(Camera& camera) {
    SwapRemove(cameras_, camera);
    camera.system_ = nullptr;
}

void GraphicsSystem::Add(Renderer& renderer) {
    renderer.system_ = this;
    renderer.sequence_ = nextSequence_++;
    renderer.systemIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void GraphicsSystem::Remove(Renderer& renderer) {
    SwapRemove(renderers_, renderer);
    renderer.system_ = nullptr;
}

// Called again for the drawing because hooks run after the visibility pass may have enabled, moved
// or removed cameras. The views are made after the sort so that entry i of all three lists belongs
// to the same camera.
void GraphicsSystem::CollectCameras() {
    liveCameras_.clear();
    for (const Camera* camera : cameras_)
        if (camera->isActiveAndEnabled()) liveCameras_.push_back(camera);
    std::sort(liveCameras_.begin(), liveCameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->sequence_ < b->sequence_;
    });
    views_.clear();
    viewBounds_.clear();
    for (const Camera* camera : liveCameras_) {
        views_.push_back(camera->View());
        viewBounds_.push_back(views_.back().worldBounds());
    }
}

// A renderer without bounds counts as unseen. Layer and box must match for the same camera: a
// layer shown by one camera and a box inside another's view are not enough.
bool GraphicsSystem::SeenByAnyCamera(const Renderer& renderer) const {
    Bounds box;
    if (!renderer.WorldBounds(box)) return false;
    const int layer = renderer.gameObject().layer();
    for (std::size_t i = 0; i < liveCameras_.size(); ++i)
        if (liveCameras_[i]->SeesLayer(layer) && viewBounds_[i].Intersects(box)) return true;
    return false;
}

// Only differences from the stored visible_ flag become changes, so a renderer that stays in view
// is not notified again. The flags are all updated before any hook runs.
void GraphicsSystem::UpdateVisibility() {
    CollectCameras();
    changes_.clear();
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        // As in DrawCamera: with thousands of renderers the loop mostly waits for their memory.
        if (i + kPrefetchDistance < renderers_.size()) Prefetch(renderers_[i + kPrefetchDistance]);
        // The object's address is read out of the renderer, so the renderer is asked for first. At
        // i = 0 renderer 8 is requested, and at i = 4 its object.
        if (i + kPrefetchDistance / 2 < renderers_.size())
            Prefetch(&renderers_[i + kPrefetchDistance / 2]->gameObject());
        Renderer* renderer = renderers_[i];
        const bool visible = renderer->isActiveAndEnabled() && SeenByAnyCamera(*renderer);
        if (visible == renderer->visible_) continue;
        renderer->visible_ = visible;
        changes_.push_back({renderer, visible, renderer->sequence_});
    }
    // The list is not in wake order once a renderer has left; the notifications are.
    std::sort(changes_.begin(), changes_.end(),
              [](const Change& a, const Change& b) { return a.sequence < b.sequence; });
    DeliverChanges();
}

void GraphicsSystem::DeliverChanges() {
    // The notifications may make or destroy objects and renderers: the changes are read through
    // references, and each object's components are listed before any of them runs.
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        // Null when an earlier notification has destroyed this renderer; its change is then
        // dropped.
        Renderer* renderer = changes_[i].renderer.Get();
        if (!renderer) continue;
        const bool visible = changes_[i].visible;
        GameObject& object = renderer->gameObject();
        notified_.clear();
        object.ForEachComponent<Component>([this](Component* component) { notified_.push_back(component); });
        for (Component* component : notified_) {
            // A hook that ran a moment ago may have destroyed a component listed here.
            if (component->destroyed()) continue;
            if (visible)
                object.world().CallHook(*component, "OnBecameVisible",
                                        [component] { component->OnBecameVisible(); });
            else
                object.world().CallHook(*component, "OnBecameInvisible",
                                        [component] { component->OnBecameInvisible(); });
        }
    }
}

void GraphicsSystem::Render() {
    Canvas& canvas = GetCanvas();
    CollectCameras();
    PixelColor background{0, 0, 0, 255};
    // Only the front camera's colour is used, since a second clear would wipe out what the cameras
    // before it drew. Alpha is forced to 255 to keep the picture opaque.
    if (!liveCameras_.empty()) {
        background = ToPixelColor(liveCameras_.front()->backgroundColor);
        background.a = 255;
    }
    canvas.Clear(background);
    for (std::size_t i = 0; i < liveCameras_.size(); ++i)
        DrawCamera(canvas, *liveCameras_[i], views_[i], viewBounds_[i]);
    // The size is read again on each turn, so an overlay added while another one draws is still
    // drawn in this frame.
    for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->DrawOverlay(canvas);
}

void GraphicsSystem::DrawCamera(Canvas& canvas, const Camera& camera, const CameraView& view,
                                const Bounds& seen) {
    // Everything is worked out before the first draw call: drawing then reads one compact list
    // in order, instead of visiting objects whose memory the blits keep pushing out of the caches.
    prepared_.clear();
    drawKeys_.clear();
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        // Most of this loop's time is waiting for objects to come into the cache: ask ahead.
        if (i + kPrefetchDistance < renderers_.size()) Prefetch(renderers_[i + kPrefetchDistance]);
        if (i + kPrefetchDistance / 2 < renderers_.size())
            Prefetch(&renderers_[i + kPrefetchDistance / 2]->gameObject());
        Renderer* renderer = renderers_[i];
        if (!renderer->isActiveAndEnabled() || !camera.SeesLayer(renderer->gameObject().layer())) continue;
        Bounds box;
        // WorldBounds has to run before a command is drawn: LineRenderer keeps the points it works
        // out there and draws from them.
        if (!renderer->WorldBounds(box) || !box.Intersects(seen)) continue;
        DrawCommand command;
        if (!renderer->Prepare(canvas, view, command)) continue;
        // The key goes in before its command, so prepared_.size() is the index the command will
        // have.
        drawKeys_.push_back(
            {renderer->sortingOrder, WorldZ(renderer->transform()), renderer->sequence_, prepared_.size()});
        prepared_.push_back(command);
    }
    // Later entries cover earlier ones, so larger z, farther along the view, comes first. Order 0
    // at z 5 is drawn before order 0 at z 2, and order 1 comes after both whatever its z.
    std::sort(drawKeys_.begin(), drawKeys_.end(), [](const DrawKey& a, const DrawKey& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    ordered_.clear();
    for (const DrawKey& key : drawKeys_) ordered_.push_back(prepared_[key.command]);
    for (const DrawCommand& command : ordered_) {
        if (command.custom)
            command.custom->DrawCustom(canvas, view);
        else
            canvas.DrawTexture(*command.texture, command.draw);
    }
}

bool GraphicsSystem::ScreenshotDue(long frame) const {
    return std::any_of(screenshots_.begin(), screenshots_.end(),
                       [frame](const Screenshot& shot) { return shot.frame == frame; });
}

void GraphicsSystem::Draw() {
    // Without an engine context the frame is 0, which no screenshot matches because
    // RequestScreenshot refuses frames below 1.
    const long frame = EngineContext::HasCurrent() ? EngineContext::Current().time->frameCount() : 0;
    const bool shot = ScreenshotDue(frame);
    if (headless_ && !shot && !drawEveryFrame_) return;
    try {
        Render();
        // Read before Present, since SDL does not promise the back buffer's content after it.
        if (shot) SaveScreenshots(*canvas_, frame);
        if (!headless_) canvas_->Present();
        // Forgotten after a good frame, so the same error is logged again if it comes back.
        lastDrawError_.clear();
    } catch (const std::exception& error) {
        // Logged once while the same error repeats, so a broken overlay does not flood the log.
        if (lastDrawError_ != error.what()) Log::Error(std::string("drawing failed: ") + error.what());
        lastDrawError_ = error.what();
    }
}

// Reads the pixels once for all files of this frame. One file that fails does not stop the others,
// and every request of the frame is removed afterwards, written or not, so none is tried again.
void GraphicsSystem::SaveScreenshots(Canvas& canvas, long frame) {
    const Image picture = canvas.ReadPixels();
    for (const Screenshot& shot : screenshots_) {
        if (shot.frame != frame) continue;
        try {
            picture.SavePng(shot.file);
            Log::Info("screenshot of frame " + std::to_string(frame) + " written to " + shot.file);
        } catch (const std::exception& error) {
            RunFailures::Report("screenshot of frame " + std::to_string(frame) + ": " + error.what());
        }
    }
    screenshots_.erase(std::remove_if(screenshots_.begin(), screenshots_.end(),
                                      [frame](const Screenshot& shot) { return shot.frame == frame; }),
                       screenshots_.end());
}

}  // namespace ec
