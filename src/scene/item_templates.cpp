#include "scene/item_templates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "level/level_manager.h"
#include "items/item.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scene/clips.h"
#include "ui/particle_sorting.h"

namespace tessera {

namespace {

// Sets the number of entries in each sprite list and of bursts, and so the "item_" and "burst_"
// pictures needed, numbered 0 to 5.
constexpr int kColours = 6;
// Pieces draw over cells and outlines (0, 1) and under obstacles (3); effects over both.
constexpr int kPieceOrder = 2;
// Above pieces (2) and obstacles (3); the popups' canvas at 10 lies above both.
constexpr int kEffectOrder = 5;
constexpr int kPopupOrder = 10;
// Piece art is 80 px on a 0.82-unit cell; new pieces carry a scale of 0.6, so they are drawn at a
// size that fills the cell once scaled.
constexpr float kPieceDrawSize = 1.3f;

// A short-lived effect: grows, drifts and fades over its life.
class EffectMotion : public Behaviour {
public:
    // Has to be above zero, since the age is divided by it.
    float life = 0.5f;
    float growTo = 1.6f;
    Vec3 drift;

    void Update() override {
        age_ += Engine::Get().time().deltaTime;
        // The share of the life that has passed, held at 1 afterwards. With a life of 0.4, an age
        // of 0.1 gives 0.25; growing to 1.4 then means a scale factor of 1.1 and an alpha of 0.75.
        const float u = Clamp01(age_ / life);
        // The starting scale is read at the first update and not on creation, so a scale set after
        // the component was added still counts.
        if (!started_) {
            startScale_ = transform().localScale;
            started_ = true;
        }
        // Computed from the starting scale each time, because multiplying the current scale would
        // make the growth pile up from frame to frame.
        transform().localScale = startScale_ * Lerp(1.0f, growTo, u);
        // Drift is a speed per second: 120 over a life of 0.3 seconds moves the popup by about 36.
        transform().localPosition += drift * Engine::Get().time().deltaTime;
        // Searches the children too, since the popup's text sits on a child of the object that
        // moves.
        if (auto* graphic = gameObject().GetComponentInChildren<Graphic>()) graphic->color.a = 1 - u;
    }

private:
    float age_ = 0;
    bool started_ = false;
    Vec3 startScale_;
};

// A praise word's clip ends by calling OnFinished: the word hides itself until the next long chain.
class PraiseWord : public Behaviour {
public:
    void Awake() override {
        // The name has to be the one the clip calls at its end.
        Expose("OnFinished", [this] { gameObject().SetActive(false); });
    }
};

/// The pictures of every piece kind and colour. A board makes dozens of pieces at a time, so they
/// are looked up by name once for the sprite library they come from, not once for each piece.
struct PieceSprites {
    const SpriteLibrary* library = nullptr;
    size_t librarySize = 0;  ///< a sprite added since may answer a name that had none
    std::vector<const Sprite*> plain, packages, bombs, ingredients;
    std::vector<StripedItem> striped;

    const PieceSprites& For(const SpriteLibrary& from) {
        if (library == &from && librarySize == from.all().size()) return *this;
        *this = {};
        library = &from;
        librarySize = from.all().size();
        for (int c = 0; c < kColours; ++c) {
            const std::string base = "item_" + std::to_string(c);
            plain.push_back(from.Get(base));
            striped.push_back({from.Get(base + "_striped_h"), from.Get(base + "_striped_v")});
            packages.push_back(from.Get(base + "_package"));
        }
        bombs = {from.Get("bomb")};
        ingredients = {from.Get("ingredient_1"), from.Get("ingredient_2")};
        return *this;
    }

