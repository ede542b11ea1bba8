#pragma once
// The player profile: lives, gems, the sound switches, the level last chosen, and the start-up of
// the app around them. It lives for the whole run and writes every change of lives or gems to the
// store at once, so a killed app loses nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/boost_type.h"
#include "platform/event.h"
#include "board/game_state.h"
#include "platform/adverts.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "profile/advert_types.h"

namespace tessera {

class GameObject;
struct LevelReachedEventArgs;

class InitScript : public Behaviour {
public:
    // Settings (scene data).
    int32_t CapOfLife = 10;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int32_t FirstGems = 20;
    /// When false a won level gives back the life spent to start it.
    bool losingLifeEveryGame = false;
    /// Levels started between two rate prompts; 0 never asks.
    int32_t ShowRateEvery = 0;
    /// The store page "Rate us" opens; empty while the game has none.
    std::string RateURL;
    /// The rate prompt, made at start-up under "CanvasGlobal".
    Ref<GameObject> rate;

    static inline InitScript* Instance = nullptr;
    static inline int32_t Lifes = 0;
    static inline int32_t Gems = 0;
    /// Seconds left until the countdown gives the next life.
    static inline float RestLifeTimer = 0;
    /// The time (ISO 8601 text in UTC; older profiles hold local time) from which the countdown
    /// credits time spent away.
    static inline std::string DateOfExit;

    // Adverts (scene data; init_script_adverts.cpp).
    /// The schedule, in order. Set it with SetAdsEvents, which refuses entries that cannot work.
    std::vector<AdEvents> adsEvents;
    bool enableVidoraAds = false;
    bool enableChartboostAds = false;
    /// Placement of rewarded videos; set at every readiness check.
    std::string rewardedVideoZone;
    /// Gems a rewarded video from "GemsShop" gives.
    int32_t rewardedGems = 5;
    /// The reward of the video being shown; kept between videos.
    RewardedAdsType currentReward = RewardedAdsType::GetLifes;
    /// The placement both kinds of video use.
    static constexpr const char* kVideoPlacement = "Rewarded_Android";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Seconds the countdown takes to give one life, from the three settings above.
    float SecondsPerLife() const {
        return TotalTimeForRestLifeHours * 3600 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;
    }
    void AddLife(int32_t count);
    void SpendLife(int32_t count);
    void RestoreLifes();
    int32_t GetLife();
    void AddGems(int32_t count);
    /// Callers check the balance first.
    void SpendGems(int32_t count);
    /// Sets the owned count of a boost (the gems were spent by the shop); `price` is the shop's.
    void BuyBoost(BoostType boostType, int32_t price, int32_t count);
    /// One boost of that kind fewer (the store key is the boost's name), flushed at once. Callers
    /// spend only a boost the player has.
    static void SpendBoost(BoostType boostType);
    /// Logs and writes the stars; the next flush takes them to disk.
    void SaveLevelStarsCount(int32_t level, int32_t starsCount);
    static std::string GetLevelKey(int32_t number);
    /// The map's level-selected event: stores the choice, loads the level and opens "MenuPlay".
    void OnLevelClicked(Behaviour* sender, const LevelReachedEventArgs& args);
    /// Opens "MenuPlay" for level `number`, as its marker does; a level that cannot be loaded
    /// leaves the player on the map with a notice.
    void OpenLevelMenu(int32_t number);
    /// The same, once the rate prompt is answered when it is up: one window asks at a time.
    void OpenLevelMenuAfterPrompt(int32_t number);
    /// A locked marker was clicked: the notice says which wins open it.
    void OnLockedLevelClicked(const LevelReachedEventArgs& args);
    /// A click on the map reached it, not a window over it.
    bool MapTakesClick() const;
    void ShowRate();
    /// Fills the schedule. A counted state's entry with everyLevel below 1 could never be due: it
    /// is refused with a log line.
    void SetAdsEvents(std::vector<AdEvents> events);
    /// Runs the schedule for a level state that has just been set.
    void CheckAdsEvents(GameState state);
    /// Shows an advert of that kind when the kind is enabled.
    void ShowAdByType(AdType adType);
    /// A video without reward, when one is ready; the game stands still under it.
    void ShowVideo();
    bool GetRewardedVidoraAdsReady();
    /// A video whose reward is currentReward, when one is ready. One that is not watched to the end
    /// gives nothing, and a continue offer that started it comes back.
    void ShowRewardedAds();
    /// Gives currentReward.
    void CheckRewardedAds();

    static int32_t lifes() { return Lifes; }
    static void lifes(int32_t value) { Lifes = value; }

private:
    void SaveOnLeave(bool alwaysTimer);
    /// Writes the life countdown's state beside every change and flushes, so a killed app
    /// restarts from where the countdown was: it neither credits time twice nor loses it.
    static void Flush();
    /// Shows a video of the placement with the game held still under it; `onResult` hears the end.
    void ShowHeld(AdvertService::Callback onResult);
    /// A rewarded video that was not watched to the end (or never shown).
    void OnRewardedVideoMissed(AdvertResult result);
    Event<Behaviour*, LevelReachedEventArgs>::Subscription levelSelected_, lockedLevelSelected_;
    /// What the level tells the profile, heard from Awake to OnDestroy, while this is the Instance.
    void ListenToLevel();
    Event<GameState>::Subscription statusSet_;
    Event<>::Subscription levelWon_, endedWithoutMoves_;
    Event<int32_t>::Subscription backOnMap_;
    /// The level whose window waits for the rate prompt to close; 0 when none does.
    int32_t levelMenuAfterPrompt_ = 0;
};

}  // namespace tessera
