/*
 * Charges gems for goods and extends a lost level; GiveContinue itself takes no payment, so
 * callers settle that.
 */
#include "profile/purchase.h"

#include "level/level_manager.h"
#include "kit/windows.h"
#include "profile/init_script.h"

namespace tessera {

bool Purchase(int32_t price, const std::function<void()>& deliver) {
    InitScript* profile = InitScript::Instance;
    if (!profile) return false;
    // An exact balance is enough: 12 gems cover a price of 12.
    if (InitScript::Gems < price) {
        OpenWindow(kCanvasGlobal, "GemsShop");
        return false;
    }
    profile->SpendGems(price);
    if (deliver) deliver();
    return true;
}

void GiveContinue(LevelManager& level) {
    // Raised first, so whatever reacts to Playing sees the new limit.
    level.Limit += level.limitType == LIMIT::MOVES ? level.ExtraFailedMoves : level.ExtraFailedSecs;
    level.gameStatus(GameState::Playing);
}

}  // namespace tessera
