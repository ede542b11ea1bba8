#pragma once
// The orthographic camera: what part of the world the screen shows.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

/// Decides what part of the world the screen shows, and maps the pointer into the world.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;  ///< half the visible height, world units
    /// What the screen shows where nothing is drawn.
    Color backgroundColor = Color::Bytes(40, 44, 80);

    /// The active camera on an object tagged "MainCamera", else the first active camera.
    static Camera* main();

    /// Screen pixels (origin bottom-left) to world; the z of the result is `screen.z` in front of
    /// the camera, as the rules expect for "the pointer position in world space".
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World to screen pixels (origin bottom-left), for placing widgets over world objects.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels per world unit at the current screen height.
    float PixelsPerUnit() const;
    /// Half the visible width, world units.
    float HalfWidth() const;

    /// Joins the cameras the scene can choose its main one from.
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tessera