    void FillIn(Item& item) const {
        item.items = plain;
        item.stripedItems = striped;
        item.packageItems = packages;
        item.bombItems = bombs;
        item.ingredientItems = ingredients;
    }
};

void RegisterEffect(Scene& scene, const char* name, const char* sprite, float life, float growTo, Vec3 scale) {
    // The builder copies the two pointers, not the text behind them, so name and sprite must
    // outlive the registration. String literals do.
    scene.RegisterTemplate(name, [=](GameObject& root) {
        AddSprite(root, sprite, kEffectOrder);
        root.transform().localScale = scale;
        auto& motion = root.AddComponent<EffectMotion>();
        motion.life = life;
        motion.growTo = growTo;
    });
}

}  // namespace

void RegisterItemTemplates(Scene& scene) {
    scene.RegisterTemplate("Item", [table = std::make_shared<PieceSprites>()](GameObject& root) {
        const PieceSprites& sprites = table->For(Engine::Get().sprites());
        root.tag = "Item";
        // The picture is a child: the clips squash it while the game moves and scales the piece.
        GameObject* picture = GameObject::Create("Sprite", &root);
        auto& renderer = picture->AddComponent<SpriteRenderer>();
        renderer.sprite = sprites.plain.front();
        renderer.sortingOrder = kPieceOrder;
        renderer.size = {kPieceDrawSize, kPieceDrawSize};
        root.AddComponent<BoxCollider2D>().size = {kPieceDrawSize, kPieceDrawSize};
        auto& animator = root.AddComponent<Animator>(clips::Controller("Item"));
        Item& piece = root.AddComponent<Item>();
        piece.sprRenderer = &renderer;
        piece.anim = &animator;
        sprites.FillIn(piece);
    });
    scene.RegisterTemplate("Prefabs/Effects/ItemExpl", [](GameObject& root) {
        for (int c = 0; c < kColours; ++c) {
            GameObject* burst = GameObject::Create(clips::BurstChild(c), &root);
            AddSprite(*burst, ("burst_" + std::to_string(c)).c_str(), kEffectOrder);
            burst->SetActive(false);
        }
        root.AddComponent<Animator>(clips::Controller("Prefabs/Effects/ItemExpl"));
        root.AddComponent<ItemAnimEvents>();
    });
    scene.RegisterTemplate("Prefabs/Effects/Firework", [](GameObject& root) {
        auto& sparks = root.AddComponent<ParticleSystem>();
        sparks.SetSprite("particle_firework");
        sparks.burstCount = 24;
        sparks.startSpeed = {2.5f, 4.5f};
        sparks.startLifetime = {0.4f, 0.7f};
        sparks.startSize = {0.12f, 0.22f};
        sparks.drag = 2.5f;
        sparks.gravityModifier = 0.3f;
        sparks.duration = 0.1f;
        // The sparks fly over the pieces, among the other burst effects.
        root.AddComponent<ParticleSorting>().sortingOrder = kEffectOrder;
    });
    RegisterEffect(scene, "Prefabs/Effects/Replace", "replace_flash", 0.4f, 1.4f, {0.7f, 0.7f, 1});
    // The beam is drawn as wide as the widest board; a column beam is the same one turned.
    RegisterEffect(scene, "StripesEffect", "stripe_beam", 0.35f, 1.1f, {2.0f, 1, 1});
    scene.RegisterTemplate("Prefabs/5sec", [](GameObject& root) {
        AddSprite(root, "time_bonus", kPieceOrder + 1);
        auto& flight = root.AddComponent<Animation>();
        flight.playAutomatically = false;
        flight.AddClip(clips::Clip("5secfly"), "5secfly");
    });
    scene.RegisterTemplate("PopupScore", [](GameObject& root) {
        RectTransform::Of(root).size = {160, 70};
        GameObject* label = GameObject::Create("Text", &root);
        RectTransform::Of(*label).FillParent();
        auto& text = label->AddComponent<Text>();
        text.fontSize = 44;
        text.outlineWidth = 3;
        auto& motion = root.AddComponent<EffectMotion>();
        motion.life = 0.3f;
        motion.growTo = 1.2f;
        motion.drift = {0, 120, 0};  // reference pixels of the world canvas
    });
}

void ApplyItemLayout(LevelManager& level, GameObject* overlay) {
    level.itemPrefab = "Item";
    level.stripesEffect = "StripesEffect";
    level.popupScore = "PopupScore";
    level.showPopupScores = true;
    // Text and outline per piece colour, matching the piece art.
    level.scoresColors = {Color::Bytes(255, 110, 120), Color::Bytes(255, 196, 70), Color::Bytes(120, 220, 110),
                          Color::Bytes(100, 170, 255), Color::Bytes(200, 130, 255), Color::Bytes(255, 150, 60)};
    level.scoresColorsOutline = {Color::Bytes(120, 20, 40),  Color::Bytes(130, 80, 0),   Color::Bytes(20, 90, 30),
                                 Color::Bytes(20, 50, 130),  Color::Bytes(80, 30, 130),  Color::Bytes(130, 60, 0)};

    if (!GameObject::Find("CanvasScore")) {
        GameObject* canvasScore = GameObject::Create("CanvasScore");
        auto& canvas = canvasScore->AddComponent<Canvas>();
        canvas.renderMode = Canvas::RenderMode::WorldSpace;
        canvas.sortingOrder = kPopupOrder;
        canvas.raycastEnabled = false;
        canvasScore->transform().localScale = {1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1};
    }

    level.gratzWords.clear();
    if (!overlay) return;
    int index = 0;
    for (const char* word : {"Sweet!", "Great!", "Excellent!", "Amazing!"}) {
        GameObject* praise = GameObject::Create("gratzWord" + std::to_string(++index), overlay);
        RectTransform::Of(*praise).size = {400, 160};
        praise->AddComponent<Image>().sprite = Engine::Get().sprites().Get("praise_burst");
        GameObject* label = GameObject::Create("Text", praise);
        RectTransform::Of(*label).FillParent();
        auto& text = label->AddComponent<Text>();
        text.text = word;
        text.fontSize = 64;
        text.outlineWidth = 4;
        text.outlineColor = Color::Bytes(120, 40, 0);
        praise->AddComponent<PraiseWord>();
        clips::AnimateWindow(*praise);
        praise->SetActive(false);
        level.gratzWords.emplace_back(praise);
    }
}

}  // namespace tessera
