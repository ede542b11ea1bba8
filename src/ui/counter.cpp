/*
 * Keeps a text label equal to one game number, chosen by the name of the label's object. Each
 * LateUpdate resolves a changed name, fetches the number through Number and hands it to Show,
 * which skips unchanged text. The move or time limit takes its own path through ShowLimit, as it
 * also needs a clock format, scale, colours and warning sounds. Numbers from the store are cached
 * against its revision.
 */
#include "ui/counter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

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

// Both thresholds are inclusive: 5 moves or 30 seconds left already count as low.
constexpr int kAlertMoves = 5;
constexpr int kWarningSeconds = 30;
// While the clock stays low the time-out sound repeats, but no more often than this.
constexpr float kTimeOutEvery = 30;

int32_t OpenLevel() { return Engine::Get().store().GetInt(StoreKeys::OpenLevel); }
int32_t BestScore() { return Engine::Get().store().GetInt(StoreKeys::BestScore(OpenLevel())); }

}  // namespace

void Counter_::OnEnable() {
    if (!txt) txt = gameObject().GetComponent<Text>();
    // Taken once only: a font size reduced later to fit long text must not become the new upper
    // bound when the label is enabled again.
    if (txt && largest_ == 0) largest_ = txt->fontSize;
    alert = false;
    lastTime = 0;
}

Counter_::Shows Counter_::ShowsFor(std::string_view name) {
    static constexpr std::pair<std::string_view, Shows> kNames[] = {
        {"Score", Shows::Score},
        {"BestScore", Shows::BestScore},
        {"Lifes", Shows::Lifes},
        {"Gems", Shows::Gems},
        {"Level", Shows::Level},
        {"Limit", Shows::Limit},
        {"TargetBlocks", Shows::TargetBlocks},
        {"TargetIngr1", Shows::TargetIngr1},
        {"TargetIngr2", Shows::TargetIngr2},
        {"TargetScore", Shows::TargetScore},
    };
    for (const auto& [shownName, shows] : kNames)
        if (name == shownName) return shows;
    // An unknown name makes Number return false, so the label keeps its own text.
    return Shows::Nothing;
}

void Counter_::LateUpdate() {
    if (!txt) return;
    // Read every frame, so the label never shows a stale number; the text is rebuilt only when the
    // number changes, which is seldom.
    if (gameObject().name != shownFor_) {
        shownFor_ = gameObject().name;
        shows_ = ShowsFor(shownFor_);
        shown_ = false;
        // stored_ may hold another quantity: a label renamed from Level to BestScore would
        // otherwise show the level number until the store next changed.
        storeRevision_ = 0;
    }
    if (shows_ == Shows::Limit) {
        if (LevelManager::THIS) ShowLimit();
        return;
    }
    int32_t number = 0;
    if (Number(number)) Show(shows_ == Shows::BestScore ? "Best score: " : "", number);
}

// False means the label is left as it is, which is how the target counters behave while there is
// no level manager.
bool Counter_::Number(int32_t& number) {
    const LevelManager* level = LevelManager::THIS;
    switch (shows_) {
        case Shows::Nothing:
        case Shows::Limit:
            return false;
        case Shows::Score:
            number = LevelManager::Score;
            return true;
        case Shows::BestScore:
            number = Stored(BestScore);
            return true;
        case Shows::Lifes:
            number = InitScript::Instance ? InitScript::Instance->GetLife() : 0;
            return true;
        case Shows::Gems:
            number = InitScript::Gems;
            return true;
        case Shows::Level:
            number = Stored(OpenLevel);
            return true;
        case Shows::TargetBlocks:
            if (level) number = level->targetBlocks;
            return level;
        case Shows::TargetIngr1:
            if (level) number = level->ingrCountTarget[0];
            return level;
        case Shows::TargetIngr2:
            if (level) number = level->ingrCountTarget[1];
            return level;
        case Shows::TargetScore:
            if (level) number = level->star1;
            return level;
    }
    return false;
}

// Any write to the store changes the revision, so a new open level refreshes the best score too,
// although that lies under a different key. There is one cache slot, enough because a label shows
// one quantity at a time.
int32_t Counter_::Stored(int32_t (*read)()) {
    const uint64_t revision = Engine::Get().store().revision();
    if (revision != storeRevision_) {
        stored_ = read();
        storeRevision_ = revision;
    }
    return stored_;
}

void Counter_::Show(std::string_view prefix, int32_t number) {
    // The same number gives the same words: when the label still shows them at a size that fits,
    // there is nothing to do, as ShowFitted itself would find.
    if (shown_ && number == shownNumber_ && txt->text == shownWords_ && txt->fontSize <= largest_) return;
    std::string words(prefix);
    words += std::to_string(number);
    // Copied before the move below empties words. Comparing with this copy also reveals when
    // something else has written to the label.
    shownWords_ = words;
    shownNumber_ = number;
    shown_ = true;
    ShowFitted(*txt, std::move(words), largest_);
}

void Counter_::ShowLimit() {
    const LevelManager& level = *LevelManager::THIS;
    if (level.limitType == LIMIT::TIME) {
        // A limit below zero never shows as a negative clock.
        const int32_t left = std::max(level.Limit, 0);
        char clock[16];
        // 95 seconds give 01:35 and 3600 give 60:00, as minutes are not split into hours. Even the
        // largest limit fits the 16 characters.
        std::snprintf(clock, sizeof clock, "%02d:%02d", int(left / 60), int(left % 60));
        txt->text = clock;
        transform().localScale = {kTimeScale, kTimeScale, kTimeScale};
        // Outside Playing, as in a pause, the clock returns to normal colours and stays silent.
        const bool warning = level.Limit <= kWarningSeconds && level.gameStatus() == GameState::Playing;
        Colours(warning);
        if (warning && Time::time() > lastTime + kTimeOutEvery) {
            lastTime = Time::time();
            PlaySound("timeOut");
        }
        return;
    }
    txt->text = std::to_string(level.Limit);
    // Undoes the clock's scale, in case the same label showed a timed level before.
    transform().localScale = {1, 1, 1};
    if (level.Limit > kAlertMoves) {
        // Climbing back above five moves re-arms the sound, so going 5, 4, 9, 5 plays it twice,
        // while 5, 4, 3 plays it once.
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
