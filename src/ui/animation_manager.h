#pragma once
// The one behaviour of every pop-up window and level-screen banner. What it does is decided by the
// name of its object ("MenuPlay", "PrePlay", "MenuPause", "Settings", "MenuComplete", "PreFailed",
// "MenuFailed", "MenuGameOver", "BoostInfo", the shops, banners), compared exactly. A window prepares
// itself when it opens, its appear animation calls OnFinished when it ends, and its buttons call the
// operations below.
#include <cstdint>
#include <string>

#include "board/boost_type.h"
#include "platform/behaviour.h"
#include "platform/routine.h"

namespace tessera {

struct AnimationState;
class AudioSource;
class Button;
class GameObject;

class AnimationManager : public Behaviour {
public:
    /// Play the opening sound when the window becomes active.
    bool PlayOnEnable = true;

    AnimationManager();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The end of the appear animation.
    void OnFinished();
    void CloseMenu();
    /// The window's main button.
    void Play();
    void Next();
    /// Leaves the level as lost.
    void BackToMap();
    /// "MenuFailed": back to the map and straight into the pre-level window of the same level, so
    /// a new try costs a life only when its Play is pressed (and, without one, opens the life shop).
    void Retry();
    /// "MenuPause": the give-up button asks whether to lose a life before "GiveUp" does it.
    void AskGiveUp();
    /// Ticks goal mark `n` of "MenuFailed" (or clears it).
    void TargetCheck(bool check, int n);
    /// The sound and music switches; `Off` is the switch's off picture.
    void SoundOff(GameObject& Off);
    void MusicOff(GameObject& Off);
    void PlaySoundButton();
    void SwishSound();
    void GoRate();
    /// Opens the help pages "Tutorial" and closes this window.
    void Info();
    /// The help pages' play button: back to the level.
    void PlayTutorial();
    /// Opens the boost descriptions "BoostInfo" over this window.
    void ShowInfo();
    /// Hides this window and opens "MenuGameOver" on the level screen.
    void ShowGameOver();

    // Shops and the continue offer (window_purchases.cpp). Prices come from the settings of the
    // window's shop, never from what its labels show.
    /// Opens "GemsShop".
    void BuyGems();
    /// Opens "LiveShop" while lives are missing.
    void BuyLifeShop();
    /// "LiveShop": every life back for the shop's price.
    void BuyLife();
    /// "PreFailed": a continue for the offer's price, only while its banner waits (so never twice).
    void BuyFailed(Button& button);
    /// "PreFailed": the extra moves or seconds, and play goes on (also a watched video's reward).
    void GoOnFailed();
    /// "PreFailed": the player declines; the banner plays out and the level is lost.
    void GiveUp();
    /// "PreFailed": the banner's event where it stops to wait for the player.
    void WaitForGiveUp();
    /// `count` boosts of `boostType` for `price` gems, then the shop closes; false when the player
    /// is short of gems (the gems shop opens instead).
    bool BuyBoost(BoostType boostType, int32_t price, int32_t count);
    /// A window's video button: a rewarded video whose reward the window's name decides.
    void ShowAds();

private:
    void ExposePurchases();
    /// "MenuPreGameOver"'s play button: a continue for its fixed price.
    void PlayPreGameOver();
    /// The continue offer's banner clip, while this is "PreFailed".
    AnimationState* Banner() const;
    const std::string& name() const;
    void ShowStars(int count);
    /// "MenuPause": the give-up question in place of the title and the give-up button, or back.
    void ShowGiveUpQuestion(bool ask);
    Routine StarReveal();
    Routine ScoreCountUp();
    void Switch(GameObject& Off, AudioSource* player, const char* key);

    /// The frame in which the back key last closed this window.
    uint64_t backClosedFrame_ = 0;
};

}  // namespace tessera
