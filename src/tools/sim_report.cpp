/*
 * Turns finished games into figures, and figures into text. A tally adds up games one at a time,
 * its report divides the sums into means, and the JSON and row writers only read that report. The
 * writers work out the win-rate interval afresh from wins and games, since the report does not
 * hold it. Headers and rows are printed by separate calls, so a header's `files` choice has to
 * agree with whether the rows carry a file name.
 */
#include "tools/sim_report.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace tessera {

namespace {

constexpr double kZ95 = 1.959963984540054;

// Text past 255 characters is cut off, so file names, which can be long, are appended outside it.
// Strings must be passed as C strings, as printf takes them.
std::string Format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

std::string Percent(double fraction) { return Format("%.1f", 100 * fraction); }

const char* LimitWord(LIMIT limit) { return limit == LIMIT::TIME ? "seconds" : "moves"; }

std::string LeftText(const LevelReport& r) {
    return r.wins ? Format("%.1f %s", r.meanLeftOnWin, r.limitType == LIMIT::TIME ? "s" : "mv") : std::string("-");
}

std::string StarsText(const LevelReport& r) {
    return Format("%d/%d/%d/%d", r.stars[0], r.stars[1], r.stars[2], r.stars[3]);
}

}  // namespace

void LevelTally::Add(const SimGameResult& g) {
    ++games_;
    if (g.won) {
        ++wins_;
        left_ += g.leftOnWin;
    }
    // A loss counts as 0 stars whatever the game reports; the clamp keeps a win's index inside the
    // four slots.
    ++stars_[size_t(g.won ? std::clamp(g.stars, 0, 3) : 0)];
    broken_ += !g.violation.empty();
    score_ += g.score;
    moves_ += g.movesMade;
    wall_ += g.wallSeconds;
}

LevelReport LevelTally::Report(int level, LIMIT limitType) const {
    LevelReport r{.level = level, .limitType = limitType, .games = games_, .wins = wins_, .stars = stars_,
                  .broken = broken_};
    if (games_) {
        r.meanScore = score_ / games_;
        r.meanMoves = moves_ / games_;
        r.msPerGame = 1000 * wall_ / games_;
    }
    // Divided by wins, not games, because Add sums what was left for won games only.
    if (wins_) r.meanLeftOnWin = left_ / wins_;
    return r;
}

std::array<double, 2> WinRateInterval(int wins, int games) {
    if (games <= 0) return {0, 1};
    const double n = games, p = wins / n, z2 = kZ95 * kZ95;
    // The centre is pulled from p towards one half, more strongly the fewer the games: 0 wins in
    // 10 gives centre and half-width both about 0.139, so an interval of 0 to about 0.28.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string ReportJson(const LevelReport& r, std::string_view policy, uint64_t seed, std::span<const std::string> files) {
    const auto [low, high] = WinRateInterval(r.wins, r.games);
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["policy"] = policy;
    j["seed"] = seed;
    j["games"] = r.games;
    j["wins"] = r.wins;
    j["win_rate"] = r.winRate();
    j["win_rate_95"] = {low, high};
    j["stars"] = r.stars;
    j["mean_score"] = r.meanScore;
    j["limit"] = LimitWord(r.limitType);
    j["mean_left_on_win"] = r.meanLeftOnWin;
    j["mean_moves"] = r.meanMoves;
    j["broken"] = r.broken;
    j["ms_per_game"] = r.msPerGame;
    // MergeSimResults tells a run of level files by `files`, and requires `file` to be the entry
    // at `place`, counted from 1.
    if (!r.file.empty()) {
        j["file"] = r.file;
        j["place"] = r.place;
        j["files"] = files;
    }
    return j.dump();
}

void PrintTableHeader(std::ostream& out, bool files) {
    out << Format("%5s %6s %6s %13s %15s %10s %9s %6s %8s", "level", "games", "win %", "95 % interval",
                  "stars 0/1/2/3", "score", "left/win", "broken", "ms/game")
        << (files ? " file\n" : "\n");
}

void PrintTableRow(std::ostream& out, const LevelReport& r) {
    const auto [low, high] = WinRateInterval(r.wins, r.games);
    // The widths repeat those in PrintTableHeader and must change together with them.
    out << Format("%5d %6d %6s %13s %15s %10.0f %9s %6d %8.1f", r.level, r.games, Percent(r.winRate()).c_str(),
                  (Percent(low) + "-" + Percent(high)).c_str(), StarsText(r).c_str(), r.meanScore,
                  LeftText(r).c_str(), r.broken, r.msPerGame)
        << (r.file.empty() ? "" : " " + r.file) << "\n";
}

void PrintMarkdownHeader(std::ostream& out, bool files) {
    out << "| Level | Games | Win % | 95 % interval | Stars 0/1/2/3 | Mean score | Left on a win | Broke a rule |"
        << (files ? " File |\n" : "\n") << "|---:|---:|---:|---:|---:|---:|---:|---:|" << (files ? "---|\n" : "\n");
}

void PrintMarkdownRow(std::ostream& out, const LevelReport& r) {
    const auto [low, high] = WinRateInterval(r.wins, r.games);
    out << "| " << r.level << " | " << r.games << " | " << Percent(r.winRate()) << " | " << Percent(low) << "–"
        << Percent(high) << " | " << StarsText(r) << " | " << Format("%.0f", r.meanScore) << " | " << LeftText(r)
        << " | " << r.broken << " |" << (r.file.empty() ? "" : " " + r.file + " |") << "\n";
}

}  // namespace tessera
