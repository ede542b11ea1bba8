/*
 * Runs windows and banners by branching on the object's name at activation, at the end of the
 * appear animation and on a button press. OnEnable brings the pictures in line with the store,
 * OnFinished starts what follows the animation, and several buttons end in CloseMenu, which hides
 * the window and may move the level on. The level state is shared through LevelManager::THIS, so
 * the order of SetState and CloseMenu decides which state remains. Windows under one overlay also
 * depend on each other, for the close button and for the back key.
 */
#include "ui/animation_manager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "level/level_manager.h"
#include "items/sound.h"
#include "level/boost_icon.h"
#include "kit/store_keys.h"
#include "kit/windows.h"
#include "platform/audio.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/time.h"
#include "profile/init_script.h"
#include "kit/level_notice.h"
#include "kit/music_base.h"
#include "kit/sound_base.h"

namespace tessera {

namespace {

// Windows that the back key closes; the others need a decision from the player.
// The pause window is not among them: the back key while paused does nothing.
constexpr std::array<std::string_view, 7> kBackClosable = {"MenuPlay", "GemsShop", "LiveShop", "BoostShop",
                                                           "Settings", "BoostInfo", "Reward"};

// Uses activeInHierarchy, so a window whose parent is hidden neither takes the back key nor blocks
// a window beneath it.
bool IsBackClosable(const GameObject& window) {
    return window.activeInHierarchy() &&
           std::find(kBackClosable.begin(), kBackClosable.end(), window.name) != kBackClosable.end();
}

// A path the window lacks is skipped silently, which lets OnEnable and OnDisable run the same
// calls on windows with different layouts.
void SetChildActive(GameObject& window, const std::string& path, bool active) {
    if (GameObject* child = window.FindChild(path)) child->SetActive(active);
}

void SetState(GameState state) {
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(state);
}

// Without a level manager the game counts as being on the map, so Retry still works there, while
// SetState does nothing.
GameState State() { return LevelManager::THIS ? LevelManager::THIS->gameStatus() : GameState::Map; }

/// Only the window on top of its overlay shows its close button: those of the windows beneath it
/// would stand beside its own as a second and a third cross, each closing something else.
void ShowOnlyTopCloseButton(const GameObject& overlay) {
    const GameObject* top = nullptr;
    // Later children lie on top, so the last match wins: with children A, B and C, of which A and
    // C are open, C keeps its cross. With no match top stays null and every cross is hidden.
    for (const GameObject* w : overlay.children())
        if (w->activeSelf() && w->GetComponent<AnimationManager>() && w->FindChild("Image/Close")) top = w;
    for (GameObject* w : overlay.children())
        if (w->GetComponent<AnimationManager>()) SetChildActive(*w, "Image/Close", w == top);
}

}  // namespace

AnimationManager::AnimationManager() {
    // The string is the registered name, so renaming a method leaves its callers working but
    // changing the string does not. Each lambda holds this and must not outlive the behaviour.
    Expose("OnFinished", [this] { OnFinished(); });
    Expose("CloseMenu", [this] { CloseMenu(); });
    Expose("Play", [this] { Play(); });
    Expose("Next", [this] { Next(); });
    Expose("BackToMap", [this] { BackToMap(); });
    Expose("Retry", [this] { Retry(); });
    Expose("PlaySoundButton", [this] { PlaySoundButton(); });
    Expose("SwishSound", [this] { SwishSound(); });
    Expose("GoRate", [this] { GoRate(); });
    Expose("ShowInfo", [this] { ShowInfo(); });
    Expose("ShowGameOver", [this] { ShowGameOver(); });
    ExposePurchases();
}

const std::string& AnimationManager::name() const { return gameObject().name; }

void AnimationManager::ShowStars(int count) {
    for (int i = 1; i <= 3; ++i) SetChildActive(gameObject(), "Image/Star" + std::to_string(i), i <= count);
}

void AnimationManager::OnEnable() {
    if (PlayOnEnable) PlaySound("swish_0");
    if (const GameObject* overlay = gameObject().parent()) ShowOnlyTopCloseButton(*overlay);
    if (name() == "MenuPlay") {
        int32_t level = Engine::Get().store().GetInt(StoreKeys::OpenLevel);
        ShowStars(Engine::Get().store().GetInt(StoreKeys::LevelStars(level)));
    } else if (name() == "PreFailed") {
        PlaySound("gameOver_0");
        SetChildActive(gameObject(), "Video", false);
        // The same window object serves each offer, so the button is made pressable again whatever
        // state the last offer left it in.
        if (GameObject* buy = gameObject().FindChild("Buy"))
            if (auto* button = buy->GetComponent<Button>()) button->interactable = true;
    } else if (name() == "MenuComplete") {
        // Starts with no stars, because StarReveal only switches stars on and would otherwise
        // leave those of an earlier win showing.
        ShowStars(0);
    }
    // A question left unanswered when the window last closed must not greet the player at the next
    // pause.
    if (name() == "MenuPause") ShowGiveUpQuestion(false);
    if (name() == "Settings" || name() == "MenuPause") {
        // Switch takes the off picture as the current setting, so the picture has to match the
        // store here or the first press would go the wrong way.
        SetChildActive(gameObject(), "Image/Sound/SoundOff", Engine::Get().store().GetInt(StoreKeys::Sound) == 0);
        SetChildActive(gameObject(), "Image/Music/MusicOff", Engine::Get().store().GetInt(StoreKeys::Music) == 0);
    }
    SetChildActive(gameObject(), "Image/Video", false);
}

void AnimationManager::OnDisable() {
    SetChildActive(gameObject(), "Image/Video", true);
    if (const GameObject* overlay = gameObject().parent()) ShowOnlyTopCloseButton(*overlay);
}

void AnimationManager::Update() {
    if (!BackKeyUp() || !IsBackClosable(gameObject())) return;
    // One press closes one window, the one on top: the gems window a purchase opened over a shop
    // goes, and the shop stays. A window above that is open, or that this press has just closed,
    // takes the press.
    if (const GameObject* overlay = gameObject().parent()) {
        // Windows may update in either order within a frame. If the upper one runs later it is
        // still active here; if it ran earlier it is already hidden, and only its frame stamp
        // shows that the press is used up.
        const auto& siblings = overlay->children();
        auto self = std::find(siblings.begin(), siblings.end(), &gameObject());
        const bool above = std::any_of(self + 1, siblings.end(), [](const GameObject* w) {
            const auto* manager = w ? w->GetComponent<AnimationManager>() : nullptr;
            return w && (IsBackClosable(*w) || (manager && manager->backClosedFrame_ == Time::frameCount()));
        });
        if (above) return;
    }
    // The stamp outlasts the deactivation, so windows beneath that update later in this frame can
    // still see who took the press.
    backClosedFrame_ = Time::frameCount();
    CloseMenu();
}

void AnimationManager::OnFinished() {
    LevelManager* level = LevelManager::THIS;
    if (name() == "MenuComplete") {
        // Both routines run side by side, so the score counts up while the stars appear.
        StartCoroutine(StarReveal());
        StartCoroutine(ScoreCountUp());
    } else if (name() == "MenuPlay") {
        for (int i = 1; i <= 3; ++i)
            if (GameObject* button = gameObject().FindChild("Image/Boost" + std::to_string(i)))
                if (auto* boost = button->GetComponent<BoostIcon>()) boost->InitBoost();
    } else if (name() == "MenuPause") {
        if (level && level->IsPausable()) {
            // Saved before the change to Pause, or Play would later resume into Pause itself. A
            // level that is not pausable keeps its state.
            level->resumeState = State();
            SetState(GameState::Pause);
        }
    } else if (name() == "MenuFailed" && level) {
        // Mark 2 is the score goal and mark 1 the level's own target. On a score level both test
        // star1, so they always agree.
        TargetCheck(LevelManager::Score >= level->star1, 2);
        switch (level->target) {
            case Target::BLOCKS: TargetCheck(level->targetBlocks < 1, 1); break;
            case Target::INGREDIENT:
            case Target::COLLECT:
                // The counts hold what is still to be collected, so zero means met, and both must
                // be down before the mark is ticked.
                TargetCheck(level->ingrCountTarget[0] <= 0 && level->ingrCountTarget[1] <= 0, 1);
                break;
            case Target::SCORE: TargetCheck(LevelManager::Score >= level->star1, 1); break;
            default: break;
        }
    } else if (name() == "PrePlay") {
        CloseMenu();
        SetState(GameState::WaitForPopup);
    } else if (name() == "PreFailed") {
        // The level is lost only if no moves or seconds are left; with a limit above zero the
        // banner just closes.
        if (level && level->Limit <= 0) SetState(GameState::GameOver);
        SetChildActive(gameObject(), "Video", false);
        // A substring match covers any object with gratzWord in its name. These banners are only
        // hidden, without CloseMenu's sounds or state changes.
        CloseMenu();
    } else if (name().find("gratzWord") != std::string::npos || name() == "NoMoreMatches" ||
               name() == "CompleteLabel") {
        gameObject().SetActive(false);
    }
}

// Star objects count from 1 but their sounds from 0: two earned stars show Star1 with star_0 at
// once, then Star2 with star_1 half a second later.
Routine AnimationManager::StarReveal() {
    int earned = LevelManager::THIS ? LevelManager::THIS->stars : 0;
    for (int i = 1; i <= earned; ++i) {
        SetChildActive(gameObject(), "Image/Star" + std::to_string(i), true);
        PlaySound("star_" + std::to_string(i - 1));
        co_await WaitForSeconds(0.5f);
    }
}

Routine AnimationManager::ScoreCountUp() {
    GameObject* label = gameObject().FindChild("Image/Score");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) co_return;
    // Steps by 500 and stops at the last multiple not above the score: 1200 shows 0, 500, 1000,
    // and the line after the loop supplies the exact 1200.
    for (int32_t shown = 0; shown <= LevelManager::Score; shown += 500) {
        text->text = std::to_string(shown);
        co_await WaitForSeconds(0.00001f);
    }
    text->text = std::to_string(LevelManager::Score);
}

