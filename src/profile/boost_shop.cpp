/*
 * Stores the boost type before activation, so code run by activation sees it.
 */
#include "profile/boost_shop.h"

#include "platform/game_object.h"

namespace tessera {

void BoostShop::SetBoost(BoostType type) {
    boostType = type;
    gameObject().SetActive(true);
}

}  // namespace tessera
