#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <string_view>

#include "platform/log.h"
#include "platform/process_age.h"
#include "platform/sdl/app_icon.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/mixer_audio_device.h"
#include "platform/sdl/raster_workers.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/ttf_session.h"

namespace tessera {

namespace {

// Room left on the desktop for the title bar and the panels of the window manager.
constexpr float kDesktopShare = 0.9f;

std::string Milliseconds(double seconds) { return std::to_string(int(seconds * 1000 + 0.5)); }

void SetHints() {
    // A mouse is a mouse and a finger a finger: neither is reported as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // On a phone the back button arrives as a key, which the game maps to Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tessera");
    // The desktop ties a window to its menu entry, and so to its name and icon in the task bar, by
    // the window's class (X11) or app id (Wayland): both must be the menu entry's name. SDL would
    // take the executable's name; a class the player's environment sets still wins.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", TESSERA_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", TESSERA_APP_ID, 0);
    // A puzzle game has no business switching off the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlBackendOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->sound_ = options.sound;
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Cannot open a window: ") + SDL_GetError() + ".";
        return nullptr;
    }
    backend->videoStarted_ = true;
    if (options.videoStarted) options.videoStarted();
    backend->ttf_ = std::make_unique<TtfSession>();
    FontFaces fonts;
    if (!backend->ttf_->ok()) {
        error = std::string("Cannot draw text: ") + TTF_GetError() + ".";
        return nullptr;
    }
    if (!ReadGameFonts(options.assetRoot, fonts, error)) {
        error = "Cannot draw text: " + error + ".";
        return nullptr;
    }

    int width = options.width, height = options.height;
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        float fit = std::min({1.0f, kDesktopShare * float(desktop.w) / float(width),
                              kDesktopShare * float(desktop.h) / float(height)});
        width = std::max(1, int(float(width) * fit));
        height = std::max(1, int(float(height) * fit));
    }
    // Everything is drawn flat, in order: a depth buffer (SDL asks for one unless told not to)
    // would only take memory, 4 MB at 1080x1920 on a software OpenGL. Asked once video has
    // started, which sets every such wish back to SDL's own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    backend->window_ = SDL_CreateWindow("Tessera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!backend->window_) {
        error = std::string("Cannot open a window: ") + SDL_GetError() + ".";
        return nullptr;
    }
    backend->renderer_ = OpenDrawingRenderer(backend->window_, options.rendererMemory, backend->rendererName_, error);
    if (!backend->renderer_) return nullptr;
    SDL_RendererInfo info;
    const bool described = SDL_GetRendererInfo(backend->renderer_, &info) == 0;
    backend->vsync_ = described && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // A present to a surface no display shows (SDL's offscreen driver draws into an EGL pbuffer,
    // whose swap does nothing) leaves the frame with the driver: a software OpenGL then piles frame
    // after frame into one batch, 2 MB more a frame at 1080x1920, and never draws them. Where the
    // swap hands the frame over already, handing it over again costs nothing.
    if (described && std::string_view(info.name).rfind("opengl", 0) == 0)
        backend->glFlush_ = SDL_GL_GetProcAddress("glFlush");
    std::string iconError;
    if (!SetWindowIcon(backend->window_, options.assetRoot, iconError)) Log("No window icon: " + iconError);
    // A frame never waits for a big sprite to be rasterised: the workers make it while it shows
    // from a stand-in.
    backend->frames_ =
        std::make_unique<FrameRenderer>(backend->renderer_, std::move(fonts), RasterWorkers::DefaultThreads());
    if (!options.rasterFolder.empty()) backend->frames_->sprites().KeepRastersIn(options.rasterFolder);
    backend->frames_->WarmUp();
    backend->translator_ = std::make_unique<EventTranslator>();
    backend->UpdateSizes();
    SDL_AddEventWatch(&SdlBackend::WatchBackground, backend.get());
    backend->lastPresent_ = backend->Now();
    return backend;
}

SdlBackend::~SdlBackend() {
    SDL_DelEventWatch(&SdlBackend::WatchBackground, this);
    frames_.reset();  // its textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    ttf_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::Attach(Engine& engine) {
    engine_ = &engine;
    engine.SetScreenSize(drawableWidth_, drawableHeight_);
    if (sound_) {
        std::string error;
        if (auto mixer = MixerAudioDevice::Open(error))
            engine.SetAudioDevice(std::move(mixer));
        else
            Log("No sound: " + error);
    }
    // App::OpenURL lets only web addresses through to here.
    engine.app().SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

void SdlBackend::UpdateSizes() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width != drawableWidth_ || height != drawableHeight_) {
        // Sprites were rasterised for the old size; the new one needs them sharp again.
        frames_->sprites().Clear();
        drawableWidth_ = width;
        drawableHeight_ = height;
    }
    translator_->SetSizes(windowWidth_, windowHeight_, drawableWidth_, drawableHeight_);
    if (engine_) engine_->SetScreenSize(drawableWidth_, drawableHeight_);
}

void SdlBackend::PrepareSprite(const Sprite& sprite, Vec2 shownPixels, PrepareRoom room) {
    if (room == PrepareRoom::WithinBudget) frames_->sprites().PrepareWithinBudget(sprite, shownPixels);
    else frames_->sprites().Prepare(sprite, shownPixels);
}

void SdlBackend::PumpEvents(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, engine);
}

