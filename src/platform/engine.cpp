#include "platform/engine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"

namespace tessera {

void InstallEngineSystems(Engine& engine);

Engine::Engine(EngineConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)),
      random_(config_.seed),
      resources_(config_.assetRoot),
      backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      audio_(std::make_unique<SilentAudioDevice>()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      scene_(std::make_unique<Scene>(time_, *routines_)),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight) {
    previous_ = current_;
    current_ = this;
    scene_->BecomeLive();
    if (!config_.dataDir.empty()) store_ = KeyValueStore::Open(config_.dataDir / "profile.json", Log);
    onBackground = [this] { store_.Save(); };
    InstallEngineSystems(*this);
}

Engine::~Engine() {
    scene_->RemoveAll();
    scene_.reset();
    g_liveSlots = {};  // until the engine before this one is the running one again
    routines_.reset();
    current_ = previous_;
    if (current_) current_->scene_->BecomeLive();
}

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

Camera* Engine::mainCamera() {
    Camera* cached = mainCamera_.get();
    if (mainCameraFrame_ != time_.frameCount || !cached || !cached->isActiveAndEnabled()) {
        cached = Camera::main();
        mainCamera_ = cached;
        mainCameraFrame_ = time_.frameCount;
    }
    return cached;
}

void Engine::Frame(double realSeconds) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = float(realSeconds);
    time_.unscaledTime += realSeconds;
    const float scale = time_.held ? 0.0f : time_.timeScale;
    double scaled = std::min(realSeconds, double(time_.maximumDeltaTime)) * double(scale);
    frameTime_ += scaled;

    // 0. Objects made since the last Start pass start before anything steps them, fixed steps
    // included: a routine that makes pieces and waits one fixed step then meets pieces whose
    // first activation (their colour choice) has run, as the rules expect.
    scene_->RunStarts();

    // 1. Fixed steps. Inside them the clocks read as the fixed step's, as the rules expect when they
    // speak of "the frame time" in a routine that waits for fixed steps.
    fixedAccumulator_ += scaled;
    const double step = time_.fixedDeltaTime;
    while (scale > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        ++time_.fixedStepCount;
        time_.fixedTime += step;
        time_.time = time_.fixedTime;
        time_.deltaTime = time_.fixedDeltaTime;
        scene_->RunFixedUpdates(time_.fixedDeltaTime);
        routines_->RunPass(RoutineScheduler::Pass::FixedStep);
    }
    time_.time = frameTime_;
    time_.deltaTime = float(scaled);

    // 2. Input.
    backend_->PumpEvents(*this);
    input_.BeginFrame();
    for (auto& system : inputSystems_) system();

    // 3.-6.
    scene_->RunStarts();
    scene_->RunUpdates();
    routines_->RunPass(RoutineScheduler::Pass::Frame);
    scene_->RunAnimations(time_.deltaTime);
    scene_->RunLateUpdates();

    // 7. Drawing. Collecting and sorting every sprite is most of a frame's cost, so it is done only
    // for a back end that shows the result.
    if (backend_->presents()) {
        CollectDrawList();
        backend_->Present(drawList_);
    } else {
        drawListStale_ = true;
    }

    // 8., 9.
    routines_->RunPass(RoutineScheduler::Pass::EndOfFrame);
    scene_->RemoveDestroyed();
}

void Engine::CollectDrawList() {
    drawList_.Clear();
    if (Camera* camera = mainCamera()) drawList_.background = camera->backgroundColor;
    scene_->CollectDraws(drawList_);
    drawList_.Sort();
    drawListStale_ = false;
}

namespace {

// The draws of `object` and what hangs under it that is switched on itself. A canvas draws the
// widgets under it itself.
void CollectDrawsUnder(const GameObject& object, DrawList& out) {
    bool canvas = false;
    for (const auto& behaviour : object.components()) {
        if (!behaviour->enabled()) continue;
        behaviour->EngineDraw(out);
        canvas = canvas || dynamic_cast<const Canvas*>(behaviour.get());
    }
    if (canvas) return;
    for (const GameObject* child : object.children())
        if (child->activeSelf() && !child->destroyed()) CollectDrawsUnder(*child, out);
}

}  // namespace

void Engine::PrepareDrawingOf(const GameObject& root, PrepareRoom room) {
    if (!backend_->presents() || root.destroyed()) return;
    DrawList draws;
    const Canvas* canvas = root.parent() && !root.GetComponent<Canvas>() ? EnclosingCanvas(*root.parent()) : nullptr;
    if (canvas) canvas->DrawAsShown(root, draws);
    else CollectDrawsUnder(root, draws);
    std::vector<std::pair<const Sprite*, Vec2>> sprites;
    for (const DrawCommand& c : draws.commands()) {
        if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.u1 <= c.u0 || c.v1 <= c.v0) continue;
        const Vec2 shown = SettledWholeSize(c);
        if (shown.x > 0 && shown.y > 0) sprites.emplace_back(c.sprite, shown);
    }
    // For the room there is, the small pictures first: more of the screen shows sharp.
    if (room == PrepareRoom::WithinBudget)
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const auto& a, const auto& b) { return a.second.x * a.second.y < b.second.x * b.second.y; });
    for (const auto& [sprite, shown] : sprites) backend_->PrepareSprite(*sprite, shown, room);
}

const DrawList& Engine::lastFrame() const {
    // Collecting only reads the scene; the list and the camera look-up are caches.
    if (drawListStale_) const_cast<Engine*>(this)->CollectDrawList();
    return drawList_;
}

uint64_t Engine::Run(double quitAfter, bool fixedClock) {
    uint64_t frames = 0;
    double elapsed = 0;
    double last = backend_->Now();
    const double fixedFrame = kFixedFrame;
    while (!quitRequested_ && (quitAfter <= 0 || elapsed < quitAfter)) {
        double dt = fixedFrame;
        if (!fixedClock) {
            double now = backend_->Now();
            dt = std::clamp(now - last, 0.0, 0.25);
            last = now;
        }
        Frame(dt);
        elapsed += dt;
        ++frames;
    }
    // Quitting is the last word a player says: the game hears it and the profile is written before
    // the process goes.
    scene_->NotifyQuit();
    store_.Save();
    return frames;
}

void Engine::NotifyPause(bool paused) { scene_->NotifyPause(paused); }

float Time::deltaTime() { return Engine::Get().time().deltaTime; }
float Time::time() { return float(Engine::Get().time().time); }
float Time::fixedDeltaTime() { return Engine::Get().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::Get().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Get().time().timeScale = std::max(0.0f, scale); }
float Time::unscaledTime() { return float(Engine::Get().time().unscaledTime); }
uint64_t Time::frameCount() { return Engine::Get().time().frameCount; }

}  // namespace tessera
