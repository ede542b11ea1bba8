#include "ui/boost_shop.h"

#include <utility>

#include "kit/windows.h"
#include "level/boost_icon.h"
#include "level/level_manager.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"
#include "ui/animation_manager.h"

namespace tessera {

namespace {

void SetLabel(GameObject& window, const std::string& path, std::string value) {
    if (GameObject* o = window.FindChild(path))
        if (auto* text = o->GetComponent<Text>()) text->text = std::move(value);
}

}  // namespace

const BoostProduct* BoostShop::Product() const {
    const auto index = size_t(boostType);
    return index < boostProducts.size() ? &boostProducts[index] : nullptr;
}

// Heard from creation on: the window is closed, and may never have woken, when a button asks.
BoostShop::BoostShop() {
    shopWanted_ = BoostIcon::OnShopWanted.Add([this](BoostIcon& button, BoostType type) { OpenFor(button, type); });
}

void BoostShop::OpenFor(BoostIcon& button, BoostType type) {
    // The shop the game opens is the one under the app-wide overlay while that overlay is up.
    if (FindWindow(kCanvasGlobal, "BoostShop") != &gameObject()) return;
    // Before a level the player came for this boost: once bought, it is chosen for the level at
    // once, as a second press would have chosen it. During play a bought boost waits for its
    // press, so a boost that acts at once is not spent unasked.
    const LevelManager* level = LevelManager::THIS;
    Ref<BoostIcon> chosen = &button;
    std::function<void()> choose = [chosen] {
        if (BoostIcon* boost = chosen.get()) boost->ActivateBoost();
    };
    SetBoost(type, level && level->GameStatus == GameState::Map ? choose : nullptr);
}

void BoostShop::SetBoost(BoostType type, std::function<void()> bought) {
    boostType = type;
    bought_ = std::move(bought);
    gameObject().SetActive(true);
    const BoostProduct* product = Product();
    if (!product) {
        Log("The boost shop sells no " + std::string(BoostTypeName(type)));
        return;
    }
    if (Image* picture = icon.get()) picture->sprite = product->icon;
    if (Text* words = description.get()) words->text = product->description;
    for (int i = 1; i <= 3; ++i) {
        const std::string offer = "Image/BuyBoost" + std::to_string(i);
        SetLabel(gameObject(), offer + "/Count", "x" + std::to_string(product->count[size_t(i - 1)]));
        SetLabel(gameObject(), offer + "/Price", std::to_string(product->GemPrices[size_t(i - 1)]));
    }
}

// A boost button opens the shop in the middle of a level: the level stands still while the player
// shops, or a time level's clock would run out behind the window.
void BoostShop::OnEnable() {
    LevelManager* level = LevelManager::THIS;
    holdsLevel_ = level && level->gameStatus() == GameState::Playing;
    if (holdsLevel_) level->gameStatus(GameState::Pause);
}

void BoostShop::OnDisable() {
    bought_ = {};
    LevelManager* level = LevelManager::THIS;
    if (!std::exchange(holdsLevel_, false) || !level) return;
    // Closing a window while paused leaves the level waiting; the shop hands it back to play.
    if (level->gameStatus() == GameState::Pause || level->gameStatus() == GameState::WaitAfterClose)
        level->gameStatus(GameState::Playing);
}

void BoostShop::BuyBoost(int offer) {
    const BoostProduct* product = Product();
    auto* window = gameObject().GetComponent<AnimationManager>();
    if (!product || !window || offer < 1 || offer > 3) return;
    // Kept aside: a purchase closes the shop, and closing forgets it.
    const std::function<void()> bought = bought_;
    // The labels only show these numbers: the settings are what is sold.
    const int32_t price = product->GemPrices[size_t(offer - 1)], count = product->count[size_t(offer - 1)];
    if (window->BuyBoost(boostType, price, count) && bought) bought();
}

}  // namespace tessera