void AnimationManager::CloseMenu() {
    PlaySound("click");
    if (name() == "MenuPreGameOver") ShowGameOver();
    if (name() == "MenuComplete" || name() == "MenuFailed") SetState(GameState::Map);
    // Turns a paused level to WaitAfterClose whichever window closes. Callers that want another
    // state set it after CloseMenu, as Play does for the pause window.
    if (LevelManager::THIS && State() == GameState::Pause) SetState(GameState::WaitAfterClose);
    PlaySound("swish_1");
    gameObject().SetActive(false);
}

void AnimationManager::Play() {
    PlaySound("click");
    if (name() == "MenuPlay") {
        InitScript* profile = InitScript::Instance;
        // The life is spent before the level is prepared. With no life, or no profile, the window
        // stays open and the life shop is asked for instead.
        if (profile && InitScript::Lifes > 0) {
            profile->SpendLife(1);
            SetState(GameState::PrepareGame);
            CloseMenu();
        } else {
            BuyLifeShop();
        }
    } else if (name() == "MenuPause") {
        // CloseMenu leaves the paused level in WaitAfterClose, and the next line replaces that
        // with the state OnFinished saved.
        CloseMenu();
        SetState(LevelManager::THIS ? LevelManager::THIS->resumeState : GameState::Playing);
    } else if (name() == "MenuFailed") {
        SetState(GameState::Map);
        // Back on the map the failed window has nothing more to say; left open it would cover
        // the markers.
        gameObject().SetActive(false);
    } else if (name() == "MenuPreGameOver") {
        PlayPreGameOver();
    }
}

