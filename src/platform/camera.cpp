#include "platform/camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tessera {

namespace {

// Cameras switched on, of every scene. A game has one, and code asks for it many times a frame.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Every camera that exists, of every scene: the few objects that can answer when no single camera
// is switched on, so the look for one need not ask every object of the scene for a camera.
std::vector<const Camera*>& AllCameras() {
    static std::vector<const Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() { std::erase(AllCameras(), this); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::main() {
    Scene& scene = Engine::Get().scene();
    // The one camera switched on is the answer, unless an earlier camera of its object shadows it
    // (an object answers for its first camera). With more than one, creation order decides.
    Camera* only = nullptr;
    int on = 0;
    for (Camera* camera : EnabledCameras())
        if (&camera->gameObject().scene() == &scene) only = camera, ++on;
    if (on == 1 && only->gameObject().GetComponent<Camera>() == only) return only;
    std::vector<const GameObject*> holders;
    for (const Camera* camera : AllCameras())
        if (camera->attached() && &camera->gameObject().scene() == &scene) holders.push_back(&camera->gameObject());
    if (holders.empty()) return nullptr;
    const auto holdsOne = [&holders](const GameObject* o) {
        return std::find(holders.begin(), holders.end(), o) != holders.end();
    };
    Camera* first = nullptr;
    for (GameObject* o : scene.objects()) {
        if (!o || !holdsOne(o) || !o->activeInHierarchy()) continue;
        Camera* c = o->GetComponent<Camera>();
        if (!c || !c->enabled()) continue;
        if (o->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::PixelsPerUnit() const {
    // With a size of 5 the view is 10 units high, so a 1000-pixel screen gives 100 pixels per
    // unit.
    return float(Engine::Get().screenHeight()) / (2.0f * orthographicSize);
}

float Camera::HalfWidth() const {
    const Engine& e = Engine::Get();
    return orthographicSize * float(e.screenWidth()) / float(e.screenHeight());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Engine& e = Engine::Get();
    float ppu = PixelsPerUnit();
    Vec3 cam = transform().position();
    return {cam.x + (screen.x - float(e.screenWidth()) / 2) / ppu, cam.y + (screen.y - float(e.screenHeight()) / 2) / ppu,
            cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Engine& e = Engine::Get();
    float ppu = PixelsPerUnit();
    Vec3 cam = transform().position();
    return {(world.x - cam.x) * ppu + float(e.screenWidth()) / 2, (world.y - cam.y) * ppu + float(e.screenHeight()) / 2,
            world.z - cam.z};
}

}  // namespace tessera
