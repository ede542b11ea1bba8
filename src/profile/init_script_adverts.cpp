// The profile's adverts: the schedule that ties adverts to level states, and rewarded videos with
// their rewards. Every video holds the game still while it shows.
#include <string>

#include "level/level_manager.h"
#include "kit/windows.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "profile/init_script.h"
#include "kit/level_notice.h"
#include "kit/reward_icon.h"

namespace tessera {

namespace {

constexpr int kGemsIcon = 0;
constexpr int kLifesIcon = 1;

GameState CurrentState() { return LevelManager::THIS ? LevelManager::THIS->gameStatus() : GameState::Map; }

/// Runs a window's own operation (its sounds, its state rules) by name, open or not.
void RunWindowOperation(std::string_view window, std::string_view operation) {
    if (GameObject* w = FindWindow(kCanvasGlobal, window)) w->SendMessage(operation);
}

void OpenReward(int icon) {
    if (GameObject* window = FindWindow(kCanvasGlobal, "Reward"))
        if (GameObject* image = window->FindChild("Image/Icon"))
            if (auto* reward = image->GetComponent<RewardIcon>()) reward->SetIconSprite(icon);
    OpenWindow(kCanvasGlobal, "Reward");
}

}  // namespace

bool IsCountedAdState(GameState state) {
    switch (state) {
        case GameState::GameOver:
        case GameState::Pause:
        case GameState::Playing:
        case GameState::PrepareGame:
        case GameState::PreWinAnimations:
        case GameState::RegenLevel:
        case GameState::Win: return true;
        default: return false;
    }
}

void InitScript::SetAdsEvents(std::vector<AdEvents> events) {
    adsEvents.clear();
    for (AdEvents& entry : events) {
        if (IsCountedAdState(entry.gameEvent) && entry.everyLevel < 1) {
            Log("Advert entry for " + std::string(GameStateName(entry.gameEvent)) + " refused: every " +
                std::to_string(entry.everyLevel) + " can never come round");
            continue;
        }
        adsEvents.push_back(entry);
    }
}

void InitScript::CheckAdsEvents(GameState state) {
    for (AdEvents& entry : adsEvents) {
        if (entry.gameEvent != state) continue;
        if (!IsCountedAdState(state)) {
            ShowAdByType(entry.adType);
            continue;
        }
        // An entry pushed past SetAdsEvents with no valid count is skipped, never divided by.
        if (entry.everyLevel < 1) continue;
        ++entry.calls;
        if (entry.calls % entry.everyLevel == 0) ShowAdByType(entry.adType);
    }
}

void InitScript::ShowAdByType(AdType adType) {
    if ((adType == AdType::ChartboostInterstitial && enableChartboostAds) ||
        (adType == AdType::VidoraAdsVideo && enableVidoraAds))
        ShowVideo();
}

void InitScript::ShowVideo() {
    Log("show Vidora ads video in " + std::string(GameStateName(CurrentState())));
    if (AdvertService::Get().IsReady(kVideoPlacement)) ShowHeld(nullptr);
}

bool InitScript::GetRewardedVidoraAdsReady() {
    rewardedVideoZone = kVideoPlacement;
    return AdvertService::Get().IsReady(rewardedVideoZone);
}

void InitScript::ShowRewardedAds() {
    if (!GetRewardedVidoraAdsReady()) {
        OnRewardedVideoMissed(AdvertResult::Failed);
        return;
    }
    Ref<InitScript> self = this;
    ShowHeld([self](AdvertResult result) {
        InitScript* profile = self.get();
        if (!profile) return;
        if (result == AdvertResult::Finished) profile->CheckRewardedAds();
        else profile->OnRewardedVideoMissed(result);
    });
}

void InitScript::ShowHeld(AdvertService::Callback onResult) {
    // The game stands still under a video: no clock runs down and no banner plays on unseen.
    Engine::Get().time().held = true;
    AdvertService::Get().Show(kVideoPlacement, [onResult = std::move(onResult)](AdvertResult result) {
        Engine::Get().time().held = false;
        if (onResult) onResult(result);
    });
}

void InitScript::OnRewardedVideoMissed(AdvertResult result) {
    // The window that offered the video closed as it started. A continue offer must come back, or
    // the level would wait in PreFailed with nothing to press; a shop has the window under it.
    if (currentReward == RewardedAdsType::GetGoOn && CurrentState() == GameState::PreFailed)
        OpenWindow(kCanvasGlobal, "PreFailed");
    if (result == AdvertResult::Failed) ShowLevelNotice("No video right now. Try again later.");
}

void InitScript::CheckRewardedAds() {
    switch (currentReward) {
        case RewardedAdsType::GetLifes:
            OpenReward(kLifesIcon);
            RestoreLifes();
            RunWindowOperation("LiveShop", "CloseMenu");
            break;
        case RewardedAdsType::GetGems:
            OpenReward(kGemsIcon);
            AddGems(rewardedGems);
            RunWindowOperation("GemsShop", "CloseMenu");
            break;
        case RewardedAdsType::GetGoOn: RunWindowOperation("PreFailed", "GoOnFailed"); break;
    }
}

}  // namespace tessera
