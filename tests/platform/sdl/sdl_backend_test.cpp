/*
 * Runs the SDL window, its input and its sound end to end on offscreen drivers, by pushing made-up
 * SDL events and looking at what the engine reports. The fixture opens a backend, hands it to an
 * Engine and attaches the two; from then on a pushed event waits in SDL's queue until a frame
 * polls it, and the test reads the resulting input state. Drawing tests skip the engine's frame
 * and call Present themselves, finishing pending pictures in between, so that they control what is
 * shown and when. The count of presented frames tells whether a frame was drawn or skipped.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL_opengl.h>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/mixer_audio_device.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

// Keeps every call in order and not just the latest state, so that a pause reported twice shows up
// as an extra entry.
struct PauseListener : Behaviour {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// The engine owns the backend, and window is a plain pointer into it, valid only while that engine
// lives. A test that wants sound resets the engine and calls Open again, which sets both anew.
class SdlBackendTest : public ::testing::Test {
protected:
    void Open(bool sound = false) {
        UseOffscreenDrivers();
        std::string error;
        auto backend = SdlBackend::Open({.assetRoot = kAssets, .width = 180, .height = 320, .sound = sound}, error);
        ASSERT_TRUE(backend) << error;
        // Taken before the move below, after which backend is null.
        window = backend.get();
        engine = std::make_unique<Engine>(EngineConfig{}, std::move(backend));
        // Attaching needs the finished engine, so it cannot be done while the backend is being
        // opened.
        window->Attach(*engine);
    }
    void SetUp() override { Open(); }

    // SDL_PushEvent copies the event and returns 1 when it was queued; 0 would mean a filter
    // dropped it. Event watches run inside this call, before any frame polls the queue.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Frame() { engine->Frame(1.0 / 60); }
    const Input& input() { return engine->input(); }
    float Width() const { return float(window->drawableWidth()); }
    float Height() const { return float(window->drawableHeight()); }

    // Coordinates are in window units with y counted from the top. Passing SDL_TOUCH_MOUSEID as
    // which marks the click as one SDL derived from a finger.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, with y counted from the top.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the key code is filled in and the scancode stays zero, so keys have to be recognised by
    // their code.
    static SDL_Event KeyDown(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Of(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    SdlBackend* window = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlBackendTest, TheEngineDrawsAtTheDrawableSizeOfA916Window) {
    EXPECT_EQ(engine->screenWidth(), window->drawableWidth());
    EXPECT_EQ(engine->screenHeight(), window->drawableHeight());
    EXPECT_NEAR(float(window->windowWidth()) / float(window->windowHeight()), 9.0f / 16.0f, 0.01f);
    Frame();
    EXPECT_EQ(window->presentedFrames(), 1u);
}

// Frames are drawn flat, in order: a depth buffer behind the window would only take memory.
TEST_F(SdlBackendTest, TheWindowKeepsNoDepthBuffer) {
    // The prefix test also lets "opengles2" through, since that name begins with "opengl" too;
    // other renderers have no OpenGL context to ask.
    if (window->rendererName().rfind("opengl", 0) != 0) GTEST_SKIP() << "drawing with " << window->rendererName();
    // Asked of OpenGL itself: SDL's own answer is an error where the buffer is missing.
    using GetIntegers = void(APIENTRY*)(GLenum, GLint*);
    // The function is fetched through SDL, so the test does not have to link against an OpenGL
    // library.
    const auto getIntegers = reinterpret_cast<GetIntegers>(SDL_GL_GetProcAddress("glGetIntegerv"));
    ASSERT_NE(getIntegers, nullptr);
    // Starts at -1 so that a query that writes nothing is not mistaken for zero bits.
    GLint depthBits = -1;
    getIntegers(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 0);
}

TEST_F(SdlBackendTest, AWindowNobodySeesIsNotDrawnAndDrawsAgainAtOnceWhenShown) {
    const auto windowEvent = [this](Uint8 what) {
        SDL_Event e = Of(SDL_WINDOWEVENT);
        // Window events carry the id of the window they are about, so it must be this window's.
        e.window.windowID = SDL_GetWindowID(window->window());
        e.window.event = what;
        return e;
    };
    const std::pair<Uint8, Uint8> hideAndShow[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                                   {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const auto& [hide, show] : hideAndShow) {
        Frame();
        // Read after a frame, so whatever that frame drew is already counted and any later growth
        // comes from the frames below.
        const uint64_t drawn = window->presentedFrames();
        Push(windowEvent(hide));
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(window->presentedFrames(), drawn) << "nothing is drawn while the window cannot be seen";
        // SDL may hand a pushed window event over one poll later than it was pushed.
        Push(windowEvent(show));
        // Two frames allow for the late event. One or both may draw, hence the check for at least
        // one more and not for an exact count.
        Frame();
        Frame();
        EXPECT_GE(window->presentedFrames(), drawn + 1) << "it draws again as soon as it shows";
    }
}

TEST_F(SdlBackendTest, EveryFrameShowsWhatItDrawsAlsoAfterPicturesWereUploaded) {
    // Pictures become textures between frames; a renderer that forgets to texture after an upload
    // shows each picture drawn next as a white box, and soon the whole window white.
    window->KeepPresentedFrames();
    const Sprite marker = Marker();
    DrawList frame;
    frame.background = Color::Black();
    // The list is not cleared between sizes, so each pass adds a larger marker over the earlier
    // ones and needs a picture of a new size while older ones are already in use.
    for (Vec2 size : {Vec2{40, 40}, Vec2{60, 60}, Vec2{80, 80}}) {
        DrawCommand c;
        c.sprite = &marker;
        c.center = {Width() / 2, Height() / 2};
        c.size = size;
        frame.Add(c);
        // The first Present may ask for a picture that is not ready; FinishPending completes it,
        // and the second Present draws with it.
        for (int drawn = 0; drawn < 2; ++drawn) {
            window->Present(frame);
            window->renderer().sprites().FinishPending();
        }
        const std::vector<uint8_t>& pixels = window->presentedPixels();
        ASSERT_EQ(pixels.size(), size_t(window->drawableWidth() * window->drawableHeight() * 4));
        // Takes a point with its origin at the bottom left and finds its four bytes in rows stored
        // from the top. In a window of 180 by 320 pixels, the point (2, 2) lies in row 320 - 1 - 2
        // = 317, at byte (317 * 180 + 2) * 4 = 228248.
        const auto at = [&](float x, float y) {
            const size_t i = (size_t(Height() - 1 - y) * size_t(window->drawableWidth()) + size_t(x)) * 4;
            return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
        };
        // A quarter of the size from the centre is the middle of a quadrant, away from edges: for
        // size 40 the samples lie 10 pixels up and left, where the marker is red, and 10 down and
        // right, where it is yellow.
        const float quarter = size.x / 4;
        EXPECT_TRUE(Near(at(Width() / 2 - quarter, Height() / 2 + quarter), kRed)) << window->rendererName();
        EXPECT_TRUE(Near(at(Width() / 2 + quarter, Height() / 2 - quarter), kYellow)) << window->rendererName();
        EXPECT_TRUE(Near(at(2, 2), kBlack)) << window->rendererName();
    }
}

TEST_F(SdlBackendTest, AFrameTheWindowShowsAlreadyIsNotDrawnAgainUntilSomethingChanges) {
    const Sprite marker = Marker();
    DrawList frame;
    DrawCommand c;
    c.sprite = &marker;
    c.center = {Width() / 2, Height() / 2};
    c.size = {60, 60};
    frame.Add(c);
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.text = "Still";
    label.fontSize = 20;
    label.center = {Width() / 2, 30};
    label.size = {100, 30};
    frame.Add(label);
    // The first frame shows stand-ins while the workers make the pictures; the next has them all.
    window->Present(frame);
    window->renderer().sprites().FinishPending();
    window->renderer().texts().FinishPending();
    window->Present(frame);
    const uint64_t drawn = window->presentedFrames();
    for (int i = 0; i < 3; ++i) window->Present(frame);
    EXPECT_EQ(window->presentedFrames(), drawn) << "the same picture again is not drawn";

    DrawList moved = frame;
    moved.Clear();
    // One pixel is enough to make the list differ from the one on screen. The label is added again
    // unchanged, after the sprite as before.
    c.center.x += 1;
    moved.Add(c);
    moved.Add(label);
    window->Present(moved);
    EXPECT_EQ(window->presentedFrames(), drawn + 1) << "a sprite moved by a pixel is drawn";
    // The comparison is with the frame shown last, so the moved list is drawn once and then
    // skipped as well.
    window->Present(moved);
    EXPECT_EQ(window->presentedFrames(), drawn + 1);

    // Uncovered, the window must be drawn again though the game holds still.
    SDL_Event exposed = Of(SDL_WINDOWEVENT);
    exposed.window.windowID = SDL_GetWindowID(window->window());
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    Push(exposed);
    // Present does not poll events, so they are pumped by hand here. The total of drawn + 2 is one
    // frame for the move and one for the uncovering.
    window->PumpEvents(*engine);
    window->Present(moved);
    EXPECT_EQ(window->presentedFrames(), drawn + 2);
}

TEST_F(SdlBackendTest, TheTaskBarKnowsTheWindowByTheGamesNameAndMenuEntry) {
    EXPECT_STREQ(SDL_GetWindowTitle(window->window()), "Tessera");
    // The class the desktop matches against the menu entry's name, unless the player set one.
    EXPECT_STREQ(SDL_getenv("SDL_VIDEO_X11_WMCLASS"), TESSERA_APP_ID);
    // X11 and Wayland each have their own variable in SDL, so both are checked whichever one the
    // desktop uses.
    EXPECT_STREQ(SDL_getenv("SDL_VIDEO_WAYLAND_WMCLASS"), TESSERA_APP_ID);
}

TEST_F(SdlBackendTest, ResizingTheWindowChangesTheScreenSize) {
    SDL_SetWindowSize(window->window(), 240, 400);
    // The new size reaches the engine with the next frame. The offscreen window has one pixel to a
    // window unit, so the same numbers come back.
    Frame();
    EXPECT_EQ(engine->screenWidth(), 240);
    EXPECT_EQ(engine->screenHeight(), 400);
}

TEST_F(SdlBackendTest, TheMouseIsThePointerWithTheOriginBottomLeft) {
    // Drawable pixels per window unit. Input is reported in pixels from the bottom left, so with a
    // scale of 1 and a height of 320 a press at (30, 40) becomes (30, 280).
    float scale = Width() / float(window->windowWidth());
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
    Frame();
    EXPECT_TRUE(input().pointerDown());
    EXPECT_EQ(input().pointer(), Vec2(30 * scale, Height() - 40 * scale));

    // The move and the release arrive in the same frame, and neither may hide the other: the
    // pointer has moved, is up and is no longer held, and it stands where it was let go.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 50;
    move.motion.y = 10;
    Push(move);
    Push(Mouse(SDL_MOUSEBUTTONUP, 50, 10));
    Frame();
    EXPECT_TRUE(input().pointerMoved());
    EXPECT_TRUE(input().pointerUp());
    EXPECT_FALSE(input().pointerHeld());
    EXPECT_EQ(input().pointer(), Vec2(50 * scale, Height() - 10 * scale));
}

TEST_F(SdlBackendTest, TheWheelIsReportedInNotchesForOneFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    // The whole-number x stays 0, so the sideways scroll can come only from the precise value. Two
    // events in one frame add up: x is 2 * -0.5 = -1 and y is 2 * 1 = 2.
    wheel.wheel.preciseX = -0.5f;
    Push(wheel);
    Push(wheel);
    wheel.wheel.which = SDL_TOUCH_MOUSEID;  // a touch's scroll is its own drag already
    Push(wheel);
    Frame();
    EXPECT_EQ(input().wheel(), (Vec2{-1, 2}));
    // With no new event the wheel is back at zero, so scrolling does not carry over into the next
    // frame.
    Frame();
    EXPECT_EQ(input().wheel(), Vec2{});
}

TEST_F(SdlBackendTest, ATouchIsOnePressNotTwo) {
    // SDL reports the finger and then the same press again as a mouse click from the touch device.
    Push(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    // The same spot as the finger: a quarter of 180 is 45 and a quarter of 320 is 80.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 45, 80, SDL_TOUCH_MOUSEID));
    Frame();
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    EXPECT_EQ(input().touches()[0].phase, Touch::Phase::Began);
    // The finger's y of 0.25 from the top becomes 0.75 of the height from the bottom, and SDL's
    // finger id 77 becomes the game's number 0.
    EXPECT_EQ(input().touches()[0].position, Vec2(0.25f * Width(), 0.75f * Height()));
    EXPECT_TRUE(input().pointerDown());
    EXPECT_EQ(input().pointer(), Vec2(0.25f * Width(), 0.75f * Height()));

    Push(Mouse(SDL_MOUSEBUTTONUP, 45, 80, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(input().pointerHeld()) << "the synthetic release is ignored; the finger is still down";
    Push(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    Frame();
    EXPECT_TRUE(input().pointerUp());
}

TEST_F(SdlBackendTest, OnlyTheFirstFingerMovesThePointerAndFingerNumbersAreReused) {
    Push(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f));
    Frame();
    ASSERT_EQ(input().touches().size(), 2u);
    EXPECT_EQ(input().touches()[1].fingerId, 1);
    // Finger 901 holds number 1 while 900 still has the pointer, so this motion changes its touch
    // and nothing else.
    Push(Finger(SDL_FINGERMOTION, 901, 0.2f, 0.2f));
    Frame();
    EXPECT_EQ(input().pointer(), Vec2(0.5f * Width(), 0.5f * Height())) << "the second finger leaves the pointer alone";
    EXPECT_EQ(input().touches()[1].phase, Touch::Phase::Moved);

    Push(Finger(SDL_FINGERUP, 900, 0.5f, 0.5f));
    Frame();
    EXPECT_TRUE(input().pointerUp());
    // A further frame lets the lifted finger leave the list, so that its number is free when the
    // next one comes down.
    Frame();
    Push(Finger(SDL_FINGERDOWN, 902, 0.7f, 0.7f));
    Frame();
    ASSERT_EQ(input().touches().size(), 2u);
    // Place in the list and finger number are separate: the finger that stayed down is now at
    // index 0 with number 1, and the newcomer is at index 1 with number 0.
    EXPECT_EQ(input().touches()[1].fingerId, 0) << "a new finger takes the lowest free number";
    EXPECT_TRUE(input().pointerDown()) << "and, with no finger on the pointer, becomes it";
}

TEST_F(SdlBackendTest, GameKeysIncludingThePhonesBackButton) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // Two codes lead to Escape. Each key is released before the next is pressed, so the back
    // button has to count as a fresh press and not as Escape still held.
    const Case cases[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space},
                          {SDLK_w, Key::W},           {SDLK_l, Key::L},            {SDLK_F2, Key::F2},
                          {SDLK_F3, Key::F3},         {SDLK_u, Key::U},            {SDLK_q, Key::Q}};
    for (const Case& c : cases) {
        Push(KeyDown(c.code));
        Frame();
        EXPECT_TRUE(input().keyDown(c.key)) << SDL_GetKeyName(c.code);
        SDL_Event up = KeyDown(c.code);
        up.type = SDL_KEYUP;
        Push(up);
        Frame();
    }
    // A key the game does not use must set none of the keys, which is checked over the whole range
    // below Key::Count.
    Push(KeyDown(SDLK_x));
    Frame();
    for (int k = 0; k < int(Key::Count); ++k) EXPECT_FALSE(input().keyDown(Key(k)));
}

TEST_F(SdlBackendTest, LeavingFlushesAtOnceAndPausesOnce) {
    auto& listener = GameObject::Create("listener")->AddComponent<PauseListener>();
    int flushes = 0;
    engine->onBackground = [&] { ++flushes; };
    Push(Of(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_EQ(flushes, 1) << "flushed as the event is sent, before any frame polls it";
    // Leaving is reported a second time as lost focus. Both events are polled by the frame below,
    // and the listener must still hear a single pause.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(window->window());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frame();
    EXPECT_EQ(listener.heard, std::vector<bool>{true});
    Push(Of(SDL_APP_DIDENTERFOREGROUND));
    Frame();
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine->quitRequested());
    Push(Of(SDL_QUIT));
    Frame();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SdlBackendTest, NoSoundDeviceKeepsTheSilentOneWithOneLogLine) {
    // SetUp has already opened a backend without sound. It is closed first so that the new one
    // starts under the changed environment.
    engine.reset();
    const char* before = getenv("SDL_AUDIODRIVER");
    // Copied because the text getenv points to may change once setenv is called.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    auto previous = SetLogSink([&](const std::string& line) { lines.push_back(line); });
    Open(/*sound=*/true);
    // Put back before the checks, because the temporary sink refers to the local list of lines.
    SetLogSink(previous);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // The engine still has an audio device to call, so the game's code needs no case of its own
    // for missing sound.
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&engine->audio()), nullptr);
    // The window may say which renderer it passed over for one that draws; sound has one line.
    std::erase_if(lines, [](const std::string& line) { return line.rfind("Drawing with ", 0) == 0; });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("No sound", 0), 0u) << lines[0];
}

