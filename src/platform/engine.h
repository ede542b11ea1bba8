#pragma once
// The running engine: owns the clocks, the scene, the routines, input, the random source and the
// back end, and runs frames in one documented order (see Frame).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/store.h"
#include "platform/time.h"

namespace tessera {

class Engine;
class Camera;
class GameObject;

/// What a run is started with, from the command line or a test.
struct EngineConfig {
    /// Seeds the one random source, so a seed replays a run.
    uint64_t seed = 1;
    int screenWidth = 720;  ///< pixels; the game is laid out for 9:16
    /// Pixels: the screen the first frame is laid out on, until the back end reports its own.
    int screenHeight = 1280;
    std::filesystem::path assetRoot;  ///< the folder holding levels/, sprites/, fonts/
    std::filesystem::path dataDir;    ///< where the player's store lives; empty keeps it in memory
    /// The developer keys (win, lose, dump the board, open the map, ...) work: never for players.
    bool developer = false;
};

/// What a platform supplies: events in, frames out. The headless back end does neither.
/// How much of the memory for pictures a screen made ahead may take.
enum class PrepareRoom {
    /// All it needs: the screen is about to open, and will need it all.
    Whole,
    /// Only what the budget for pictures has left beside the screen shown, the smallest pictures
    /// first: the screen may open a while later, and holding it whole beside the one shown would
    /// raise the memory the two take at once.
    WithinBudget,
};

class Backend {
public:
    virtual ~Backend() = default;
    /// Queues this frame's input on the engine and reports window events (quit, pause, resize).
    virtual void PumpEvents(Engine& engine) = 0;
    /// Shows the frame.
    virtual void Present(const DrawList& frame) = 0;
    /// Seconds since some fixed point, for the real frame clock; the headless clock is fixed.
    virtual double Now() = 0;
    /// False for a back end that shows nothing: the engine then collects no draw list per frame.
    virtual bool presents() const { return true; }
    /// Has the picture of `sprite` for drawing it whole at `shownPixels` (see SettledWholeSize)
    /// made ahead, in the background where it can, so the first frame that draws it there needs
    /// no new picture. Nothing on a back end that draws nothing.
    virtual void PrepareSprite(const Sprite& /*sprite*/, Vec2 /*shownPixels*/, PrepareRoom /*room*/) {}
};

/// Owns everything a run needs and runs its frames; game code reaches it through Get.
class Engine {
public:
    /// Becomes the running engine until destroyed; no back end means the headless one.
    explicit Engine(EngineConfig config = {}, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; there is one at a time.
    static Engine& Get() {
        TESSERA_ASSERT(current_, "no engine is running");
        return *current_;
    }
    /// The running engine, or null when none is (code that may run outside a game).
    static Engine* TryGet() { return current_; }

    /// What the run was started with.
    const EngineConfig& config() const { return config_; }
    /// Tests play one game as a player and as its developer.
    void SetDeveloper(bool on) { config_.developer = on; }
    /// The clocks, for the engine's own systems; game code reads Time.
    TimeState& time() { return time_; }
    /// The clocks, read-only.
    const TimeState& time() const { return time_; }
    /// Every object of the running scene, and the templates and scenes it can make.
    Scene& scene() { return *scene_; }
    /// Every routine started, resumed in the frame phases of Frame.
    RoutineScheduler& routines() { return *routines_; }
    /// The game's one random source.
    Random& random() { return random_; }
    /// This frame's pointer, touches and keys.
    Input& input() { return input_; }
    /// Every sprite the game can show, by name.
    SpriteLibrary& sprites() { return sprites_; }
    /// The platform the run draws and takes events through.
    Backend& backend() { return *backend_; }
    /// Where sounds go: the back end's mixer, or the silent device.
    AudioDevice& audio() { return *audio_; }
    /// Replaces the silent device (the back end does this when a sound device opens).
    void SetAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }
    /// Every sound the game made at start-up, by name.
    AudioLibrary& clips() { return clips_; }
    /// Level texts and other files by resource path.
    Resources& resources() { return resources_; }
    /// Quit, web pages, scene loads and the wall clock.
    App& app() { return app_; }
    /// The player's saved data: <dataDir>/profile.json, or memory only when no data folder is set.
    KeyValueStore& store() { return store_; }

