#include "tools/window_shot.h"

#include <algorithm>

#include "board/boost_type.h"
#include "level/level_manager.h"
#include "kit/windows.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "tools/scenario_game.h"
#include "tools/sim_policy.h"
#include "ui/animation_manager.h"
#include "kit/level_notice.h"

namespace tessera {

namespace {

// Long enough for any window's appear animation to end.
constexpr double kSettleSeconds = 1.5;
// Far more moves than any level gives.
constexpr int kMostMoves = 400;
// What the notice says when it is shown on its own: one of the game's own notices.
constexpr const char* kSampleNotice = "Your lives are full";

enum class Route {
    Map,        ///< opened over the map
    Marker,     ///< the pre-level window of a chosen level
    PrePlay,    ///< the goals window as a level starts
    Level,      ///< opened over a level in play
    NoBombs,    ///< the bomb button of a level in play, with no bombs left
    Pause,      ///< the pause button during play
    Won,        ///< after the level's goal is met
    Continue,   ///< as the moves run out
    Lost,       ///< after the continue offer runs out
};

struct Known {
    const char* name;
    Route route;
    /// Opened here once the route is played, as its button would open it; otherwise the route's
    /// play opens it by itself.
    bool openedByButton;
};

constexpr Known kWindows[] = {
    {"MenuPlay", Route::Marker, false},    {"Settings", Route::Map, true},       {"BoostInfo", Route::Marker, true},
    {"PrePlay", Route::PrePlay, false},    {"MenuPause", Route::Pause, false},   {"Tutorial", Route::Pause, false},
    {"BoostShop", Route::NoBombs, false},     {"MenuComplete", Route::Won, false},  {"PreFailed", Route::Continue, false},
    {"MenuFailed", Route::Lost, false},    {"MenuGameOver", Route::Level, true},   {"LevelNotice", Route::Map, true},
};

/// A window not listed above opens by its button, over the map if it is app-wide, over a level
/// otherwise.
Known KnownOf(const std::string& name) {
    for (const Known& k : kWindows)
        if (name == k.name) return k;
    return {nullptr, FindWindow(kCanvasGlobal, name) ? Route::Map : Route::Level, true};
}

/// Plays the level as the greedy bot does until its goal is met, so the won window shows what a
/// player's win shows: the stars earned and the score made. "" or why it was not won.
std::string PlayToWin(ScenarioGame& game) {
    LevelManager* level = LevelManager::THIS;
    Random choices;
    for (int move = 0; level && move < kMostMoves; ++move) {
        if (std::string r = game.Settle(); !r.empty()) return r;
        const GameState state = level->gameStatus();
        if (state == GameState::PreWinAnimations || state == GameState::Win) return "";
        if (state != GameState::Playing) break;
        const std::vector<SimMove> moves = AcceptedSwaps(*level);
        if (moves.empty()) {
            game.Wait(0.5);  // a reshuffle is on its way
            continue;
        }
        const SimMove& m = ChooseMove(SimPolicy::Greedy, *level, moves, choices);
        game.Swap(m.col, m.row, m.direction);
    }
    return "the level was not won by playing it; another --seed may win it";
}

bool IsOpen(const std::string& name) {
    GameObject* window = FindWindowAnywhere(name);
    return window && window->activeInHierarchy();
}

}  // namespace

const std::vector<std::string>& ReachableWindows() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Known& k : kWindows) all.push_back(k.name);
        return all;
    }();
    return names;
}

std::vector<std::string> WindowNames() {
    std::vector<std::string> names = ReachableWindows();
    for (GameObject* o : Engine::Get().scene().objects())
        if (o && !o->destroyed() && o->GetComponent<AnimationManager>() && o->parent() &&
            (o->parent()->name == kCanvasGlobal || o->parent()->name == kCanvas))
            names.push_back(o->name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string ShowWindow(ScenarioGame& game, const std::string& name, int level) {
    if (!FindWindowAnywhere(name)) {
        std::string known;
        for (const std::string& window : WindowNames()) known += (known.empty() ? "" : ", ") + window;
        return "there is no window named \"" + name + "\"; the windows are " + known;
    }
    const Known known = KnownOf(name);
    const Route route = known.route;
    std::string r;
    switch (route) {
        case Route::Map: break;
        case Route::Marker: r = game.Marker(level); break;
        case Route::PrePlay:
            if (r = game.Marker(level); r.empty()) {
                game.Wait(0.6);
                r = game.Click("CanvasGlobal/MenuPlay/Image/Play");
            }
            break;
        default: r = game.Open(level); break;
    }
    if (!r.empty()) return r;
    game.Wait(0.5);
    switch (route) {
        case Route::Pause:
            game.Key(Key::Escape);
            // The help pages open from the pause window's button, which closes the pause window.
            if (name == "Tutorial") {
                game.Wait(kSettleSeconds);
                r = game.Click("CanvasGlobal/MenuPause/Image/Info");
            }
            break;
        case Route::NoBombs:
            // As a player meets it: the button tells the shop which boost to offer and at what price.
            game.engine().store().SetInt(std::string(BoostTypeName(BoostType::Bomb)), 0);
            r = game.Boost(std::string(BoostTypeName(BoostType::Bomb)));
            break;
        case Route::Won: r = PlayToWin(game); break;
        case Route::Continue:
        case Route::Lost: {
            game.Key(Key::L);
            // The last move: any swap the hint finder knows spends it.
            std::string error;
            if (auto hint = game.Query({"hint"}, error); hint && *hint != "none") {
                const auto col = std::stoi(hint->substr(0, hint->find(' ')));
                const auto rest = hint->substr(hint->find(' ') + 1);
                game.Swap(col, std::stoi(rest.substr(0, rest.find(' '))), rest.substr(rest.find(' ') + 1));
            }
            break;
        }
        default: break;
    }
    if (!r.empty()) return r;
    const double limit = route == Route::Won || route == Route::Lost ? 30 : 3;
    if (known.openedByButton) {
        game.Wait(kSettleSeconds);
        if (name == "LevelNotice") ShowLevelNotice(kSampleNotice);
        else if (GameObject* window = FindWindowAnywhere(name)) window->SetActive(true);
    } else {
        for (double t = 0; t < limit && !IsOpen(name); t += 0.1) {
            game.Wait(0.1);
            // The continue offer waits for an answer: the player lets the level go.
            if (route == Route::Lost && IsOpen("PreFailed") && GameObject::Find("CanvasGlobal/PreFailed/GiveUp")) {
                game.Wait(1);
                game.Click("CanvasGlobal/PreFailed/GiveUp");
            }
        }
    }
    if (!IsOpen(name)) return "the game did not reach \"" + name + "\"";
    // The goals window and the continue offer go by themselves: they are caught while up.
    // The won window is caught once its last star has landed.
    game.Wait(name == "PrePlay" || name == "PreFailed" ? 0.4 : name == "MenuComplete" ? 1.9 : kSettleSeconds);
    return IsOpen(name) ? "" : "\"" + name + "\" closed before it could be shown";
}

}  // namespace tessera
