#pragma once
// The window back end: a resizable, high-DPI aware 9:16 window drawn with SDL_Renderer, SDL's
// events turned into the engine's input and app notifications, and sound through SDL2_mixer.
//
//   std::string error;
//   auto backend = SdlBackend::Open({assetRoot}, error);   // nullptr and a sentence on failure
//   SdlBackend& window = *backend;
//   Engine engine(config, std::move(backend));
//   window.Attach(engine);                                 // screen size, sound, app hooks
//   engine.Run();
//
// Runs without a display or sound card with SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace tessera {

class EventTranslator;
class FrameRenderer;
class TtfSession;

/// How the window is opened, from the command line or a test.
struct SdlBackendOptions {
    std::filesystem::path assetRoot;  ///< where fonts/ is
    /// The window's size in points before fitting it to the desktop; the game is laid out for 9:16.
    int width = 720;
    /// Points; see width.
    int height = 1280;
    bool sound = true;  ///< false keeps the engine's silent device (tests)
    /// Where finished rasters are kept for the next run (see RasterFileCache); empty keeps none.
    std::filesystem::path rasterFolder;
    /// The file that remembers which renderer drew last time, tried first (see OpenDrawingRenderer);
    /// empty remembers none.
    std::filesystem::path rendererMemory;
    /// Called once video has started, before the window opens: the first moment work may go on
    /// other threads. SDL's video start may fork a helper (D-Bus's bus launcher); a fork while
    /// another thread holds a lock (the sanitisers' allocator's, for one) leaves the child stuck
    /// on it and the start waiting for that child for ever.
    std::function<void()> videoStarted;
};

/// The window, renderer, events, sound and clock of a real run, on SDL2.
class SdlBackend : public Backend {
public:
    /// Starts video and events (no joystick, haptic or game controller) and opens the window; nullptr
    /// with one sentence in `error` when there is no display or the font cannot be read.
    static std::unique_ptr<SdlBackend> Open(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Hooks the engine up: its screen size follows the drawable size, sound plays through the
    /// mixer when a device opens (else one log line and silence), web pages open in the browser, and
    /// going to the background calls engine.onBackground at once.
    void Attach(Engine& engine);

    void PumpEvents(Engine& engine) override;
    void Present(const DrawList& frame) override;
    double Now() override;
    /// Asks the frame renderer's workers for the picture ahead (see SpriteRasters::Prepare).
    void PrepareSprite(const Sprite& sprite, Vec2 shownPixels, PrepareRoom room) override;

    /// The size the engine draws at, in pixels (the window's size in points times the display scale).
    int drawableWidth() const { return drawableWidth_; }
    /// Pixels; see drawableWidth.
    int drawableHeight() const { return drawableHeight_; }
    /// The window's width in points, as mouse positions come in.
    int windowWidth() const { return windowWidth_; }
    /// The window's height in points.
    int windowHeight() const { return windowHeight_; }
    /// What draws each frame, for checks of its rasters and for window shots.
    FrameRenderer& renderer() { return *frames_; }
    /// The SDL window, for the icon and tests that read it back.
    SDL_Window* window() const { return window_; }
    /// Frames presented so far; none while the window is minimised or hidden.
    uint64_t presentedFrames() const { return presented_; }
    /// The renderer that drew the test frame, e.g. "opengl (shaders)".
    const std::string& rendererName() const { return rendererName_; }
    /// From now on each frame is read back from the renderer as it is presented (tests: what the
    /// player sees). Costs a copy of the screen a frame.
    void KeepPresentedFrames() { keepPresented_ = true; }
    /// The last frame presented since KeepPresentedFrames, RGBA rows from the top, drawableWidth()
    /// pixels wide; empty before the first or when the renderer cannot read back.
    const std::vector<uint8_t>& presentedPixels() const { return presentedPixels_; }

private:
    SdlBackend() = default;
    void UpdateSizes();
    void Handle(const SDL_Event& event, Engine& engine);
    void SetPaused(bool paused, Engine& engine);
    /// Waits, if frames come sooner than the target rate allows, before the next frame begins.
    void Pace(double sinceLastShown);
    /// Waits until a frame's time at the target rate has passed since the last one was let go, and
    /// lets this one go; the seconds it waited.
    double WaitOutFrame();
    static int WatchBackground(void* self, SDL_Event* event);

    std::unique_ptr<TtfSession> ttf_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frames_;
    std::unique_ptr<EventTranslator> translator_;
    std::vector<InputEvent> pending_;
    Engine* engine_ = nullptr;
    bool videoStarted_ = false;
    bool paused_ = false;
    /// Minimised or hidden: nothing is drawn until the window shows again.
    bool unseen_ = false;
    int windowWidth_ = 0, windowHeight_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
    bool sound_ = true;
    double lastPresent_ = 0;
    double lastShown_ = 0;  ///< when the last frame went to the screen; 0 after an unseen spell
    bool vsync_ = false;    ///< the renderer's presents wait for the display
    void* glFlush_ = nullptr;  ///< an OpenGL renderer's glFlush, to hand each frame to the driver
    double lastWait_ = 0;   ///< how long Pace waited after the last frame
    double driverGap_ = 1.0 / 60;  ///< the time between presents not spent in Pace, averaged
    uint64_t presented_ = 0;
    std::string rendererName_;
    bool keepPresented_ = false;
    std::vector<uint8_t> presentedPixels_;
};

}  // namespace tessera
