#include "tools/window_shot.h"

#include <algorithm>

#include "board/boost_type.h"
#include "level/level_manager.h"
#include "kit/windows.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "tools/scenario_game.h"
#include "ui/animation_manager.h"

namespace tessera {

namespace {

// Long enough for any window's appear animation to end.
constexpr double kSettleSeconds = 1.5;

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
    {"PrePlay", Route::PrePlay, false},    {"MenuPause", Route::Pause, false},   {"Tutorial", Route::Pause, true},
    {"BoostShop", Route::NoBombs, false},     {"MenuComplete", Route::Won, false},  {"PreFailed", Route::Continue, false},
    {"MenuFailed", Route::Lost, false},    {"MenuGameOver", Route::Level, true},
};

/// A window not listed above opens by its button, over the map if it is app-wide, over a level
/// otherwise.
Known KnownOf(const std::string& name) {
    for (const Known& k : kWindows)
        if (name == k.name) return k;
    return {nullptr, FindWindow(kCanvasGlobal, name) ? Route::Map : Route::Level, true};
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
        case Route::Pause: game.Key(Key::Escape); break;
        case Route::NoBombs:
            // As a player meets it: the button tells the shop which boost to offer and at what price.
            game.engine().store().SetInt(std::string(BoostTypeName(BoostType::Bomb)), 0);
            r = game.Boost(std::string(BoostTypeName(BoostType::Bomb)));
            break;
        case Route::Won: game.Key(Key::W); break;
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
        if (GameObject* window = FindWindowAnywhere(name)) window->SetActive(true);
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
    game.Wait(name == "PrePlay" || name == "PreFailed" ? 0.4 : kSettleSeconds);
    return IsOpen(name) ? "" : "\"" + name + "\" closed before it could be shown";
}

}  // namespace tessera
