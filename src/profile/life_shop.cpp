/*
 * Writes the refill price onto the window's label each time it is enabled; a missing label is
 * skipped.
 */
#include "profile/life_shop.h"

#include <string>

#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera {

void LifeShop::OnEnable() {
    if (GameObject* price = gameObject().FindChild("Image/BuyLife/Price"))
        if (auto* text = price->GetComponent<Text>()) text->text = std::to_string(CostIfRefill);
}

}  // namespace tessera
