/*
 * Reads a scenario text line by line into checked commands and stops at the first fault.
 * ParseScenario splits a line into words, finds the command's rule in a fixed table and lets that
 * rule judge the arguments; nothing is run here. A `board` line switches the reader into a second
 * mode in which lines are rows until `end`. The number, cell, comparison and excerpt helpers below
 * are shared with the code that plays the commands, so that both sides agree on what a word means.
 */
#include "tools/scenario.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>

#include "board/level_file.h"
#include "tools/scenario_board.h"
#include "tools/scenario_query.h"

namespace tessera {

namespace {

/// Splits a line into words at blanks; a text in double quotes is one word, quotes kept.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        size_t start = i;
        bool quoted = false;
        // A quote may open in the middle of a word, and blanks count as text until it closes:
        // `store name="a b"` gives two words, `store` and `name="a b"`.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '"') quoted = !quoted;
            ++i;
        }
        // Still inside quotes here means the line ran out before the closing one.
        if (quoted) {
            error = "a quoted text is not closed";
            return false;
        }
        words.emplace_back(line.substr(start, i - start));
    }
    return true;
}

/// Drops a comment: '#' starts one, except inside quotes and where it stands alone as a board
/// token (board rows are read without this).
std::string_view StripComment(std::string_view line) {
    // `store k="#1" # note` keeps `store k="#1" `, and SplitWords drops the blank left at the end.
    // A '#' in the middle of an unquoted word cuts that word too.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// The largest unsigned 32-bit number. The usage text of `seed` spells it out, so the two change
// together.
constexpr int64_t kMaxSeed = 4294967295;
// An hour of frame clock is longer than any scenario needs.
constexpr double kMaxWaitSeconds = 3600;

bool IsIn(std::string_view s, int64_t least, int64_t most) {
    return ScenarioWholeNumber(s, least, most).has_value();
}

using Check = std::function<std::string(const std::vector<std::string>&)>;

// One command word and the test of its arguments. The test sees the words after the command, with
// quotes still on.
struct Rule {
    std::string_view word;
    Check check;  ///< "" when the arguments are fine, else why not
};

std::string Count(const std::vector<std::string>& a, size_t n, std::string_view usage) {
    return a.size() == n ? "" : "usage: " + std::string(usage);
}

// The first '=' splits an entry, so a text may hold more of them: `name="a=b"` has the key `name`.
// An empty value such as `name=` is refused, because it is neither a number nor a quoted text.
std::string CheckStore(const std::vector<std::string>& a) {
    if (a.empty()) return "usage: store KEY=VALUE ...";
    for (const std::string& entry : a) {
        size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) return QuoteExcerpt(entry) + " is not KEY=VALUE";
        std::string_view value = std::string_view(entry).substr(eq + 1);
        // Only whether the value parses matters here; ScenarioGame::Store parses it again when the
        // command runs.
        double number;
        bool text = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        if (!text && !ParseScenarioNumber(value, number))
            return "the value of " + Excerpt(entry.substr(0, eq)) + " is neither a number nor a text in \"\"";
    }
    return "";
}

// The size test comes first because it guards the two reads after it. Further arguments are left
// to the caller, as `swap` has a third.
std::string CheckCell(const std::vector<std::string>& a, std::string_view usage) {
    if (a.size() < 2 || !ScenarioCell(a[0], a[1]))
        return "usage: " + std::string(usage) + " (" + ScenarioCellRange() + ")";
    return "";
}

