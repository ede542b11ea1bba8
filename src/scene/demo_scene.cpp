/*
 * Builds a small demo scene out of engine parts: a camera, a ring object whose children are the
 * piece sprites, and a canvas with a title, a clock and a button. Registration only hands over the
 * builder function. Once the scene is running, behaviours on the objects drive it: coroutines
 * started in Start turn the ring and pulse one piece, while the clock rewrites its text in Update.
 * The button and the ring share one value, the ring's direction, which a click negates.
 */
#include "scene/demo_scene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/widget.h"

namespace tessera {

namespace {

constexpr float kRingRadius = 2.2f;  // world units
constexpr float kTurnSpeed = 24;     // degrees a second

// The six plain pieces when the art has them; made-up tiles otherwise, so the scene always shows.
std::vector<const Sprite*> Pieces() {
    SpriteLibrary& sprites = Engine::Get().sprites();
    std::vector<const Sprite*> pieces;
    for (int colour = 0; colour < 6; ++colour) {
        std::string name = "item_" + std::to_string(colour);
        auto it = sprites.all().find(name);
        // The vector holds pointers to the library's own sprites, not copies, so the library has
        // to keep them for as long as the renderers use them.
        pieces.push_back(it != sprites.all().end() ? &it->second : &sprites.Add("demo_" + name, {80, 80}));
    }
    return pieces;
}

/// Turns the ring of pieces and keeps each piece upright, one frame at a time.
class RingMotion : public Behaviour {
public:
    float direction = 1;  ///< 1 counter-clockwise, -1 clockwise
    void Start() override { StartCoroutine(Turn()); }

private:
    Routine Turn() {
        for (;;) {
            transform().localRotation += direction * kTurnSpeed * Time::deltaTime();
            // A child inherits the ring's rotation, so giving it the opposite angle cancels the
            // turn: with the ring at 24 degrees the piece gets -24 and stands at 0. This has to
            // follow the ring's own step, or the pieces would lean by one frame's turn.
            for (GameObject* piece : gameObject().children())
                piece->transform().localRotation = -transform().localRotation;
            co_await NextFrame();
        }
    }
};

/// Swells and settles, in steps of a fixed length.
class Pulse : public Behaviour {
public:
    void Start() override { StartCoroutine(Beat()); }

private:
    Routine Beat() {
        for (;;) {
            // Four steps of 0.08 s and the 0.6 s rest make a beat of about 0.92 s. The last step
            // is 1.0, so the piece rests at its normal size.
            for (float scale : {1.15f, 1.3f, 1.15f, 1.0f}) {
                transform().localScale = {scale, scale, 1};
                co_await WaitForSeconds(0.08f);
            }
            co_await WaitForSeconds(0.6f);
        }
    }
};

/// Shows the seconds played, a text that changes every frame.
class Clock : public Behaviour {
public:
    void Update() override {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s", Time::time());
        if (auto* text = gameObject().GetComponent<Text>()) text->text = seconds;
    }
};

GameObject& AddText(GameObject* parent, const char* name, std::string words, float size, Vec2 anchor, Vec2 box) {
    GameObject* o = GameObject::Create(name, parent);
    auto& layout = RectTransform::Of(*o);
    layout.SetAnchor(anchor);
    layout.size = box;
    auto& text = o->AddComponent<Text>();
    text.text = std::move(words);
    text.fontSize = size;
    text.outlineColor = Color::Bytes(20, 24, 60);
    text.outlineWidth = 3;
    return *o;
}

void BuildDemoScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    Camera& camera = cameraObject->AddComponent<Camera>();
    // 100 sprite pixels to a unit, 1280 pixels high: the art shows at its own size.
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = Color::Bytes(46, 52, 92);

    GameObject* ring = GameObject::Create("Ring");
    ring->AddComponent<RingMotion>();
    std::vector<const Sprite*> pieces = Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Spaces the pieces evenly, starting on the positive x axis. With six pieces, number 1
        // sits at 60 degrees, about (1.1, 1.9) from the ring's centre.
        float angle = float(i) * 360.0f / float(pieces.size()) * kDegToRad;
        GameObject* piece = GameObject::Create("Piece" + std::to_string(i), ring);
        piece->transform().localPosition = {kRingRadius * std::cos(angle), kRingRadius * std::sin(angle), 0};
        piece->AddComponent<SpriteRenderer>().sprite = pieces[i];
        if (i == 0) piece->AddComponent<Pulse>();
    }

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    AddText(canvas, "Title", "Engine demo", 64, {0.5f, 0.88f}, {700, 90});
    AddText(canvas, "Clock", "", 40, {0.5f, 0.5f}, {300, 60}).AddComponent<Clock>();
    GameObject* reverse = GameObject::Create("Reverse", canvas);
    auto& layout = RectTransform::Of(*reverse);
    layout.SetAnchor({0.5f, 0.14f});
    layout.size = {300, 100};
    reverse->AddComponent<Image>().SetSprite("button_blue");
    // The click handler holds a Ref rather than a bare pointer and tests it on each click, so a
    // click after the ring is gone does nothing. The turning routine reads direction every frame,
    // so a flip shows at its next step.
    Ref<RingMotion> motion = ring->GetComponent<RingMotion>();
    reverse->AddComponent<Button>().onClick.push_back([motion] {
        if (RingMotion* m = motion.get()) m->direction = -m->direction;
    });
    AddText(reverse, "Text", "Reverse", 44, {0.5f, 0.55f}, {300, 100});
}

}  // namespace

void RegisterDemoScene(Scene& scene) { scene.RegisterScene("demo", BuildDemoScene); }

}  // namespace tessera
