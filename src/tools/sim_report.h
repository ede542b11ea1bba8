#pragma once
// What `tessera sim` says about a level once its games are played: win rate with its 95 % interval,
// stars, score, what was left on a win and time per game; as an aligned table, JSON lines or a
// Markdown table.
#include <array>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "board/level_types.h"
#include "tools/sim_game.h"

namespace tessera {

struct LevelReport {
    int level = 0;
    LIMIT limitType = LIMIT::MOVES;
    int games = 0;
    int wins = 0;
    std::array<int, 4> stars{};  ///< games ending with 0 (every loss), 1, 2 and 3 stars
    double meanScore = 0;
    double meanLeftOnWin = 0;  ///< moves or seconds, by limitType; 0 without a win
    double meanMoves = 0;      ///< moves made per game
    double msPerGame = 0;      ///< wall time; the one figure that differs from run to run
    int broken = 0;            ///< games stopped by a broken rule (counted as losses)
    std::string file;          ///< the level file played, for a level that is not shipped; else empty
    int place = 0;             ///< with a file: its place among the run's files, from 1

    double winRate() const { return games ? double(wins) / games : 0; }
};

/// The sums behind one level's report, taken a game at a time, so that a run keeps no game once it
/// is counted. Games may come in any order: every figure is a sum or a mean.
class LevelTally {
public:
    void Add(const SimGameResult& game);
    LevelReport Report(int level, LIMIT limitType) const;

private:
    int games_ = 0, wins_ = 0, broken_ = 0;
    std::array<int, 4> stars_{};
    double score_ = 0, left_ = 0, moves_ = 0, wall_ = 0;
};


/// The Wilson score interval of `wins` in `games` at 95 %: honest near 0 % and 100 % too.
std::array<double, 2> WinRateInterval(int wins, int games);

/// One JSON object on one line; lines of several runs concatenate into one data set. A level file's
/// line also names every file of its run (`files`), so that the lines of jobs sharing the run can
/// be joined, and checked complete, without the command line.
std::string ReportJson(const LevelReport& report, std::string_view policy, uint64_t seed,
                       std::span<const std::string> files = {});
/// With `files`, a last column names the file each row played.
void PrintTableHeader(std::ostream& out, bool files = false);
void PrintTableRow(std::ostream& out, const LevelReport& report);
void PrintMarkdownHeader(std::ostream& out, bool files = false);
void PrintMarkdownRow(std::ostream& out, const LevelReport& report);

}  // namespace tessera
