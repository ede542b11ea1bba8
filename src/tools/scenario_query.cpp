/*
 * Checks the wording of a scenario's question and turns key names into keys, without touching a
 * running game. CheckQuery goes by the first word, then by how many words follow it, and answers
 * with an empty string or a message to show. ScenarioKeyFromName is a separate lookup in a fixed
 * table.
 */
#include "tools/scenario_query.h"

#include <array>
#include <utility>

#include "tools/scenario.h"

namespace tessera {

namespace {

// Words that stand alone, and those that take arguments.
constexpr std::array<std::string_view, 13> kPlain = {"state", "score",    "limit",    "moves", "stars",
                                                     "target", "blocks",  "collect1", "collect2",
                                                     "lifes",  "gems",    "board",    "hint"};

}  // namespace

// Judges only the form: "window" passes with whatever one name follows it, and "score 1" is
// refused because score stands alone.
std::string CheckQuery(const std::vector<std::string>& what) {
    if (what.empty()) return "nothing is asked";
    const std::string& w = what[0];
    for (std::string_view p : kPlain)
        if (w == p) return what.size() == 1 ? "" : "\"" + w + "\" takes no arguments";
    // The size is tested first, so both arguments exist when ScenarioCell reads them.
    if (w == "cell")
        return what.size() == 3 && ScenarioCell(what[1], what[2]) ? "" : "usage: cell C R (" + ScenarioCellRange() + ")";
    if (w == "window") return what.size() == 2 ? "" : "usage: window NAME";
    if (w == "key") return what.size() == 2 ? "" : "usage: key NAME";
    if (w == "text") return what.size() == 2 ? "" : "usage: text NAME";
    if (w == "played") return what.size() == 2 ? "" : "usage: played CLIP";
    if (w == "sprite") return what.size() == 2 ? "" : "usage: sprite NAME";
    return QuoteExcerpt(w) +
           " cannot be asked: state, score, limit, moves, stars, target, blocks, collect1, collect2, lifes, "
           "gems, board, hint, cell C R, window NAME, key NAME, text NAME, sprite NAME or played CLIP";
}

std::optional<Key> ScenarioKeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"escape", Key::Escape}, {"space", Key::Space}, {"w", Key::W}, {"l", Key::L},
        {"f2", Key::F2},         {"f3", Key::F3},       {"u", Key::U}, {"q", Key::Q},
    };
    // The match is exact, so "f2" is found and "F2" gives none.
    for (auto [n, k] : kKeys)
        if (n == name) return k;
    return std::nullopt;
}

}  // namespace tessera
