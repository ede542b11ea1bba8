#include "scene/clips.h"

#include <map>
#include <memory>

#include "platform/game_object.h"
#include "platform/log.h"

namespace tessera::clips {

namespace {

using P = AnimatedProperty;
constexpr Ease kSnap = Ease::Linear;  // leaves a key at full speed: the launch of a pop
constexpr int kPieceColours = 6;
constexpr int kNoBurst = 10;
// Reference pixels a banner travels from off screen; wider than any phone's overlay.
constexpr float kOffScreen = 900;

struct Catalogue {
    std::map<std::string, ClipPtr, std::less<>> clips;
    std::map<std::string, ControllerPtr, std::less<>> controllers;
    std::vector<std::string> clipNames, controllerNames;
};

std::shared_ptr<AnimationClip> Make(std::string name, bool loop = false) {
    return std::make_shared<AnimationClip>(std::move(name), loop);
}

/// The same keys on x and y scale: a uniform pop.
AnimationClip& Scale(AnimationClip& clip, const std::string& path, const std::vector<Keyframe>& keys) {
    return clip.SetCurve(path, P::LocalScaleX, keys).SetCurve(path, P::LocalScaleY, keys);
}

// --- The piece ------------------------------------------------------------------------------------

// The piece's picture, a child of the piece: the piece object's own transform belongs to the game
// (falls, swaps, the idle breathing, and the scale it reads when it first wakes, a frame after it
// was made, while its appear clip is already running).
constexpr const char* kPicture = "Sprite";

ClipPtr PieceAppear() {
    auto c = Make("appear");
    // Stretches up out of nothing, overshoots, settles: y leads x by a few frames.
    c->SetCurve(kPicture, P::LocalScaleY, {{0, 0, kSnap}, {0.15f, 1.2f}, {0.23f, 0.92f}, {0.3f, 1}})
        .SetCurve(kPicture, P::LocalScaleX, {{0, 0, kSnap}, {0.17f, 1.1f}, {0.25f, 0.97f}, {0.3f, 1}})
        .SetCurve(kPicture, P::ColorA, {{0, 0, kSnap}, {0.1f, 1}})
        .AddEvent(0.3f, "SetAppeared");
    return c;
}

ClipPtr PieceDestroy() {
    auto c = Make("destroy");
    c->SetCurve(kPicture, P::LocalScaleY, {{0, 1, kSnap}, {0.07f, 1.25f}, {0.3f, 0}})
        .SetCurve(kPicture, P::LocalScaleX, {{0, 1, kSnap}, {0.09f, 1.18f}, {0.3f, 0}})
        .SetCurve(kPicture, P::LocalRotation, {{0, 0}, {0.3f, -25}})
        .SetCurve(kPicture, P::ColorA, {{0, 1}, {0.15f, 1}, {0.3f, 0}})
        .AddEvent(0.3f, "SetAnimationDestroyingFinished");
    return c;
}

ClipPtr PieceLanding() {
    auto c = Make("stop");
    // Hits the cell flattened, springs up a touch, settles.
    c->SetCurve(kPicture, P::LocalScaleY, {{0, 0.75f}, {0.08f, 1.08f}, {0.15f, 1}})
        .SetCurve(kPicture, P::LocalScaleX, {{0, 1.2f}, {0.08f, 0.95f}, {0.15f, 1}});
    return c;
}

ClipPtr PieceHint() {
    auto c = Make("tip");
    c->SetCurve(kPicture, P::LocalRotation,
                {{0, 0, kSnap}, {0.1f, 14}, {0.2f, -12}, {0.3f, 8}, {0.4f, -4}, {0.5f, 0}});
    Scale(*c, kPicture, {{0, 1, kSnap}, {0.12f, 1.14f}, {0.5f, 1}});
    c->HoldUntil(0.6f);
    return c;
}

ClipPtr PieceFade() {
    auto c = Make("disAppear");
    Scale(*c, kPicture, {{0, 1}, {0.1f, 1.08f}, {0.4f, 0.2f}});
    c->SetCurve(kPicture, P::ColorA, {{0, 1}, {0.4f, 0}});
    return c;
}

ClipPtr PackagePulse() {
    auto c = Make("package_idle", true);
    // A slow breath a little out of step on each axis, so a wrapped piece looks alive, not bouncy.
    c->SetCurve(kPicture, P::LocalScaleX, {{0, 1}, {0.6f, 1.06f}, {1.2f, 1}})
        .SetCurve(kPicture, P::LocalScaleY, {{0, 1}, {0.5f, 1.04f}, {1.2f, 1}});
    return c;
}

ControllerPtr PieceController(const Catalogue& catalogue) {
    auto clip = [&](const char* name) { return catalogue.clips.at(std::string("Item/") + name); };
    auto c = std::make_shared<AnimatorController>("Item");
    c->AddState("appear", clip("appear"))
        .AddState("idle", nullptr)  // leaves the picture as the last clip left it: at rest
        .AddState("package_idle", clip("package_idle"))
        .AddState("tip", clip("tip"))
        .AddState("stop", clip("stop"))
        .AddState("destroy", clip("destroy"))
        .AddState("disAppear", clip("disAppear"));
    // Destroy and disAppear are final: nothing may cut the destroy clip before it reports its end,
    // or the cascade would wait for that piece for ever. Nor may a hint or a landing cut the appear
    // clip; those triggers wait until it has ended.
    for (const char* from : {"appear", "idle", "package_idle", "tip", "stop"}) {
        c->AddTransition(from, "destroy", {AnimatorCondition::Trigger("destroy")})
            .AddTransition(from, "disAppear", {AnimatorCondition::Trigger("disAppear")})
            .AddTransition(from, "appear", {AnimatorCondition::Trigger("appear")});
        if (std::string_view(from) == "appear") continue;
        c->AddTransition(from, "stop", {AnimatorCondition::Trigger("stop")})
            .AddTransition(from, "tip", {AnimatorCondition::Trigger("tip")});
    }
    c->AddTransition("appear", "idle", {}, true)
        .AddTransition("tip", "idle", {}, true)
        .AddTransition("stop", "idle", {}, true)
        .AddTransition("idle", "package_idle", {AnimatorCondition::BoolIs("package_idle", true)})
        .AddTransition("package_idle", "idle", {AnimatorCondition::BoolIs("package_idle", false)});
    return c;
}

// --- The destroy effect ---------------------------------------------------------------------------

ClipPtr EffectIdle() {
    auto c = Make("idle");
    for (int colour = 0; colour < kPieceColours; ++colour)
        c->SetCurve(BurstChild(colour), P::Active, {{0, 0}});
    return c;
}

ClipPtr EffectBurst(int colour) {
    auto c = Make("burst" + std::to_string(colour));
    const std::string burst = BurstChild(colour);
    c->SetCurve(burst, P::Active, {{0, 1}});
    Scale(*c, burst, {{0, 0.8f, kSnap}, {0.12f, 1.7f}, {0.35f, 2}});
    c->SetCurve(burst, P::LocalRotation, {{0, 0}, {0.35f, 40}})
        .SetCurve(burst, P::ColorA, {{0, 1}, {0.12f, 1}, {0.35f, 0}})
        .AddEvent(0.35f, "SetAnimationDestroyingFinished");
    return c;
}

ControllerPtr EffectController(const Catalogue& catalogue) {
    auto c = std::make_shared<AnimatorController>("Prefabs/Effects/ItemExpl");
    c->AddState("idle", catalogue.clips.at("ItemExpl/idle"));
    for (int colour = 0; colour < kPieceColours; ++colour) {
        std::string state = "burst" + std::to_string(colour);
        c->AddState(state, catalogue.clips.at("ItemExpl/" + state));
        c->AddTransition("idle", state, {AnimatorCondition::IntEquals("color", colour)});
    }
    // The pool parks a free effect on colour 10, which bursts nothing; a new effect starts there
    // too, or it would burst colour 0 the moment it is made.
    c->SetParameterDefault("color", kNoBurst);
    // A burst holds its faded last pose until the pool takes the effect back with "stop"; a stop
    // while already idle is used up too, so it cannot cut the next burst short.
    c->AddAnyStateTransition("idle", {AnimatorCondition::Trigger("stop")}, true);
    return c;
}

// --- Windows, banners, words ----------------------------------------------------------------------

const std::vector<Keyframe>& PopIn() {
    static const std::vector<Keyframe> keys{{0, 0.5f, kSnap}, {0.18f, 1.08f}, {0.26f, 0.97f}, {0.32f, 1}};
    return keys;
}

ClipPtr WindowAppear() {
    auto c = Make("appear");
    Scale(*c, "Image", PopIn());
    c->AddEvent(0.32f, "OnFinished");
    return c;
}

ClipPtr WindowClose() {
    auto c = Make("close");
    Scale(*c, "Image", {{0, 1}, {0.06f, 1.05f}, {0.2f, 0}});
    return c;
}

ClipPtr StarFlyIn() {
    auto c = Make("flyIn");
    // Comes from near the player, big and turning, on its whoosh, and lands on its place with a
    // little bounce at 0.2 s, the moment its chime strikes.
    Scale(*c, "", {{0, 3.2f}, {0.2f, 0.82f}, {0.28f, 1.12f}, {0.36f, 1}});
    c->SetCurve("", P::LocalRotation, {{0, -120}, {0.2f, 8}, {0.3f, 0}});
    c->SetCurve("", P::ColorA, {{0, 0}, {0.12f, 1}});
    return c;
}

ClipPtr StarFill() {
    auto c = Make("fill");
    // A star of the score bar filling in: it swells past its outline and settles into it.
    Scale(*c, "", {{0, 0.2f, kSnap}, {0.14f, 1.5f}, {0.26f, 0.9f}, {0.34f, 1}});
    return c;
}

ClipPtr ToastIn() {
    auto c = Make("in");
    Scale(*c, "", PopIn());
    return c;
}

ClipPtr RaysTurn() {
    auto c = Make("turn", true);
    // Slow enough to read as light, not as a wheel.
    c->SetCurve("", P::LocalRotation, {{0, 0, Ease::Linear}, {24, -360, Ease::Linear}});
    return c;
}

ClipPtr GoalsWindow() {
    auto c = Make("appear");
    std::vector<Keyframe> keys = PopIn();
    keys.insert(keys.end(), {{1.7f, 1}, {1.78f, 1.06f}, {1.9f, 0}});
    Scale(*c, "Image", keys);
    c->AddEvent(1.9f, "OnFinished");
    return c;
}

ClipPtr ContinueBanner() {
    auto c = Make("bannerFailed");
    // Swings in and stops to wait for the player's answer; once answered it swings on and out.
    c->SetCurve("", P::LocalPositionX,
                {{0, -kOffScreen, kSnap},
                 {0.35f, 25},
                 {0.45f, 0},
                 {0.5f, 0},
                 {0.62f, -25, kSnap},
                 {0.85f, kOffScreen}})
        .AddEvent(0.5f, "WaitForGiveUp")
        .AddEvent(0.85f, "OnFinished");
    return c;
}

ClipPtr Banner() {
    auto c = Make("appear");
    c->SetCurve(
         "", P::LocalPositionX,
         {{0, kOffScreen, kSnap}, {0.3f, -30}, {0.4f, 0}, {1.4f, 0}, {1.5f, 30, kSnap}, {1.75f, -kOffScreen}})
        .SetCurve("", P::LocalScaleY, {{0, 1}, {0.3f, 1, kSnap}, {0.36f, 0.9f}, {0.45f, 1}})
        .AddEvent(1.75f, "OnFinished");
    return c;
}

ClipPtr PraiseWord() {
    auto c = Make("appear");
    Scale(*c, "", {{0, 0, kSnap}, {0.18f, 1.25f}, {0.28f, 0.93f}, {0.36f, 1}, {1.0f, 1}, {1.3f, 1.2f}});
    // The backdrop and its word fade together.
    const std::vector<Keyframe> fade{{0, 1}, {1.0f, 1, kSnap}, {1.3f, 0}};
    c->SetCurve("", P::LocalRotation, {{0, -8}, {0.18f, 4}, {0.36f, 0}})
        .SetCurve("", P::ColorA, fade)
        .SetCurve("Text", P::ColorA, fade)
        .AddEvent(1.3f, "OnFinished");
    return c;
}

// --- Things that fly off --------------------------------------------------------------------------

ClipPtr FlyingBlock() {
    auto c = Make("BrickRotate");
    // Spins as it tumbles off the board, shrinking, and fades out before it is removed.
    c->SetCurve("", P::LocalRotation, {{0, 0, kSnap}, {1.5f, 600}});
    Scale(*c, "", {{0, 1, kSnap}, {0.15f, 1.1f}, {1.5f, 0.5f}});
    c->SetCurve("", P::ColorA, {{0, 1}, {1.0f, 1}, {1.5f, 0}});
    return c;
}

ClipPtr TimeBonusFlight() {
    auto c = Make("5secfly");
    // Rises from wherever its piece was, swelling as it goes, and fades just before it is removed.
    c->SetCurve("", P::LocalPositionY, {{0, 0, kSnap}, {0.8f, 1.4f}}, true);
    for (P axis : {P::LocalScaleX, P::LocalScaleY})
        c->SetCurve("", axis, {{0, 0, kSnap}, {0.15f, 0.8f}, {0.35f, 0.3f}, {0.95f, -0.6f}}, true);
    c->SetCurve("", P::ColorA, {{0, 1}, {0.6f, 1}, {0.95f, 0}});
    return c;
}

Catalogue BuildCatalogue() {
    Catalogue c;
    auto add = [&c](std::string name, ClipPtr clip) {
        c.clipNames.push_back(name);
        c.clips.emplace(std::move(name), std::move(clip));
    };
    add("Item/appear", PieceAppear());
    add("Item/destroy", PieceDestroy());
    add("Item/stop", PieceLanding());
    add("Item/tip", PieceHint());
    add("Item/disAppear", PieceFade());
    add("Item/package_idle", PackagePulse());
    add("ItemExpl/idle", EffectIdle());
    for (int colour = 0; colour < kPieceColours; ++colour)
        add("ItemExpl/burst" + std::to_string(colour), EffectBurst(colour));
    add("Window/appear", WindowAppear());
    add("Window/close", WindowClose());
    add("PrePlay/appear", GoalsWindow());
    add("Star/flyIn", StarFlyIn());
    add("Star/fill", StarFill());
    add("Rays/turn", RaysTurn());
    add("Toast/in", ToastIn());
    add("bannerFailed", ContinueBanner());
    add("Banner/appear", Banner());
    add("gratzWord", PraiseWord());
    add("BrickRotate", FlyingBlock());
    add("5secfly", TimeBonusFlight());
    for (ControllerPtr controller : {PieceController(c), EffectController(c)}) {
        c.controllerNames.push_back(controller->name());
        c.controllers.emplace(controller->name(), std::move(controller));
    }
    return c;
}

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue = BuildCatalogue();
    return catalogue;
}

void Use(Animation& anim, std::string_view clip, std::string name) {
    anim.AddClip(Clip(clip), name);
    if (anim.defaultClip.empty()) anim.defaultClip = std::move(name);
}

}  // namespace

