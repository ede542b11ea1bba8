// SDL.h is included so that on platforms where SDL supplies the real entry point (phones, Windows)
// this main becomes SDL_main. Everything else lives in the command line.
#include <SDL.h>

#include "platform/memory.h"
#include "tools/cli.h"

int main(int argc, char** argv) {
    tessera::KeepAllocatorLean();
    return tessera::RunCommandLine(argc, argv);
}
