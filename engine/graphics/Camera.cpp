/*
 * Connects a camera component to the graphics system and converts points between world, screen,
 * viewport and window coordinates. Conversions build a fresh CameraView from the transform,
 * orthographicSize and output size, so they follow changes at once. Window y grows downwards and
 * screen y upwards, which is why the height is subtracted on the way in and out.
 */
#include "engine/graphics/Camera.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {
namespace {

// The camera's own system comes first, then the current one. Null means neither exists, and the
// pixel sizes then fall back to the defaults.
const GraphicsSystem* SystemOf(const GraphicsSystem* registered) {
    if (registered) return registered;
    return GraphicsSystem::HasCurrent() ? &GraphicsSystem::Current() : nullptr;
}

}  // namespace

Camera::~Camera() {
    if (system_) system_->Remove(*this);
}

void Camera::Awake() {
    if (GraphicsSystem::HasCurrent()) GraphicsSystem::Current().Add(*this);
}

void Camera::OnDestroy() {
    if (system_) system_->Remove(*this);
}

Camera* Camera::main() {
    return GraphicsSystem::HasCurrent() ? GraphicsSystem::Current().mainCamera() : nullptr;
}

int Camera::pixelWidth() const {
    const GraphicsSystem* system = SystemOf(system_);
    return system ? system->outputWidth() : GraphicsSystem::DefaultWidth;
}

int Camera::pixelHeight() const {
    const GraphicsSystem* system = SystemOf(system_);
    return system ? system->outputHeight() : GraphicsSystem::DefaultHeight;
}

float Camera::aspect() const {
    const CameraView view = View();
    // Both sides become float before dividing: 800 by 600 gives 1.33, where integers would give 1.
    return static_cast<float>(view.width()) / static_cast<float>(view.height());
}

CameraView Camera::View() const {
    const Transform& t = transform();
    return CameraView(t.position().xy(), t.rotation(), orthographicSize, pixelWidth(), pixelHeight());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const CameraView view = View();
    const PixelPoint window = view.ToWindow(world.xy());
    // In a view 600 high, window y 100 becomes screen y 500. The z result is the offset from the
    // camera: a point at z 0 seen from z -10 gives 10.
    return {window.x, static_cast<float>(view.height()) - window.y, world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const CameraView view = View();
    const Vector2 world = view.FromWindow({screen.x, static_cast<float>(view.height()) - screen.y});
    // Adds back the offset that WorldToScreenPoint took off, so a screen z of 0 lands on the
    // camera's own z.
    return {world.x, world.y, transform().position().z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const CameraView view = View();
    const PixelPoint window = view.ToWindow(world.xy());
    const auto width = static_cast<float>(view.width());
    const auto height = static_cast<float>(view.height());
    // Dividing by the view's size puts the lower left corner at (0, 0) and the upper right at (1,
    // 1); z stays in world units.
    return {window.x / width, (height - window.y) / height, world.z - transform().position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const CameraView view = View();
    // Scales the fractions to pixels and leaves the flip of y and the z offset to
    // ScreenToWorldPoint.
    return ScreenToWorldPoint({viewport.x * static_cast<float>(view.width()),
                               viewport.y * static_cast<float>(view.height()), viewport.z});
}

Vector3 Camera::WindowToScreenPoint(PixelPoint window) const {
    return {window.x, static_cast<float>(View().height()) - window.y, 0};
}

void Camera::RegisterType() {
    // The registered names are separate strings, so renaming a member does not change the name its
    // field is registered under.
    RegisterComponent<Camera>("Camera")
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace ec