    /// Pixels, as the back end last reported them.
    int screenWidth() const { return screenWidth_; }
    /// Pixels, as the back end last reported them.
    int screenHeight() const { return screenHeight_; }
    /// Set by the back end on a resize; at least 1 x 1.
    void SetScreenSize(int width, int height);

    /// The main camera, looked up once per frame.
    Camera* mainCamera();

    /// Runs one frame of `realSeconds` of the frame clock, in this order:
    ///  0. Start of behaviours made since the last Start pass (so before their first fixed step);
    ///  1. fixed steps (0.02 s of scaled time each, as many as the frame's scaled time covers; none
    ///     while the time scale is 0): FixedUpdate, bodies, then fixed-step waiters;
    ///  2. input: the back end's events are applied, pointer systems dispatch to colliders/widgets;
    ///  3. Start of behaviours made during steps 1 and 2, then Update;
    ///  4. frame waiters (seconds, next frame, until/while);
    ///  5. animations and particles;
    ///  6. LateUpdate;
    ///  7. drawing;
    ///  8. end-of-frame waiters;
    ///  9. removal of objects whose destroy is due, then of everything marked in this frame.
    void Frame(double realSeconds);
    /// Runs frames on the back end's clock (or 1/60 s each when headless) until quit is requested or
    /// `quitAfter` seconds of frame clock have passed (0: no limit); then tells the scene it quits and
    /// writes the store. Returns the frames run.
    uint64_t Run(double quitAfter = 0, bool fixedClock = false);

    /// Ends Run after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    /// Quit was asked for; Run stops after this frame.
    bool quitRequested() const { return quitRequested_; }
    /// Focus loss or app background (true) and return (false): behaviours hear of it.
    void NotifyPause(bool paused);

    /// Run when the app goes to the background: a phone may give no more time after that, so the
    /// player's store is flushed here (the back end calls it from its event filter).
    std::function<void()> onBackground;

    /// Work of engine systems run in the input phase (pointer over colliders, widget clicks).
    void AddInputSystem(std::function<void()> system) { inputSystems_.push_back(std::move(system)); }

    /// Has the back end make ahead every sprite picture `root` and what hangs under it would draw,
    /// as though `root` were active and on the screen, at the size each would be drawn at: a screen
    /// about to open, or one coming in from off the screen, shows sharp from its first frame. Parts
    /// switched off themselves are left out, as are the ones drawn at no size yet. A `root` under a
    /// canvas (a window) is drawn as its canvas would draw it shown.
    void PrepareDrawingOf(const GameObject& root, PrepareRoom room = PrepareRoom::Whole);

    /// The last frame drawn, sorted; what `shot` saves and what tests may inspect. On a back end
    /// that presents nothing it is collected when asked for, from the scene as it stands.
    const DrawList& lastFrame() const;

private:
    EngineConfig config_;
    TimeState time_;
    Random random_;
    Input input_;
    SpriteLibrary sprites_;
    AudioLibrary clips_;
    Resources resources_;
    App app_;
    KeyValueStore store_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::function<void()>> inputSystems_;
    void CollectDrawList();
    DrawList drawList_;
    bool drawListStale_ = false;  ///< frames have run since drawList_ was collected
    double frameTime_ = 0;
    double fixedAccumulator_ = 0;
    int screenWidth_, screenHeight_;
    bool quitRequested_ = false;
    Ref<Camera> mainCamera_;
    uint64_t mainCameraFrame_ = UINT64_MAX;
    Engine* previous_ = nullptr;
    /// The engine made last and not yet gone; asked on almost every call, so it is inline.
    static inline Engine* current_ = nullptr;
};

/// The back end that draws nothing and takes input only from Input::Queue: tests, tools, CI.
class HeadlessBackend : public Backend {
public:
    void PumpEvents(Engine&) override {}
    void Present(const DrawList&) override {}
    double Now() override { return 0; }
    bool presents() const override { return false; }
};

/// The running engine's scaled seconds since start: the clock swaps, falls and tutorials pace by.
inline double Now() { return Engine::Get().time().time; }

}  // namespace tessera
