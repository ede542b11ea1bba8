#include "ui/counter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "level/level_manager.h"
#include "items/sound.h"
#include "kit/store_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/time.h"
#include "profile/init_script.h"
#include "kit/fit_text.h"

namespace tessera {

namespace {

constexpr int kAlertMoves = 5;
constexpr int kWarningSeconds = 30;
// While the clock stays low the time-out sound repeats, but no more often than this.
constexpr float kTimeOutEvery = 30;

int32_t OpenLevel() { return Engine::Get().store().GetInt(StoreKeys::OpenLevel); }

}  // namespace

void Counter_::OnEnable() {
    if (!txt) txt = gameObject().GetComponent<Text>();
    if (txt && largest_ == 0) largest_ = txt->fontSize;
    alert = false;
    lastTime = 0;
}

void Counter_::LateUpdate() {
    if (!txt) return;
    const std::string& name = gameObject().name;
    const LevelManager* level = LevelManager::THIS;
    if (name == "Score") Show(std::to_string(LevelManager::Score));
    else if (name == "BestScore")
        Show("Best score: " + std::to_string(Engine::Get().store().GetInt(StoreKeys::BestScore(OpenLevel()))));
    else if (name == "Lifes") Show(InitScript::Instance ? std::to_string(InitScript::Instance->GetLife()) : "0");
    else if (name == "Gems") Show(std::to_string(InitScript::Gems));
    else if (name == "Level") Show(std::to_string(OpenLevel()));
    else if (!level) return;
    else if (name == "Limit") ShowLimit();
    else if (name == "TargetBlocks") Show(std::to_string(level->targetBlocks));
    else if (name == "TargetIngr1") Show(std::to_string(level->ingrCountTarget[0]));
    else if (name == "TargetIngr2") Show(std::to_string(level->ingrCountTarget[1]));
    else if (name == "TargetScore") Show(std::to_string(level->star1));
}

void Counter_::Show(std::string words) {
    ShowFitted(*txt, std::move(words), largest_);
}

void Counter_::ShowLimit() {
    const LevelManager& level = *LevelManager::THIS;
    if (level.limitType == LIMIT::TIME) {
        // A limit below zero never shows as a negative clock.
        const int32_t left = std::max(level.Limit, 0);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", int(left / 60), int(left % 60));
        txt->text = clock;
        transform().localScale = {kTimeScale, kTimeScale, kTimeScale};
        const bool warning = level.Limit <= kWarningSeconds && level.gameStatus() == GameState::Playing;
        Colours(warning);
        if (warning && Time::time() > lastTime + kTimeOutEvery) {
            lastTime = Time::time();
            PlaySound("timeOut");
        }
        return;
    }
    txt->text = std::to_string(level.Limit);
    transform().localScale = {1, 1, 1};
    if (level.Limit > kAlertMoves) {
        alert = false;
        Colours(false);
        return;
    }
    Colours(true);
    if (!alert) {
        alert = true;
        PlaySound("alert");
    }
}

void Counter_::Colours(bool warning) {
    txt->color = warning ? kWarningText : kNormalText;
    txt->outlineColor = warning ? kWarningOutline : kNormalOutline;
}

}  // namespace tessera
