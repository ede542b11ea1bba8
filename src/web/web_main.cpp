// The game in a browser tab. The page (web/index.html) has mounted the profile folder from the
// browser's storage before this runs; the browser then calls a frame at each display refresh.
#include <iostream>

#include "platform/engine.h"
#include "tools/play_command.h"
#include "web/browser_loop.h"
#include "web/page_storage.h"

int main() {
    tessera::PlayOptions options;
    options.dataDir = tessera::kPageProfileFolder;
    // The page's music stays in memory: a loop written into the profile folder would be copied
    // into the browser's storage on the next save, megabytes each time it changes.
    options.musicCache = false;
    std::unique_ptr<tessera::Engine> engine = tessera::OpenGame(options, std::cerr);
    if (!engine) return 1;
    tessera::RunInBrowser(std::move(engine));
}