void AnimationManager::Info() {
    // For a paused level CloseMenu sets WaitAfterClose, and PlayTutorial is what later puts it
    // back to Playing.
    OpenWindow(kCanvasGlobal, "Tutorial");
    CloseMenu();
}

void AnimationManager::ShowInfo() { OpenWindow(kCanvasGlobal, "BoostInfo"); }

void AnimationManager::ShowGameOver() {
    PlaySound("gameOver_1");
    OpenWindow(kCanvas, "MenuGameOver");
    gameObject().SetActive(false);
}

void AnimationManager::PlayTutorial() {
    PlaySound("click");
    SetState(GameState::Playing);
}

void AnimationManager::Next() {
    PlaySound("click");
    CloseMenu();
}

void AnimationManager::BackToMap() {
    Time::SetTimeScale(1);
    // Set before CloseMenu, which would otherwise find a paused level and send it through
    // WaitAfterClose first.
    SetState(GameState::GameOver);
    CloseMenu();
}

void AnimationManager::Retry() {
    // Read before closing, so nothing that reacts to the return to the map can change which level
    // is offered again. CloseMenu makes that return for MenuFailed, and the state check below
    // relies on it.
    const int32_t level = Engine::Get().store().GetInt(StoreKeys::OpenLevel);
    CloseMenu();
    if (InitScript* profile = InitScript::Instance; profile && State() == GameState::Map)
        profile->OpenLevelMenuAfterPrompt(level);
}