void SdlBackend::Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT: engine.RequestQuit(); return;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true, engine); return;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false, engine); return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures are gone with the device; they are made again as they are drawn.
            frames_->sprites().Clear();
            frames_->texts().Clear();
            frames_->ForgetShown();
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(window_)) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(); return;
                case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true, engine); return;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false, engine); return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateSizes();
                    frames_->ForgetShown();
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    unseen_ = true;
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    // What was covered or hidden must be drawn again, even if the game holds still.
                    unseen_ = false;
                    frames_->ForgetShown();
                    return;
                default: return;
            }
        default:
            translator_->Translate(event, pending_);
            for (const InputEvent& input : pending_) engine.input().Queue(input);
            pending_.clear();
            return;
    }
}

void SdlBackend::SetPaused(bool paused, Engine& engine) {
    // Focus loss and going to the background come together on a phone: the game hears it once.
    if (paused == paused_) return;
    paused_ = paused;
    engine.NotifyPause(paused);
}

int SdlBackend::WatchBackground(void* self, SDL_Event* event) {
    // Called as the event is sent, not when it is polled: a phone may stop the app right after
    // saying it goes to the background, so the store must be flushed now. On a phone this runs on
    // the system's thread, not the game's.
    auto* backend = static_cast<SdlBackend*>(self);
    bool leaving = event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING;
    if (leaving && backend->engine_ && backend->engine_->onBackground) backend->engine_->onBackground();
    return 1;
}

void SdlBackend::Present(const DrawList& frame) {
    if (unseen_) {
        // Nobody sees a minimised or hidden window: no drawing, and frames come only a few times a
        // second, or at once when an event (the window showing again among them) arrives. The
        // game goes on meanwhile; whether it pauses is for its own rules to say.
#ifndef __EMSCRIPTEN__  // a browser calls no frame for a hidden page; a page's wait would spin
        constexpr int kUnseenFrameMilliseconds = 100;
        SDL_WaitEventTimeout(nullptr, kUnseenFrameMilliseconds);
#endif
        lastPresent_ = Now();
        lastShown_ = 0;
        frames_->ForgetShown();
        return;
    }
    if (frames_->WouldRepeat(frame)) {
        // The window shows this very frame already: drawing it again would fill the whole screen
        // for nothing, which is most of what an idle game costs on a software renderer. The frame
        // still takes its time, as a presented one would.
        lastWait_ = WaitOutFrame();
        lastShown_ = Now();
        return;
    }
    const double began = Now();
    frames_->Draw(frame);
    // A sprite drawn from a stand-in or another size shows softer, or late, for a frame or two.
    const int notOwn = frames_->sprites().notFinal();
    if (keepPresented_) {
        presentedPixels_.resize(size_t(drawableWidth_) * size_t(drawableHeight_) * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, presentedPixels_.data(), drawableWidth_ * 4) != 0)
            presentedPixels_.clear();
    }
    SDL_RenderPresent(renderer_);
    if (glFlush_) reinterpret_cast<void(APIENTRY*)()>(glFlush_)();
    // A frame shown longer than a display refresh and a bit after the one before is a stutter the
    // player sees. Counted between presents, as the player sees them, and for the first after an
    // unseen spell from when its drawing began. The first of all is what the player waited for
    // since starting the game.
    const double shown = Now();
    const double since = lastShown_ > 0 ? lastShown_ : began;
    constexpr double kSlowFrameSeconds = 0.020;
    if (presented_ == 0)
        Log("Frame 0 came " + Milliseconds(ProcessAgeSeconds()) + " ms after the process started");
    else if (shown - since > kSlowFrameSeconds)
        Log("Frame " + std::to_string(presented_) + " came " + Milliseconds(shown - since) + " ms after the one before");
    if (notOwn > 0)
        Log("Frame " + std::to_string(presented_) + " drew " + std::to_string(notOwn) +
            " sprites from a picture not their own yet");
    lastShown_ = shown;
    ++presented_;
    Pace(shown - since);
}

void SdlBackend::Pace(double sinceLastShown) {
    // Without vsync (offscreen, some drivers) frames would spin as fast as the processor allows.
    // A driver that waits for the display paces the frames itself, and a wait of ours on top of
    // its own would leave the next frame less than a refresh for its work: one that needs most of
    // a refresh would miss it. So we wait only when frames come sooner than the rate allows.
    // Judged on the gap between presents that was not our own wait, averaged over some frames: a
    // driver that does not wait would seem to after each frame we held back, and one that does
    // lets a frame or two through early now and then (at the start, with buffers free). Once we
    // wait, the driver has nothing left to wait for, so the bar is half a frame, not a whole one.
    constexpr double kDriverPacedShare = 0.5;
    constexpr double kGapAveraging = 0.1;
    const int rate = engine_ ? engine_->time().targetFrameRate : 60;
    driverGap_ += kGapAveraging * (std::min(sinceLastShown - lastWait_, 1.0) - driverGap_);
    const bool driverPaces = vsync_ && driverGap_ >= kDriverPacedShare / std::max(rate, 1);
    if (driverPaces) {
        lastWait_ = 0;
        lastPresent_ = Now();
    } else {
        lastWait_ = WaitOutFrame();
    }
}

double SdlBackend::WaitOutFrame() {
    double now = Now();
    double waited = 0;
#ifndef __EMSCRIPTEN__  // a browser calls each frame at the display's refresh, and a page's wait would spin
    const int rate = engine_ ? engine_->time().targetFrameRate : 60;
    const double wait = rate > 0 ? lastPresent_ + 1.0 / rate - now : 0;
    if (wait > 0.001) {
        SDL_Delay(Uint32(wait * 1000));
        waited = Now() - now;
        now += waited;
    }
#endif
    lastPresent_ = now;
    return waited;
}

double SdlBackend::Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace tessera
