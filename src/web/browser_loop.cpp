#include "web/browser_loop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine.h"

namespace tessera {

namespace {

std::unique_ptr<Engine> page;
double lastFrame = 0;

// The longest frame the game is told about: after a hidden spell (no callbacks at all) the game
// goes on from where it stood rather than leaping over seconds, as a window does after a stall.
constexpr double kLongestFrameSeconds = 0.25;

void RunFrame() {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::clamp(now - lastFrame, 0.0, kLongestFrameSeconds);
    lastFrame = now;
    page->Frame(dt);
}

}  // namespace

Engine* PageEngine() { return page.get(); }

/// The page's visibilitychange: 1 hidden, 0 shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_page_hidden(int hidden) {
    if (!page) return;
    // A hidden tab gets no frames, and the browser may end it without another word: the game
    // hears of it now, as a phone's app going to the background does (the level pauses, the
    // profile is saved with the time of leaving, which the life countdown credits on return).
    SDL_Event event{};
    event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    page->backend().PumpEvents(*page);
}

void RunInBrowser(std::unique_ptr<Engine> engine) {
    page = std::move(engine);
    lastFrame = emscripten_get_now() / 1000.0;
    EM_ASM({
        document.addEventListener('visibilitychange', function() { Module._tessera_page_hidden(document.hidden ? 1 : 0); });
    });
    // 0: at the display's own rate, through requestAnimationFrame. The call does not return.
    emscripten_set_main_loop(RunFrame, 0, 1);
    std::abort();
}

}  // namespace tessera
