#pragma once
// The words of the advert schedule and of rewarded videos. Stored as 32-bit integers, as the scene
// data names them by value.
#include <cstdint>

#include "board/game_state.h"

namespace tessera {

/// Which advert a schedule entry shows. Only the kinds the game enables show anything.
enum class AdType : int32_t { AdmobInterstitial = 0, ChartboostInterstitial = 1, VidoraAdsVideo = 2 };

/// What a rewarded video gives when it is watched to the end.
enum class RewardedAdsType : int32_t { GetLifes = 0, GetGems = 1, GetGoOn = 2 };

/// One entry of the advert schedule: a level state whose start shows an advert.
struct AdEvents {
    GameState gameEvent = GameState::Map;
    AdType adType = AdType::AdmobInterstitial;
    /// For counted states: every everyLevel-th time (at least 1).
    int32_t everyLevel = 1;
    /// Times counted since the app started; never stored.
    int32_t calls = 0;
};

/// States whose entries show only every everyLevel-th time; the others show every time.
bool IsCountedAdState(GameState state);

}  // namespace tessera