TEST_F(SdlBackendTest, WithASoundDeviceTheMixerPlays) {
    engine.reset();
    Open(/*sound=*/true);
    // Asks for the concrete type, since the engine would also hold a device if opening sound had
    // fallen back to silence.
    ASSERT_NE(dynamic_cast<MixerAudioDevice*>(&engine->audio()), nullptr);
}

TEST(SdlBackendStart, SaysOnceWhenVideoHasStartedAndNoWindowIsOpenYet) {
    UseOffscreenDrivers();
    int calls = 0;
    bool videoUp = false, windowOpen = false;
    SdlBackendOptions options{.assetRoot = kAssets, .width = 180, .height = 320, .sound = false};
    // Called from inside Open, so what matters is noted down here and checked after Open has
    // returned.
    options.videoStarted = [&] {
        ++calls;
        videoUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        // SDL numbers windows from 1 and gives null for an id that has no window, so walking the
        // first 63 ids finds a window without knowing its id.
        for (Uint32 id = 1; id < 64; ++id) windowOpen = windowOpen || SDL_GetWindowFromID(id);
    };
    std::string error;
    // The opened backend is a temporary and is closed again at the end of this statement; the
    // checks below use only the noted values.
    ASSERT_TRUE(SdlBackend::Open(options, error)) << error;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(videoUp);
    EXPECT_FALSE(windowOpen);
}

}  // namespace
}  // namespace tessera
