#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/CameraView.h"
#include "engine/render/PixelTypes.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/values/Color.h"
#include "engine/scene/values/Vector3.h"

namespace ec {

class GraphicsSystem;

// An orthographic camera looking along +z at its object's x, y (turned with the object's rotation;
// scale is ignored). It shows 2 x orthographicSize world units from bottom to top and as many
// across as the output's aspect gives. Cameras draw in order of depth (lowest first); the first
// one clears the picture with its background colour. There is no near or far plane: z only
// orders drawing.
//
// Screen points (WorldToScreenPoint, ScreenToWorldPoint) are output pixels with the origin at the
// BOTTOM LEFT and y up; z is the distance along the view from the camera. Window pixels (pointer
// events, input scripts) have the origin at the top left: convert with WindowToScreenPoint.
// Registers with GraphicsSystem::Current() when it wakes; without a system it assumes the default
// 1280 x 720 output.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    static constexpr float DefaultOrthographicSize = 5;

    // Fields, in registration order.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Half the view height in world units.
    float orthographicSize = DefaultOrthographicSize;
    float depth = 0;       // drawing order among cameras, lowest first
    int cullingMask = -1;  // bit n set: objects of layer n are drawn and count as seen; -1 = all

    ~Camera() override;
    void Awake() override;
    void OnDestroy() override;

    // The first camera (in wake order) that is enabled on an active object tagged "MainCamera";
    // null when there is none or no GraphicsSystem runs.
    static Camera* main();

    // Output size in pixels and its width / height.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Window pixels (top left, y down) to screen pixels (bottom left, y up), z = 0.
    Vector3 WindowToScreenPoint(PixelPoint window) const;

    // The world box the camera shows now.
    Bounds viewBounds() const { return View().worldBounds(); }
    bool SeesLayer(int layer) const { return (static_cast<std::uint32_t>(cullingMask) >> layer) & 1u; }
    // The mapping for the current output size and transform.
    CameraView View() const;

    // Enters Camera in the component type table with its content fields.
    static void RegisterType();

private:
    friend class GraphicsSystem;

    GraphicsSystem* system_ = nullptr;
    std::uint64_t sequence_ = 0;   // wake order, for ties in depth
    std::size_t systemIndex_ = 0;  // place in the system's list, for removal in constant time
};

}  // namespace ec
