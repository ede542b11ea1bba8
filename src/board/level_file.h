#pragma once
// Reading and writing level files: the level fields a file sets, the loader that fills them, the
// writer that gives them back as a file, the report a level designer reads when a file is wrong, and
// the small reader behind the goal icons of the map.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_types.h"

namespace tessera {

/// Board sides a SIZE line may give: what the level screen shows in its 9:16 window, between the
/// score panel and the boost bar. A tenth column runs off both edges and a twelfth row under the
/// boost bar, where no touch reaches them; larger boards only took longer to play (a game on 32 x
/// 32 cells a second or more against 0.03 s on 9 x 9).
inline constexpr int32_t kMaxBoardCols = 9;
inline constexpr int32_t kMaxBoardRows = 11;

/// The level fields a level file sets. The level controller derives from this, so these fields live
/// for the whole run and a field whose line is absent from a file keeps the previous level's value.
struct LevelSettings {
    int32_t currentLevel = 1;
    Target target = Target::SCORE;
    int32_t maxCols = 9;
    int32_t maxRows = 9;
    /// The file's cell records, row-major (row * maxCols + col). Empty until the first SIZE line of
    /// the run: before it no records exist, and a grid row has nothing to write into.
    std::vector<SquareBlocks> levelSquaresFile;
    LIMIT limitType = LIMIT::MOVES;
    int32_t Limit = 30;  ///< moves or seconds, by limitType
    int32_t colorLimit = 0;
    int32_t star1 = 0;
    int32_t star2 = 0;
    int32_t star3 = 0;
    /// Per goal slot: how many pieces or ingredients to collect. The level start clears the three
    /// slot arrays before each load; the loader itself never does.
    std::array<int32_t, 2> ingrCountTarget{};
    std::array<CollectItems, 2> collectItems{};
    std::array<Ingredients, 2> ingrTarget{};
};

/// One finding about a level file.
struct LevelLoadIssue {
    int line = 0;  ///< 1-based, counting every line of the file; 0 when it belongs to no one line
    std::string message;
    /// The level loads and plays, but its goal is out of reach as the board stands: nobody can win it.
    bool unwinnable = false;

    friend bool operator==(const LevelLoadIssue&, const LevelLoadIssue&) = default;
};

/// Colours a COLOR LIMIT may give: fewer than three never comes to rest, more than the piece art
/// draws cannot be shown.
inline constexpr int32_t kFewestColors = 3;
inline constexpr int32_t kMostColors = 6;
/// Moves or seconds a LIMIT may give. Far beyond any level; the cap keeps every count that the
/// limit feeds (extra moves, bonus seconds, the win sequence) far from overflowing.
inline constexpr int32_t kMaxLimit = 999;
/// Most pieces or ingredients one goal slot may ask for: far beyond any level (the shipped ones ask
/// for at most a few dozen), and two slots summed are far from overflowing.
inline constexpr int32_t kMaxGoalCount = 999;
/// Highest star threshold. Far beyond any score a level earns, and far from overflowing any sum.
inline constexpr int32_t kMaxStarScore = 10'000'000;

/// The lines of a load that set the numbers of play; 0 for a line the file does not hold.
struct LevelLines {
    int size = 0;
    int limit = 0;
    int color = 0;
    int stars = 0;
};

/// What a load found: the fault that stopped it, if any, and what loaded but is almost surely a
/// mistake.
struct LevelLoadReport {
    std::optional<LevelLoadIssue> error;
    std::vector<LevelLoadIssue> warnings;
    LevelLines lines;

    /// Why nobody can play or win the level, if so: the fault that stops it, else the first warning
    /// whose goal can never be met.
    const LevelLoadIssue* Unplayable() const;
};

/// "line 7: message", or the bare message for an issue without a line.
std::string DescribeIssue(const LevelLoadIssue& issue);

/// Reads one level file into `settings`. Stops at the first line it cannot read and returns false;
/// the lines before that one keep their effect. A text that is not UTF-8, holds a NUL byte, or
/// leaves the run without any board also fails. `report`, when given, is replaced by this load's
/// findings.
bool ProcessGameDataFromString(LevelSettings& settings, std::string_view mapText,
                               LevelLoadReport* report = nullptr);

/// The level `settings` hold as the text of a level file, laid out as the shipped files are: the seven
/// keyword lines in the order the loader tests them, then one grid row per board row, every line
/// ending in a line feed. Reading the text back gives the same settings; COLLECT ITEMS writes the
/// slots of the goal kind, and 0/0 for a goal whose kinds the loader drops. `settings` must hold a
/// record per cell with digits 0-9, as every load leaves them.
std::string WriteLevelText(const LevelSettings& settings);

/// Why the game cannot play the level `settings` hold, if it cannot: a number of colours, a limit or
/// a star threshold out of range, or a board with no room for any move (which would be reshuffled
/// for ever). `lines` name where the numbers came from.
std::optional<LevelLoadIssue> FindUnplayable(const LevelSettings& settings, const LevelLines& lines);

/// What the game and check-level load: the file read as ProcessGameDataFromString does, then
/// refused, with its reason in `report`, when FindUnplayable finds a fault.
bool LoadPlayableLevel(LevelSettings& settings, std::string_view mapText, LevelLoadReport* report = nullptr);

/// Block layers the BLOCKS goal asks for: 1 per BLOCK record, 2 per DOUBLEBLOCK record.
int CountBlockLayers(const LevelSettings& settings);

/// What the goal icon of a level on the map shows.
struct LevelGoalIcon {
    Target target = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;
};

/// Reads only the MODE and LIMIT lines of a level file into `icon`. Lines it cannot read change
/// nothing, so the icon keeps its previous values when nothing is read.
void ReadGoalIconFromString(LevelGoalIcon& icon, std::string_view mapText);

}  // namespace tessera
