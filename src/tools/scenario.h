#pragma once
// Scenario files: one command a line, read in full and checked before anything runs, so a typo on
// line 40 is reported before 39 lines of play.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessera {

struct ScenarioCommand {
    int line = 0;                   ///< 1-based line of the command word
    std::string word;               ///< "swap", "expect", ...
    std::vector<std::string> args;  ///< the words after it; quoted texts keep their quotes
    /// Only for `board`: the rows up to `end`, each split into tokens, and the line of each.
    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowLines;
};

struct Scenario {
    std::string file;  ///< as given on the command line, for messages
    std::vector<ScenarioCommand> commands;
};

/// The comparison of `expect`.
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
std::optional<CompareOp> ParseCompareOp(std::string_view text);
/// Numbers compare as numbers (both sides must read as numbers), everything else as text.
bool Compare(std::string_view actual, CompareOp op, std::string_view expected);

/// Splits an `expect` line's arguments into what is asked, the operator and the expected value.
struct Expectation {
    std::vector<std::string> what;
    CompareOp op = CompareOp::Equal;
    std::string value;
};
std::optional<Expectation> SplitExpectation(const std::vector<std::string>& args);

/// Reads a scenario. On the first fault returns false with `error` as "FILE:LINE: message".
bool ParseScenario(std::string_view text, const std::string& file, Scenario& out, std::string& error);

/// A whole number from `least` to `most` as scenarios write it (an optional minus sign and
/// digits); none for anything else, a number out of that range included.
std::optional<int64_t> ScenarioWholeNumber(std::string_view text, int64_t least, int64_t most);
/// The cell at column text `col` and row text `row` when it lies on the largest board a level can
/// have, so that a scenario naming a cell no level has is refused where it is read.
std::optional<std::pair<int, int>> ScenarioCell(std::string_view col, std::string_view row);
/// What ScenarioCell takes, as usage messages say it: "C from 0 to 8, R from 0 to 10".
std::string ScenarioCellRange();
/// Far beyond any shipped level; keeps "open 3000000000" a usage error rather than a crash.
inline constexpr int64_t kMaxLevelNumber = 9999;

/// Bad input as a message shows it: at most a short excerpt, every byte that is not printable
/// ASCII shown as "?"; QuoteExcerpt puts it in double quotes.
std::string Excerpt(std::string_view text);
std::string QuoteExcerpt(std::string_view text);

/// A number as scenarios write them (an optional minus sign and digits, optionally a dot and
/// digits); false for anything else.
bool ParseScenarioNumber(std::string_view text, double& value);

}  // namespace tessera
