/*
 * Passes the clip's end event, bound by name, on to startPlay.
 */
#include "board/game_field_anim.h"

namespace tessera {

GameFieldAnim::GameFieldAnim() {
    Expose("EndAnimGamField", [this] { EndAnimGamField(); });
}

void GameFieldAnim::EndAnimGamField() {
    if (startPlay) startPlay();
}

}  // namespace tessera
