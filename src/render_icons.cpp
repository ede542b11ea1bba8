// A build step, not a player's command, so it lives outside `tessera` and its --help: renders the
// game's icon into the PNG sizes a desktop icon theme asks for, with the very rasteriser the game
// draws its sprites and its window icon with, so every size matches what the game shows.
//
//   tessera_render_icons ICON.svg OUT_DIR SIDE...      writes OUT_DIR/SIDE.png for every side
#include <iostream>

#include "platform/sdl/app_icon.h"
#include "tools/arguments.h"

int main(int argc, char** argv) {
    using namespace tessera;
    constexpr int kUsageError = 2;
    ArgumentReader args(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    std::string svg = args.Next(), dir = args.Next(), error;
    std::vector<int> sides;
    while (!args.done()) {
        int64_t side = 0;
        if (!args.Integer("each side", kMinIconSide, kMaxIconSide, side, error)) {
            std::cerr << "tessera_render_icons: " << error << "\n";
            return kUsageError;
        }
        sides.push_back(int(side));
    }
    if (sides.empty()) {
        std::cerr << "tessera_render_icons: usage: tessera_render_icons ICON.svg OUT_DIR SIDE...\n";
        return kUsageError;
    }
    if (!WriteAppIconPngs(svg, dir, sides, error)) {
        std::cerr << "tessera_render_icons: " << error << "\n";
        return 1;
    }
    return 0;
}
