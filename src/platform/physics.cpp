#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tessera {

namespace {

// Enabled colliders of every scene; queries keep to the running one.
std::vector<Collider2D*>& EnabledColliders() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

uint64_t g_nextCollider = 0;

std::function<bool()>& PointerBlocker() {
    static std::function<bool()> blocker;
    return blocker;
}

void Send(Collider2D& collider, void (Behaviour::*event)()) {
    GameObject& object = collider.gameObject();
    // A handler may add components or switch the object off; both end or shorten the walk safely.
    for (size_t i = 0; i < object.components().size(); ++i) {
        // Indexed afresh each turn, since an iterator might not survive a handler adding a
        // component.
        Behaviour& b = *object.components()[i];
        if (b.isActiveAndEnabled()) (b.*event)();
    }
}

struct PointerState {
    Ref<Collider2D> hovered;
    Ref<Collider2D> pressed;
};

// Handlers and game code may remove or disable a remembered collider between frames, so look it up
// through here before sending it anything.
Collider2D* Live(const Ref<Collider2D>& ref) {
    Collider2D* c = ref.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void DispatchPointer(Engine& engine, PointerState& state) {
    const Input& input = engine.input();
    // What lies under a still pointer with no press under way is only hover, and hover follows the
    // pointer: the raycast waits until it moves.
    if (!input.pointerMoved() && !input.pointerDown() && !input.pointerHeld() && !input.pointerUp()) return;
    // Stays null while the blocker holds the pointer: the hovered object then gets its exit, and a
    // release still sends OnPointerUp to the pressed object but no click.
    Collider2D* under = nullptr;
    const auto& blocker = PointerBlocker();
    if (!(blocker && blocker()))
        if (Camera* camera = engine.mainCamera())
            under = Physics2D::OverlapPoint(camera->ScreenToWorldPoint(Vec3(input.pointer())).xy());

    // An object switched off hears nothing more; it undoes its own hover look in OnDisable.
    Collider2D* hovered = Live(state.hovered);
    if (under != hovered) {
        state.hovered = under;
        if (hovered) Send(*hovered, &Behaviour::OnPointerExit);
        if (under) Send(*under, &Behaviour::OnPointerEnter);
    }
    if (input.pointerDown()) {
        // A press on empty space stores null, so dragging onto an object and releasing there sends
        // it neither up nor click.
        state.pressed = under;
        if (under) Send(*under, &Behaviour::OnPointerDown);
    }
    if (input.pointerUp()) {
        Collider2D* pressed = Live(state.pressed);
        state.pressed = nullptr;
        if (pressed) {
            Send(*pressed, &Behaviour::OnPointerUp);
            // A click needs press and release on the same collider. The second check is there
            // because OnPointerUp may have switched it off.
            if (pressed == under && pressed->isActiveAndEnabled()) Send(*pressed, &Behaviour::OnPointerClick);
        }
    }
}

}  // namespace

// An impulse changes velocity at once; a force waits for the next fixed step and is scaled by its
// dt. On mass 2, an impulse of 6 adds 3 to the speed, while a force of 6 over a step of 0.02 adds
// 0.06.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse)
        velocity += force / std::max(mass, 1e-4f);
    else
        pendingForce_ += force;
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody2D::EngineFixedStep(float dt) {
    Vec2 acceleration = Physics2D::gravity * gravityScale + pendingForce_ / std::max(mass, 1e-4f);
    // Forces act for one step, so a lasting push has to be added again before each.
    pendingForce_ = {};
    velocity += acceleration * dt;
    velocity = velocity / (1 + std::max(0.0f, drag) * dt);
    angularVelocity /= 1 + std::max(0.0f, angularDrag) * dt;
    Transform& t = transform();
    // Uses the velocity just updated, so this step's forces and drag already count.
    t.SetPosition(t.position() + Vec3(velocity * dt));
    if (angularVelocity != 0) t.SetRotation(t.rotation() + angularVelocity * dt);
}

Collider2D::Collider2D() : creationOrder_(g_nextCollider++) {}

void Collider2D::OnEnable() {
    EnabledColliders().push_back(this);
}

void Collider2D::OnDisable() {
    std::erase(EnabledColliders(), this);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 local;
    if (!transform().LocalPointOf(world, local)) return false;  // a flattened object covers nothing
    local -= offset;
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    // The shape stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    Vec2 centre = t.TransformPoint(Vec3(offset)).xy();
    return (world - centre).magnitude() <= r;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    Engine* engine = Engine::TryGet();
    if (!engine) return nullptr;
    const Scene* scene = &engine->scene();
    Collider2D* best = nullptr;
    float bestZ = 0;
    // Hit tests only read placements, and most colliders share their parents (the board's cells and
    // pieces): each parent is checked once.
    const TransformsHeldStill still;
    for (Collider2D* c : EnabledColliders()) {
        if (&c->gameObject().scene() != scene || !c->OverlapPoint(world)) continue;
        float z = c->transform().position().z;
        if (!best || z < bestZ || (z == bestZ && c->creationOrder() > best->creationOrder())) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

// An empty function removes the blocker.
void SetPointerBlocker(std::function<bool()> blocker) {
    PointerBlocker() = std::move(blocker);
}

void InstallPointerSystem(Engine& engine) {
    // The lambda shares ownership of this state, which keeps hover and press between frames. The
    // engine is captured by reference and must outlive the lambda.
    auto state = std::make_shared<PointerState>();
    engine.AddInputSystem([&engine, state] { DispatchPointer(engine, *state); });
}

}  // namespace tessera