void AnimationManager::AskGiveUp() {
    PlaySound("click");
    ShowGiveUpQuestion(true);
}

void AnimationManager::ShowGiveUpQuestion(bool ask) {
    SetChildActive(gameObject(), "Image/Title", !ask);
    SetChildActive(gameObject(), "Image/Map", !ask);
    SetChildActive(gameObject(), "Image/AskTitle", ask);
    SetChildActive(gameObject(), "Image/GiveUp", ask);
}

// The two pictures always get opposite values, so a mark from an earlier loss cannot remain beside
// the new one.
void AnimationManager::TargetCheck(bool check, int n) {
    SetChildActive(gameObject(), "Image/TargetCheck" + std::to_string(n), check);
    SetChildActive(gameObject(), "Image/TargetUnCheck" + std::to_string(n), !check);
}

// The off picture is the state: if it is showing, the press sets volume 1, hides it and stores 1;
// if not, volume 0, shown, and 0. Without a player the choice is still saved.
void AnimationManager::Switch(GameObject& Off, AudioSource* player, const char* key) {
    const bool turnOn = Off.activeSelf();
    if (player) player->SetVolume(turnOn ? 1 : 0);
    Off.SetActive(!turnOn);
    Engine::Get().store().SetInt(key, turnOn ? 1 : 0);
    Engine::Get().store().Save();
}

void AnimationManager::SoundOff(GameObject& Off) {
    Switch(Off, SoundBase::Instance ? SoundBase::Instance->source() : nullptr, StoreKeys::Sound.data());
}

void AnimationManager::MusicOff(GameObject& Off) {
    Switch(Off, MusicBase::Instance ? MusicBase::Instance->source() : nullptr, StoreKeys::Music.data());
}

void AnimationManager::PlaySoundButton() { PlaySound("click"); }

void AnimationManager::SwishSound() { PlaySound("swish_1"); }

void AnimationManager::GoRate() {
    // "Rated" stops the prompt for good: only a page that really opened may set it.
    const InitScript* profile = InitScript::Instance;
    // A missing profile is tested first because the address comes from it. Either failure shows
    // the notice and leaves Rated alone, so the prompt can return.
    if (!profile || !Engine::Get().app().OpenURL(profile->RateURL)) {
        ShowLevelNotice("The rating page could not be opened");
        return;
    }
    Engine::Get().store().SetInt(StoreKeys::Rated, 1);
    Engine::Get().store().Save();
}

}  // namespace tessera
