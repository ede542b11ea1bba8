// The window operations that spend gems or start a rewarded video: the life shop, the boost shop,
// the continue offer and the pre-game-over window. Each buys through Purchase, so every one reads
// its price from the settings, spends with the cash sound and saves before it gives anything.
#include "level/level_manager.h"
#include "items/sound.h"
#include "kit/windows.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "profile/init_script.h"
#include "profile/life_shop.h"
#include "profile/pre_failed.h"
#include "profile/purchase.h"
#include "ui/animation_manager.h"

namespace tessera {

void AnimationManager::ExposePurchases() {
    Expose("BuyGems", [this] { BuyGems(); });
    Expose("BuyLifeShop", [this] { BuyLifeShop(); });
    Expose("BuyLife", [this] { BuyLife(); });
    Expose("GoOnFailed", [this] { GoOnFailed(); });
    Expose("GiveUp", [this] { GiveUp(); });
    Expose("WaitForGiveUp", [this] { WaitForGiveUp(); });
    Expose("ShowAds", [this] { ShowAds(); });
}

AnimationState* AnimationManager::Banner() const {
    auto* animation = gameObject().GetComponent<Animation>();
    return animation ? (*animation)["bannerFailed"] : nullptr;
}

void AnimationManager::BuyGems() {
    PlaySound("click");
    OpenWindow(kCanvasGlobal, "GemsShop");
}

void AnimationManager::BuyLifeShop() {
    PlaySound("click");
    if (InitScript* profile = InitScript::Instance; profile && InitScript::Lifes < profile->CapOfLife)
        OpenWindow(kCanvasGlobal, "LiveShop");
}

void AnimationManager::BuyLife() {
    PlaySound("click");
    const auto* shop = gameObject().GetComponent<LifeShop>();
    InitScript* profile = InitScript::Instance;
    if (!shop || !profile) return;
    // The countdown may have filled the last life while the shop stood open: then a refill would
    // sell nothing, so it charges nothing.
    if (InitScript::Lifes >= profile->CapOfLife) return CloseMenu();
    if (Purchase(shop->CostIfRefill, [profile] { profile->RestoreLifes(); })) CloseMenu();
}

void AnimationManager::BuyFailed(Button& button) {
    AnimationState* banner = Banner();
    auto* offer = gameObject().GetComponent<PreFailed>();
    // Only while the banner waits: not before it has stopped, and not again once bought.
    if (!banner || banner->speed != 0 || !offer) return;
    Purchase(offer->FailedCost, [&] {
        button.interactable = false;
        GoOnFailed();
    });
}

void AnimationManager::GoOnFailed() {
    if (auto* offer = gameObject().GetComponent<PreFailed>()) offer->answered = true;
    if (AnimationState* banner = Banner()) banner->speed = 1;
    if (LevelManager* level = LevelManager::THIS) GiveContinue(*level);
}

void AnimationManager::GiveUp() {
    PlaySound("click");
    if (auto* offer = gameObject().GetComponent<PreFailed>()) offer->answered = true;
    if (AnimationState* banner = Banner()) banner->speed = 1;
}

void AnimationManager::WaitForGiveUp() {
    auto* offer = gameObject().GetComponent<PreFailed>();
    // An answer given while the banner swung in stands: it plays on.
    if (offer && offer->answered) return;
    if (AnimationState* banner = Banner()) banner->speed = 0;
    // The video button shows only when a video can be watched, so pressing it never leads nowhere.
    if (GameObject* video = gameObject().FindChild("Video"))
        video->SetActive(InitScript::Instance && InitScript::Instance->GetRewardedVidoraAdsReady());
}

bool AnimationManager::BuyBoost(BoostType boostType, int32_t price, int32_t count) {
    PlaySound("click");
    if (!Purchase(price, [&] { InitScript::Instance->BuyBoost(boostType, price, count); })) return false;
    CloseMenu();
    return true;
}

void AnimationManager::PlayPreGameOver() {
    // Sold as a continue, so it gives one, as the continue offer does.
    LevelManager* level = LevelManager::THIS;
    if (level && Purchase(kPreGameOverCost, [level] { GiveContinue(*level); })) gameObject().SetActive(false);
}

void AnimationManager::ShowAds() {
    InitScript* profile = InitScript::Instance;
    if (!profile) return;
    if (name() == "GemsShop") profile->currentReward = RewardedAdsType::GetGems;
    else if (name() == "LiveShop") profile->currentReward = RewardedAdsType::GetLifes;
    else if (name() == "PreFailed") profile->currentReward = RewardedAdsType::GetGoOn;
    if (auto* offer = gameObject().GetComponent<PreFailed>()) offer->answered = true;
    // Closed first: a video that cannot be shown brings the continue offer straight back.
    CloseMenu();
    profile->ShowRewardedAds();
}

}  // namespace tessera