// The table is built once, on the first call. Its size is written out: an entry too many does not
// compile, but an entry too few would leave a last rule with no word and an empty check.
const std::array<Rule, 18>& Rules() {
    static const std::array<Rule, 18> rules = {{
        {"seed",
         [](auto& a) {
             return a.size() == 1 && IsIn(a[0], 0, kMaxSeed) ? "" : "usage: seed N (0 to 4294967295)";
         }},
        {"store", CheckStore},
        {"levels", [](auto& a) { return Count(a, 1, "levels DIR"); }},
        {"start", [](auto& a) { return Count(a, 0, "start"); }},
        {"marker",
         [](auto& a) {
             return a.size() == 1 && IsIn(a[0], 1, kMaxLevelNumber) ? "" : "usage: marker N (1 to 9999)";
         }},
        {"open",
         [](auto& a) {
             return a.size() == 1 && IsIn(a[0], 1, kMaxLevelNumber) ? "" : "usage: open N (1 to 9999)";
         }},
        {"board", [](auto& a) { return Count(a, 0, "board (rows follow, then end)"); }},
        {"swap",
         [](auto& a) -> std::string {
             if (a.size() != 3) return "usage: swap C R left|right|up|down";
             // The cell is judged before the direction, so a line with both wrong reports the
             // cell.
             if (std::string bad = CheckCell(a, "swap C R left|right|up|down"); !bad.empty()) return bad;
             if (a[2] != "left" && a[2] != "right" && a[2] != "up" && a[2] != "down")
                 return QuoteExcerpt(a[2]) + " is not a direction: left, right, up or down";
             return "";
         }},
        {"tap", [](auto& a) { return a.size() == 2 ? CheckCell(a, "tap C R") : "usage: tap C R"; }},
        {"boost", [](auto& a) { return Count(a, 1, "boost NAME"); }},
        {"click", [](auto& a) { return Count(a, 1, "click PATH"); }},
        {"key",
         [](auto& a) -> std::string {
             if (a.size() != 1) return "usage: key escape|space|w|l|f2|f3|u|q";
             return ScenarioKeyFromName(a[0])
                        ? ""
                        : QuoteExcerpt(a[0]) + " is not a key: escape, space, w, l, f2, f3, u or q";
         }},
        {"wait",
         [](auto& a) -> std::string {
             double s;
             // The order of the tests matters: `s` has a value only once ParseScenarioNumber has
             // returned true. Both ends of the range are allowed.
             return a.size() == 1 && ParseScenarioNumber(a[0], s) && s >= 0 && s <= kMaxWaitSeconds
                        ? ""
                        : "usage: wait SECONDS (0 to 3600)";
         }},
        {"settle", [](auto& a) { return Count(a, 0, "settle"); }},
        {"shot",
         [](auto& a) -> std::string {
             if (a.size() != 1) return "usage: shot FILE.png";
             // The comparison is exact, so `a.PNG` is refused.
             return std::filesystem::path(a[0]).extension() == ".png" ? "" : "shot writes PNG pictures: name a .png file";
         }},
        {"advert",
         [](auto& a) -> std::string {
             if (a.size() != 1) return "usage: advert finish|skip|fail|unready";
             // These are the four words ScenarioGame::Advert acts on; a new outcome has to be
             // added in both places.
             return a[0] == "finish" || a[0] == "skip" || a[0] == "fail" || a[0] == "unready"
                        ? ""
                        : QuoteExcerpt(a[0]) + " is not an advert outcome: finish, skip, fail or unready";
         }},
        {"print", [](auto& a) { return a.empty() ? "usage: print WHAT" : CheckQuery(a); }},
        {"expect",
         [](auto& a) -> std::string {
             // What stands before the operator passes the same check as the arguments of `print`,
             // so both commands can ask the same things.
             auto e = SplitExpectation(a);
             if (!e) return "usage: expect WHAT OP VALUE (OP is == != < <= > >=)";
             return CheckQuery(e->what);
         }},
    }};
    return rules;
}

std::string CheckBoardRows(const ScenarioCommand& command, const std::string& file) {
    // Runs when the block is closed, yet reports the line of the bad token through rowLines, which
    // runs parallel to rows. The number of rows and tokens is not judged, since the level's size
    // is known only in play. ScenarioGame::Board reads the tokens again without testing the result
    // and so depends on this check.
    for (size_t i = 0; i < command.rows.size(); ++i)
        for (const std::string& token : command.rows[i])
            if (!ParseBoardToken(token))
                return file + ":" + std::to_string(command.rowLines[i]) + ": " + QuoteExcerpt(token) +
                       " is not a board token (. # 0-5 with h, v or p, B, I1, I2)";
    return "";
}

}  // namespace

// from_chars takes no blanks and no plus sign, and stops at the first character that is not a
// digit. The end test therefore refuses "12x", and `ec` refuses a number too big for 64 bits.
// Leading zeros pass: "007" is 7.
std::optional<int64_t> ScenarioWholeNumber(std::string_view text, int64_t least, int64_t most) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < least ||
        value > most)
        return std::nullopt;
    return value;
}

// Both bounds are inclusive, hence the minus one on each size.
std::optional<std::pair<int, int>> ScenarioCell(std::string_view col, std::string_view row) {
    const std::optional<int64_t> c = ScenarioWholeNumber(col, 0, kMaxBoardCols - 1);
    const std::optional<int64_t> r = ScenarioWholeNumber(row, 0, kMaxBoardRows - 1);
    if (!c || !r) return std::nullopt;
    return std::pair{int(*c), int(*r)};
}

std::string ScenarioCellRange() {
    return "C from 0 to " + std::to_string(kMaxBoardCols - 1) + ", R from 0 to " + std::to_string(kMaxBoardRows - 1);
}

std::string Excerpt(std::string_view text) {
    constexpr size_t kLongest = 24;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kLongest; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out += byte >= 0x20 && byte < 0x7f ? char(byte) : '?';
    }
    return text.size() > kLongest ? out + "..." : out;
}

std::string QuoteExcerpt(std::string_view text) {
    return "\"" + Excerpt(text) + "\"";
}

