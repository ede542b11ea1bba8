// The game in a browser tab. The page's start-up (web/profile_storage.js) has loaded the profile
// folder from the browser's storage before this runs; the browser then calls a frame at each
// display refresh.
#include <emscripten.h>

#include <iostream>

#include "platform/engine.h"
#include "platform/log.h"
#include "tools/play_command.h"
#include "web/browser_loop.h"
#include "web/page_storage.h"

int main() {
    // As the desktop's --verbose: the game's trace lines go to the browser's console only when the
    // page's address asks for them (index.html?verbose).
    if (!EM_ASM_INT({ return new URLSearchParams(location.search).has('verbose') ? 1 : 0; }))
        tessera::SetLogSink([](const std::string&) {});
    tessera::PlayOptions options;
    options.dataDir = tessera::kPageProfileFolder;
    // The page's music stays in memory: a loop written into the profile folder would be copied
    // into the browser's storage on the next save, megabytes each time it changes.
    options.musicCache = false;
    options.rasterCache = false;
    std::unique_ptr<tessera::Engine> engine = tessera::OpenGame(options, std::cerr);
    if (!engine) return 1;
    tessera::RunInBrowser(std::move(engine));
}
