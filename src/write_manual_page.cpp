// A build step, not a player's command: writes the manual page tessera(6) from the words of
// tessera --help, so the page installed beside the game says what the game's own help says.
//
//   tessera_write_manual_page OUT.6 DATE          DATE is the release's, as YYYY-MM-DD
#include <fstream>
#include <iostream>

#include "tools/manual_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "tessera_write_manual_page: usage: tessera_write_manual_page OUT.6 DATE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    tessera::WriteManualPage(out, TESSERA_VERSION, argv[2]);
    out.close();
    if (!out) {
        std::cerr << "tessera_write_manual_page: " << argv[1] << " cannot be written.\n";
        return 1;
    }
    return 0;
}
