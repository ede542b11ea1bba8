// What the page's tests ask the live game: the scenario language's queries, and where on the page
// a player would press, so a test asks the game what it shows rather than guessing from pixels.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tools/scenario_game.h"
#include "tools/scenario_query.h"
#include "web/browser_loop.h"

namespace tessera {
namespace {

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text ? text : "");
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The answer stays valid until the next call: the page copies it at once.
const char* Answer(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

}  // namespace
}  // namespace tessera

using namespace tessera;

/// "ok VALUE" for a scenario query such as "state" or "window MenuPlay", else "error WHY".
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_query(const char* what) {
    const std::vector<std::string> words = Words(what);
    std::string error = CheckQuery(words);
    if (!error.empty() || !PageEngine()) return Answer("error " + (error.empty() ? "the game has not started" : error));
    std::optional<std::string> value = QueryGame(*PageEngine(), words, error);
    return Answer(value ? "ok " + *value : "error " + error);
}

/// "ok X Y" in the canvas's pixels from its top left corner (the page divides by its pixel ratio),
/// where a player presses for "piece C R", "marker N" or "button PATH"; else "error WHY".
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_press_point(const char* what) {
    std::string error;
    Engine* engine = PageEngine();
    if (!engine) return Answer("error the game has not started");
    std::optional<Vec2> at = PressPointOf(Words(what), error);
    if (!at) return Answer("error " + error);
    // The game's screen has y up; the canvas's, down.
    return Answer("ok " + std::to_string(at->x) + " " + std::to_string(engine->screenHeight() - at->y));
}
