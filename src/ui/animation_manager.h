#pragma once
// The one behaviour of every pop-up window and level-screen banner. What it does is decided by the
// name of its object ("MenuPlay", "PrePlay", "MenuPause", "Settings", "MenuComplete", "PreFailed",
// "MenuFailed", "MenuGameOver", "BoostInfo", banners), compared exactly. A window prepares itself when it opens, its appear
// animation calls OnFinished when it ends, and its buttons call the operations below.
#include <string>

#include "platform/behaviour.h"
#include "platform/routine.h"

namespace tessera {

class AudioSource;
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
    /// Shows "MenuGameOver" on the level screen in place of this window, without the closing sounds.
    void ShowGameOver();

private:
    const std::string& name() const;
    void ShowStars(int count);
    Routine StarReveal();
    Routine ScoreCountUp();
    void Switch(GameObject& Off, AudioSource* player, const char* key);
};

}  // namespace tessera