// The scan comes first because from_chars alone would also take "1e5", "inf" and ".5". It wants a
// digit before the dot and one after it, so "-0.5" passes while "-.5", "5." and "-" do not.
// `value` is left as it was when the text is refused.
bool ParseScenarioNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    size_t digits = 0, dots = 0;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] == '.') {
            if (++dots > 1 || digits == 0) return false;
        } else if (text[k] >= '0' && text[k] <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    if (digits == 0 || text.back() == '.') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::optional<CompareOp> ParseCompareOp(std::string_view t) {
    if (t == "==") return CompareOp::Equal;
    if (t == "!=") return CompareOp::NotEqual;
    if (t == "<") return CompareOp::Less;
    if (t == "<=") return CompareOp::LessEqual;
    if (t == ">") return CompareOp::Greater;
    if (t == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

// "10" against "9" is greater, as both are numbers, and "1.0" equals "1". With "b10" against "b9"
// the texts are compared byte by byte and "b10" is less.
bool Compare(std::string_view actual, CompareOp op, std::string_view expected) {
    double a, e;
    int order;
    if (ParseScenarioNumber(actual, a) && ParseScenarioNumber(expected, e))
        order = a < e ? -1 : (a > e ? 1 : 0);
    else
        order = actual.compare(expected) < 0 ? -1 : (actual == expected ? 0 : 1);
    // `order` is -1, 0 or 1, so each operator becomes a test against zero.
    switch (op) {
        case CompareOp::Equal: return order == 0;
        case CompareOp::NotEqual: return order != 0;
        case CompareOp::Less: return order < 0;
        case CompareOp::LessEqual: return order <= 0;
        case CompareOp::Greater: return order > 0;
        case CompareOp::GreaterEqual: return order >= 0;
    }
    return false;
}

std::optional<Expectation> SplitExpectation(const std::vector<std::string>& args) {
    // Starts at 1 and stops before the last word, so at least one word is left on each side of the
    // operator. The first operator found wins; later ones belong to the value.
    for (size_t i = 1; i + 1 < args.size(); ++i)
        if (auto op = ParseCompareOp(args[i])) {
            Expectation e{{args.begin(), args.begin() + long(i)}, *op, {}};
            // Words of the value are joined by one blank, however many stood in the file: `text
            // Title == Well   done` expects "Well done".
            for (size_t k = i + 1; k < args.size(); ++k) e.value += (k > i + 1 ? " " : "") + args[k];
            // The quotes go after joining. What is left is compared like any other value, so "5"
            // in quotes still meets 5 as a number.
            if (e.value.size() >= 2 && e.value.front() == '"' && e.value.back() == '"')
                e.value = e.value.substr(1, e.value.size() - 2);
            return e;
        }
    return std::nullopt;
}

bool ParseScenario(std::string_view text, const std::string& file, Scenario& out, std::string& error) {
    // Whatever `out` held is dropped. After a failure it keeps the commands read before the fault,
    // so a caller must go by the return value.
    out = Scenario{file, {}};
    // Points into out.commands while a board block is open. That holds because no command is added
    // until `end` resets it; adding one earlier could move the vector's elements and leave the
    // pointer dangling.
    ScenarioCommand* openBoard = nullptr;
    int lineNo = 0;
    size_t pos = 0;
    // A last line without a newline sets `pos` one past the size, which ends the loop. For "a\nb",
    // of size 3, `pos` goes 0, 2, 4. A text that ends in a newline gives one more empty line,
    // which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Files with CRLF line ends read the same as those with LF.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        auto fail = [&](const std::string& message) {
            error = file + ":" + std::to_string(lineNo) + ": " + message;
            return false;
        };
        std::vector<std::string> words;
        std::string why;
        if (openBoard) {
            // Board rows take '#' as a token, so a comment there needs a blank before it and a
            // second '#' ("# # a comment" would read as two hole tokens): rows have no comments.
            if (!SplitWords(raw, words, why)) return fail(why);
            if (words.empty()) continue;
            // Only `end` alone on its line closes the block. In a longer row it is kept as a token
            // and refused by CheckBoardRows.
            if (words.size() == 1 && words[0] == "end") {
                if (openBoard->rows.empty()) return fail("the board block has no rows");
                if (std::string bad = CheckBoardRows(*openBoard, file); !bad.empty()) {
                    // The message already names the file and the row's own line; fail() would put
                    // the line of `end` before it.
                    error = bad;
                    return false;
                }
                openBoard = nullptr;
                continue;
            }
            openBoard->rows.push_back(words);
            openBoard->rowLines.push_back(lineNo);
            continue;
        }
        if (!SplitWords(StripComment(raw), words, why)) return fail(why);
        if (words.empty()) continue;
        ScenarioCommand command{lineNo, words[0], {words.begin() + 1, words.end()}, {}, {}};
        const Rule* rule = nullptr;
        for (const Rule& r : Rules())
            if (r.word == command.word) rule = &r;
        if (!rule) return fail("there is no command " + QuoteExcerpt(command.word));
        if (std::string bad = rule->check(command.args); !bad.empty()) return fail(bad);
        out.commands.push_back(std::move(command));
        // Taken from the vector and not from `command`, which has been moved from and dies with
        // this pass of the loop.
        if (out.commands.back().word == "board") openBoard = &out.commands.back();
    }
    // Reported at the `board` line, as the end of the file would not tell which block was left
    // open.
    if (openBoard) {
        error = file + ":" + std::to_string(openBoard->line) + ": the board block has no end";
        return false;
    }
    return true;
}

}  // namespace tessera
