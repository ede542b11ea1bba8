#include "scene/title_scene.h"

#include <cmath>
#include <string>

#include "kit/store_keys.h"
#include "platform/audio.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/widget.h"
#include "ui/cover_screen.h"
#include "ui/gui_events.h"
#include "kit/sound_base.h"

namespace tessera {

namespace {

// One reference pixel is one sprite pixel at this camera size, so world art and overlay art match.
constexpr float kCameraSize = 6.4f;
constexpr float kPieceScale = 1.15f;
// Pieces stand this far apart, world units: a little more than one is wide, so none overlaps
// another even as it breathes or turns in a hop.
constexpr float kPieceSpacing = 1.12f;
// From the middle to the outer edge of the outermost piece, world units.
constexpr float kParadeHalfWidth = 2.5f * kPieceSpacing + 0.6f;

/// The six pieces on the title: they breathe on a slow wave, and every so often one hops.
struct PieceParade : Behaviour {
    std::vector<GameObject*> pieces;  // children of this object, alive as long as it is
    std::vector<Vec3> rest;

    void Start() override {
        for (GameObject* p : gameObject().children()) {
            pieces.push_back(p);
            rest.push_back(p->transform().localPosition);
        }
        StartCoroutine(Hops());
    }
    void Update() override {
        // The smile of pieces narrows with the screen, so a tall phone still shows every piece whole.
        if (const Camera* camera = Engine::Get().mainCamera()) {
            const float fit = std::min(1.0f, camera->HalfWidth() / kParadeHalfWidth);
            transform().localScale = {fit, fit, 1};
        }
        float t = Time::time();
        for (size_t i = 0; i < pieces.size(); ++i) {
            float wave = std::sin(t * 2.2f + float(i) * 0.9f);
            pieces[i]->transform().localPosition.y = rest[i].y + 0.08f * wave;
            float breathe = 0.03f * std::sin(t * 3.1f + float(i));
            pieces[i]->transform().localScale = {kPieceScale * (1 + breathe), kPieceScale * (1 - breathe), 1};
        }
    }
    Routine Hops() {
        for (;;) {
            co_await WaitForSeconds(1.2f);
            int which = Engine::Get().random().RangeInclusive(0, int(pieces.size()) - 1);
            Transform& t = pieces[size_t(which)]->transform();
            for (float a = 0; a < 360; a += 24) {
                t.localRotation = a;
                co_await NextFrame();
            }
            t.localRotation = 0;
        }
    }
};

/// The Play button breathes so a new player knows where to press.
struct Pulse : Behaviour {
    void Update() override {
        float s = 1 + 0.04f * std::sin(Time::time() * 4.0f);
        transform().localScale = {s, s, 1};
    }
};

GameObject& MakeText(GameObject* parent, const char* name, const std::string& words, float size, Vec2 anchor,
                     Vec2 box, Color color, Color outline, float outlineWidth) {
    GameObject* o = GameObject::Create(name, parent);
    auto& layout = RectTransform::Of(*o);
    layout.SetAnchor(anchor);
    layout.size = box;
    auto& text = o->AddComponent<Text>();
    text.text = words;
    text.fontSize = size;
    text.color = color;
    text.outlineColor = outline;
    text.outlineWidth = outlineWidth;
    return *o;
}

/// The title's own sound bank, so that its Play button clicks. It plays at the player's sound
/// switch, which is on until the first start of the game has stored one, and it goes with the
/// title: the game scene makes the bank that the profile and the settings then turn up and down.
void BuildTitleSounds() {
    GameObject* bank = GameObject::Create("SoundBase");
    const KeyValueStore& store = Engine::Get().store();
    const bool switchStored = store.GetInt(StoreKeys::Lauched) != 0;
    const bool soundOn = !switchStored || store.GetInt(StoreKeys::Sound) > 0;
    bank->AddComponent<AudioSource>().SetVolume(soundOn ? 1.0f : 0.0f);
    bank->AddComponent<SoundBase>();
}

void BuildTitle(const std::function<void()>& onPlay) {
    BuildTitleSounds();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    auto& camera = cameraObject->AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = Color::Bytes(255, 214, 236);

    GameObject* background = GameObject::Create("Background");
    background->transform().localPosition = {0, 0, 5};
    AddSprite(*background, "background_1", -100);
    background->AddComponent<CoverScreen>();

    GameObject* parade = GameObject::Create("Pieces");
    parade->transform().localPosition = {0, 0.9f, 0};
    for (int i = 0; i < 6; ++i) {
        GameObject* piece = GameObject::Create("item_" + std::to_string(i), parade);
        // A gentle smile of pieces under the title, evenly spaced.
        const float along = float(i) - 2.5f;
        piece->transform().localPosition = {along * kPieceSpacing, 0.06f * along * along - 0.4f, 0};
        auto& r = piece->AddComponent<SpriteRenderer>();
        r.SetSprite("item_" + std::to_string(i));
        r.sortingOrder = 10;
    }
    parade->AddComponent<PieceParade>();

    GameObject* canvasObject = GameObject::Create("CanvasGlobal");
    canvasObject->AddComponent<Canvas>().scaleMode = Canvas::ScaleMode::Expand;
    const Color gold = Color::Bytes(255, 221, 87), plum = Color::Bytes(120, 30, 92);
    // The crest, with the name on its plaque in the display face.
    GameObject* logo = GameObject::Create("Logo", canvasObject);
    auto& logoLayout = RectTransform::Of(*logo);
    logoLayout.SetAnchor({0.5f, 0.82f});
    logoLayout.size = {640, 330};
    auto& crest = logo->AddComponent<Image>();
    crest.SetSprite("title_logo");
    crest.preserveAspect = true;
    GameObject& name = MakeText(logo, "Title", "Tessera", 132, {0.5f, 0.5f}, {540, 140}, gold, plum, 7);
    name.transform().localPosition = {0, -56, 0};
    name.GetComponent<Text>()->face = FontFace::Display;
    MakeText(canvasObject, "Subtitle", "Match three. Light up the map.", 36, {0.5f, 0.66f}, {680, 60},
             Color::White(), plum, 3)
        .GetComponent<Text>()
        ->face = FontFace::Display;

    GameObject* play = GameObject::Create("Play", canvasObject);
    auto& playLayout = RectTransform::Of(*play);
    playLayout.SetAnchor({0.5f, 0.2f});
    playLayout.size = {300, 100};
    play->AddComponent<Image>().SetSprite("button_green");
    auto& events = play->AddComponent<GUIEvents>();
    events.loadGame = onPlay;
    play->AddComponent<Button>().onClick.push_back([&events] { events.Play(); });
    play->AddComponent<Pulse>();
    MakeText(play, "Text", "Play", 60, {0.5f, 0.53f}, {300, 100}, Color::White(), Color::Bytes(24, 110, 40), 4)
        .GetComponent<Text>()
        ->face = FontFace::Display;
    // Shown from the press until the game scene replaces this one.
    MakeText(play, "Loading", "Loading...", 34, {0.5f, -0.5f}, {300, 60}, Color::White(), plum, 3).SetActive(false);
}

}  // namespace

void RegisterTitleScene(Scene& scene, std::function<void()> onPlay) {
    scene.RegisterScene("title", [onPlay = std::move(onPlay)] { BuildTitle(onPlay); });
}

}  // namespace tessera