ClipPtr Clip(std::string_view name) {
    const auto& clips = TheCatalogue().clips;
    auto it = clips.find(name);
    if (it != clips.end()) return it->second;
    Log("No animation clip named \"" + std::string(name) + "\"");
    return nullptr;
}

ControllerPtr Controller(std::string_view name) {
    const auto& controllers = TheCatalogue().controllers;
    auto it = controllers.find(name);
    if (it != controllers.end()) return it->second;
    Log("No animator controller named \"" + std::string(name) + "\"");
    return nullptr;
}

const std::vector<std::string>& ClipNames() {
    return TheCatalogue().clipNames;
}

const std::vector<std::string>& ControllerNames() {
    return TheCatalogue().controllerNames;
}

std::string BurstChild(int colour) {
    return "Burst" + std::to_string(colour);
}

Animation& AnimateWindow(GameObject& window) {
    Animation* existing = window.GetComponent<Animation>();
    Animation& anim = existing ? *existing : window.AddComponent<Animation>();
    anim.useUnscaledTime = true;
    anim.playAutomatically = true;
    anim.defaultClip.clear();
    const std::string& name = window.name;
    if (name == "PreFailed") {
        Use(anim, "bannerFailed", "bannerFailed");
    } else if (name == "PrePlay") {
        Use(anim, "PrePlay/appear", "appear");
    } else if (name.find("gratzWord") != std::string::npos) {
        Use(anim, "gratzWord", "appear");
    } else if (name == "NoMoreMatches" || name == "CompleteLabel") {
        Use(anim, "Banner/appear", "appear");
    } else {
        Use(anim, "Window/appear", "appear");
        Use(anim, "Window/close", "close");
    }
    if (anim.isActiveAndEnabled()) anim.Play();  // already open: it missed its cue
    return anim;
}

Animation& AnimateOnShow(GameObject& object, std::string_view clip) {
    Animation& anim = object.AddComponent<Animation>();
    anim.useUnscaledTime = true;
    anim.playAutomatically = true;
    Use(anim, clip, std::string(clip));
    return anim;
}

}  // namespace tessera::clips
