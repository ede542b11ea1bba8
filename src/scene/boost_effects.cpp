#include "scene/boost_effects.h"

#include <memory>
#include <string>

#include "level/boost_animation.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

using P = AnimatedProperty;
constexpr Ease kSnap = Ease::Linear;
// Above pieces (2) and obstacles (3); the boost code lifts the effect to 4 when it fires.
constexpr int kEffectOrder = 4;
// The effects' pictures are children, so the clips can move them while the effect object stays on
// the cell it was used on.
constexpr const char* kPicture = "Sprite";

AnimationClip& Scale(AnimationClip& clip, const std::string& path, const std::vector<Keyframe>& keys) {
    return clip.SetCurve(path, P::LocalScaleX, keys).SetCurve(path, P::LocalScaleY, keys);
}

// The bomb drops onto the piece, its fuse makes it throb, and it bursts.
ClipPtr BombClip() {
    auto c = std::make_shared<AnimationClip>("bomb");
    c->SetCurve(kPicture, P::LocalPositionY, {{0, 0.9f}, {0.2f, 0, kSnap}, {0.26f, 0.08f}, {0.32f, 0}});
    Scale(*c, kPicture, {{0, 0.6f}, {0.2f, 0.9f, kSnap}, {0.3f, 0.8f}, {0.38f, 0.95f}, {0.45f, 1.35f}, {0.55f, 0.2f}});
    c->SetCurve(kPicture, P::ColorA, {{0, 0, kSnap}, {0.08f, 1}, {0.45f, 1}, {0.55f, 0}});
    c->AddEvent(0.45f, "ShowEffect").AddEvent(0.55f, "OnFinished");
    return c;
}

// The wand swings over the piece and flicks its splash of colours across the block.
ClipPtr RecolorClip() {
    auto c = std::make_shared<AnimationClip>("random_color_item");
    c->SetCurve(kPicture, P::LocalRotation, {{0, 40}, {0.25f, -15}, {0.35f, 10}, {0.5f, 0}});
    Scale(*c, kPicture, {{0, 0, kSnap}, {0.15f, 1.15f}, {0.25f, 1}, {0.35f, 1.3f}, {0.5f, 0.4f}});
    c->SetCurve(kPicture, P::ColorA, {{0, 1}, {0.35f, 1}, {0.5f, 0}});
    c->AddEvent(0.3f, "ShowEffect").AddEvent(0.5f, "OnFinished");
    return c;
}

// A soft ring that widens over the recoloured block and fades.
ClipPtr CircleClip() {
    auto c = std::make_shared<AnimationClip>("CircleExpl");
    Scale(*c, kPicture, {{0, 1, kSnap}, {0.4f, 11}});
    c->SetCurve(kPicture, P::ColorA, {{0, 0.9f}, {0.4f, 0}});
    return c;
}

void RegisterEffect(Scene& scene, const char* name, const char* sprite, ClipPtr clip, BoostType finishes) {
    scene.RegisterTemplate(name, [=](GameObject& root) {
        GameObject* picture = GameObject::Create(kPicture, &root);
        AddSprite(*picture, sprite, kEffectOrder);
        auto& animation = root.AddComponent<Animation>();
        animation.AddClip(clip, clip->name());
        animation.defaultClip = clip->name();
        if (finishes != BoostType::None) root.AddComponent<BoostAnimation>().type = finishes;
    });
}

}  // namespace

void RegisterBoostEffects(Scene& scene) {
    RegisterEffect(scene, "Prefabs/Effects/bomb", "effect_bomb", BombClip(), BoostType::Bomb);
    RegisterEffect(scene, "Prefabs/Effects/random_color_item", "effect_recolor", RecolorClip(),
                   BoostType::Random_color);
    RegisterEffect(scene, "Prefabs/Effects/CircleExpl", "particle_circle", CircleClip(), BoostType::None);
}

}  // namespace tessera
