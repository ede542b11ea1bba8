#pragma once
// The boost shop window ("BoostShop" under "CanvasGlobal"), which a boost button opens when the
// player owns none of its boost: the boost's picture and description and three packs to buy.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/boost_type.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace tessera {

class BoostIcon;
class Image;
class Text;
struct Sprite;

/// What the shop offers of one boost: three packs, each a count for a price in gems.
struct BoostProduct {
    const Sprite* icon = nullptr;
    std::string description;
    std::array<int32_t, 3> count{};
    std::array<int32_t, 3> GemPrices{};
};

class BoostShop : public Behaviour {
public:
    /// The window's picture and description of the boost on offer.
    Ref<Image> icon;
    Ref<Text> description;
    /// The boost on offer.
    BoostType boostType = BoostType::None;
    /// The offers, indexed by BoostType value (scene data).
    std::vector<BoostProduct> boostProducts;

    /// Opens the shop on `type`, showing its picture, description and packs on "Image/BuyBoost1..3".
    /// `bought` runs once a pack is bought before the shop closes (the button that opened it takes
    /// up the boost), not when the player leaves without one.
    void SetBoost(BoostType type, std::function<void()> bought = {});
    /// Buys pack `offer` (1 to 3) of the boost on offer at the price the settings give it.
    void BuyBoost(int offer);

    /// The offers of the boost on offer; nullptr for a boost the scene sells nothing of.
    const BoostProduct* Product() const;

    BoostShop();
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Opens on `type` for the button that asked, when this is the game's boost shop.
    void OpenFor(BoostIcon& button, BoostType type);
    Event<BoostIcon&, BoostType>::Subscription shopWanted_;
    /// The shop paused a level in play as it opened, so it resumes that level as it closes.
    bool holdsLevel_ = false;
    std::function<void()> bought_;
};

}  // namespace tessera
