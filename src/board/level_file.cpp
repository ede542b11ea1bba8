#include "board/level_file.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/log.h"

namespace tessera {
namespace {

// The white space that number parsing and trimming skip: tab, line feed, vertical tab, form feed,
// carriage return and the blank. Trimming it is what lets files saved with CR LF load.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
// Some editors put these three bytes in front of UTF-8 text; left in place they would keep the
// first line from matching its keyword.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a view into the same storage. Text of nothing but white space needs its own exit,
// as substr would throw on a start of npos.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

/// Every occurrence removed in one left-to-right pass: pieces that meet after a removal stay.
std::string RemoveAll(std::string_view text, std::string_view keyword) {
    // The keyword must not be empty: it would be found at 0 each time without shortening the text,
    // and the loop would not end.
    std::string out;
    for (size_t at = text.find(keyword); at != std::string_view::npos; at = text.find(keyword)) {
        out.append(text.substr(0, at));
        text.remove_prefix(at + keyword.size());
    }
    out.append(text);
    return out;
}

// Empty pieces are dropped, so "3//4" and "/3/4/" both give 3 and 4, and several blanks between
// grid tokens count as one. The pieces are views and last only as long as the text behind them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // Without a further separator find returns npos, and the minimum turns that into "up to
        // the end".
        const size_t at = std::min(text.find(separator), text.size());
        if (at > 0) pieces.push_back(text.substr(0, at));
        text.remove_prefix(std::min(at + 1, text.size()));
    }
    return pieces;
}

/// A file's text shown inside a message: quoted, with control characters made visible.
std::string Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Made unsigned so that the bytes of multi-byte UTF-8 characters, negative where char is
        // signed, are not taken for control characters and pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

/// A decimal integer with optional white space around it and an optional leading sign.
std::optional<int32_t> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so the plus is taken off here. The second test keeps
    // "+-5" from then reading as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars is content with a leading run of digits, so the end has to be compared too: "12a"
    // reads as 12 but stops at the "a". A number beyond 32 bits fails through the status.
    if (text.empty() || status != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Where the first byte that keeps `text` from being UTF-8 text lies, if any. NUL counts as such a
/// byte: no level file holds one, and a binary file almost always does.
std::optional<std::string> FindNonText(std::string_view text) {
    const auto at = [](size_t offset) { return " at byte " + std::to_string(offset + 1); };
    for (size_t i = 0; i < text.size();) {
        // The first byte of a character sets its length, the smallest code point that needs this
        // length, and the bits it adds itself. Bytes 0x80 to 0xC1 and those above 0xF4 can start
        // no character.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return "holds a NUL byte" + at(i);
        size_t length = 1;
        uint32_t low = 0;
        uint32_t code = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = 0x10000;
            code = lead & 0x07;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = 0x800;
            code = lead & 0x0F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            low = 0x80;
            code = lead & 0x1F;
        } else if (lead >= 0x80) {
            return "is not UTF-8" + at(i);
        }
        // Catches a character cut off by the end of the text before the loop below would read past
        // it.
        if (text.size() - i < length) return "is not UTF-8" + at(i);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return "is not UTF-8" + at(i);
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233,
            // or U+00E9.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8 either.
        if (code < low || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return "is not UTF-8" + at(i);
        i += length;
    }
    return std::nullopt;
}

/// Calls `read(lineNumber, line)` for every line that is not empty, numbering every line of the
/// file so that messages point at the line an editor shows. Stops when `read` returns false.
template <typename ReadLine>
void ForEachLine(std::string_view text, ReadLine read) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Empty lines are counted but not passed on. In a CR LF file a blank line still holds its
        // "\r", so it does reach `read` and is refused as a grid row.
        if (!line.empty() && !read(lineNumber, line)) return;
    }
}

bool IsCellDigit(char c) {
    return c >= '0' && c <= '9';
}

/// What a file cell holds when the level starts. Obstacle digits are read only under block digits 1,
/// 2 and 5; a solid, undestroyable or thriving block fills the cell, and a wire cages its piece.
enum class StartCell { Nothing, CagedPiece, Piece };

StartCell StartCellOf(const SquareBlocks& record) {
    if (record.block == SquareTypes::NONE) return StartCell::Nothing;
    const bool obstacleRead = record.block == SquareTypes::EMPTY || record.block == SquareTypes::BLOCK ||
                              record.block == SquareTypes::DOUBLEBLOCK;
    if (!obstacleRead) return StartCell::Piece;
    switch (record.obstacle) {
        case SquareTypes::SOLIDBLOCK:
        case SquareTypes::UNDESTROYABLE:
        case SquareTypes::THRIVING: return StartCell::Nothing;
        case SquareTypes::WIREBLOCK: return StartCell::CagedPiece;
        default: return StartCell::Piece;
    }
}

/// Whether the first move can be made: it takes three cells in a line that hold pieces, one of them
/// free to move, and a free piece beside that one, not in the line, to swap with it. Covers that a
/// move could break come too late: without a first move no cover is ever broken, and every board
/// that comes out of a reshuffle is as dead as the first.
bool HasRoomForAMove(const LevelSettings& settings) {
    const auto at = [&](int col, int row) {
        if (col < 0 || row < 0 || col >= settings.maxCols || row >= settings.maxRows) return StartCell::Nothing;
        return StartCellOf(settings.levelSquaresFile[size_t(row) * size_t(settings.maxCols) + size_t(col)]);
    };
    constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int row = 0; row < settings.maxRows; ++row)
        for (int col = 0; col < settings.maxCols; ++col)
            for (int along = 0; along < 2; ++along) {
                const int dc = kSteps[along][0], dr = kSteps[along][1];
                bool line = true;
                for (int k = 0; k < 3; ++k) line = line && at(col + k * dc, row + k * dr) != StartCell::Nothing;
                if (!line) continue;
                const auto inLine = [&](int c, int r) {
                    const int k = dc ? c - col : r - row;
                    return (dc ? r == row : c == col) && k >= 0 && k <= 2;
                };
                for (int k = 0; k < 3; ++k) {
                    const int c = col + k * dc, r = row + k * dr;
                    if (at(c, r) != StartCell::Piece) continue;
                    for (const auto& step : kSteps)
                        if (!inLine(c + step[0], r + step[1]) && at(c + step[0], r + step[1]) == StartCell::Piece)
                            return true;
                }
            }
    return false;
}

/// Whether the ingredients that come in from the top can reach the bottom row. New pieces enter a
/// column from the top down to its first obstacle, become ingredients anywhere above the bottom
/// row, drop straight down through holes and slide down diagonally; only holes and undestroyable
/// blocks stop them for good (every other obstacle is knocked away in time). The bottom of a column
/// is its lowest cell that is no hole, where the goal counts them. (The first board may hold a few
/// ingredients below a wall as well, but a goal cannot rest on that luck.)
bool HasWayDownForIngredients(const LevelSettings& settings) {
    const int cols = settings.maxCols, rows = settings.maxRows;
    const auto record = [&](int col, int row) { return settings.levelSquaresFile[size_t(row * cols + col)]; };
    const auto hole = [&](int col, int row) { return record(col, row).block == SquareTypes::NONE; };
    const auto holdsPieces = [&](int col, int row) {
        if (col < 0 || col >= cols || row >= rows || hole(col, row)) return false;
        const SquareBlocks r = record(col, row);
        const bool obstacleRead =
            r.block == SquareTypes::EMPTY || r.block == SquareTypes::BLOCK || r.block == SquareTypes::DOUBLEBLOCK;
        return !obstacleRead || r.obstacle != SquareTypes::UNDESTROYABLE;
    };
    const auto isBottom = [&](int col, int row) {
        for (int below = row + 1; below < rows; ++below)
            if (!hole(col, below)) return false;
        return true;
    };
    std::vector<char> seen(size_t(cols * rows), 0);
    std::vector<std::pair<int, int>> open;
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row + 1 < rows && (hole(col, row) || holdsPieces(col, row)); ++row)
            if (!hole(col, row)) {
                seen[size_t(row * cols + col)] = 1;
                open.push_back({col, row});
            }
    while (!open.empty()) {
        const auto [col, row] = open.back();
        open.pop_back();
        if (isBottom(col, row)) return true;
        int under = row + 1;
        while (under < rows && hole(col, under)) ++under;
        for (const auto& [c, r] : {std::pair{col, under}, std::pair{col - 1, row + 1}, std::pair{col + 1, row + 1}})
            if (holdsPieces(c, r) && !seen[size_t(r * cols + c)]) {
                seen[size_t(r * cols + c)] = 1;
                open.push_back({c, r});
            }
    }
    return false;
}

/// One load of one file. Every line either takes its whole effect or fails without any, so a
/// failed load never leaves the records out of step with the board size.
class LevelLoader {
public:
    // Serves one Load only: the row counter and the line marks start at 0 and are never set back.
    // Both references must outlive the loader.
    LevelLoader(LevelSettings& settings, LevelLoadReport& report) : settings_(settings), report_(report) {}

    bool Load(std::string_view text) {
        // The whole text is checked before the first line is read, so a binary file leaves the
        // settings untouched.
        if (const auto fault = FindNonText(text)) return Fail(0, "not a text file: it " + *fault);
        bool readAll = true;
        ForEachLine(text, [&](int lineNumber, std::string_view line) {
            line_ = lineNumber;
            // Fail returns false, so this one assignment records the fault and also stops
            // ForEachLine; the first fault is the one reported.
            if (auto fault = ReadLine(line)) readAll = Fail(line_, std::move(*fault));
            return readAll;
        });
        if (!readAll) return false;
        // Without any SIZE line in the run there are no records for the board to be built from.
        if (settings_.levelSquaresFile.empty()) return Fail(0, "no SIZE line: the level has no board");
        WarnAboutWholeLevel();
        // Filled in only when the load succeeds. The order must match the fields of LevelLines,
        // from which FindUnplayable takes the line for its messages.
        report_.lines = {sizeLine_, limitLine_, colorLine_, starsLine_};
        return true;
    }

private:
    using Fault = std::optional<std::string>;

    bool Fail(int line, std::string message) {
        report_.error = LevelLoadIssue{line, std::move(message)};
        return false;
    }
    void Warn(int line, std::string message) { report_.warnings.push_back({line, std::move(message)}); }
    void WarnUnwinnable(int line, std::string message) {
        report_.warnings.push_back({line, std::move(message), true});
    }

    struct KeywordLine {
        std::string_view prefix;   ///< the case-sensitive test the line must start with
        std::string_view keyword;  ///< removed from the line to leave its value text
        Fault (LevelLoader::*read)();
    };

    // The first matching prefix wins. A misspelt or lower-case keyword matches none and goes on as
    // a grid row, where "mode 1" is refused for its letters or as one row too many.
    Fault ReadLine(std::string_view line) {
        for (const auto& keywordLine : kKeywordLines) {
            if (!line.starts_with(keywordLine.prefix)) continue;
            keyword_ = keywordLine.keyword;
            // Trimming also drops the "\r" of a CR LF file: "LIMIT 0/30\r" leaves "0/30". The text
            // is kept in a member because ReadSeveral splits it into views.
            valueText_ = std::string(Trim(RemoveAll(line, keywordLine.keyword)));
            return (this->*keywordLine.read)();
        }
        return ReadGridRow(line);
    }

    /// The value text as the single number of a one-number line.
    Fault ReadOne(int32_t& value) {
        const auto number = ParseNumber(valueText_);
        if (!number) return NotANumber(valueText_);
        // Written only once the text has parsed, so a bad number leaves the caller's setting as it
        // was.
        value = *number;
        return std::nullopt;
    }

    /// The "/"-separated numbers of the value text; `least` and `most` bound how many there are.
    Fault ReadSeveral(std::vector<int32_t>& values, size_t least, size_t most) {
        const auto pieces = Split(valueText_, '/');
        for (const auto piece : pieces) {
            const auto number = ParseNumber(piece);
            if (!number) return NotANumber(piece);
            values.push_back(*number);
        }
        // Dropped empty pieces do not count, so "SIZE /9" has one number and falls short of two.
        // With `least` at 0 even an empty list passes.
        if (values.size() < least)
            return std::string(keyword_) + " needs " + std::to_string(least) +
                   " numbers separated by \"/\", found " + std::to_string(values.size());
        if (values.size() > most)
            return std::string(keyword_) + " takes at most " + std::to_string(most) + " numbers, found " +
                   std::to_string(values.size());
        return std::nullopt;
    }

    std::string NotANumber(std::string_view text) const {
        return std::string(keyword_) + ": " + Quote(Trim(text)) + " is not a whole number";
    }

    Fault ReadMode() {
        int32_t goal = 0;
        if (auto fault = ReadOne(goal)) return fault;
        if (goal < 0 || goal > 3)
            return "MODE " + std::to_string(goal) + " is no goal kind (0 score, 1 collect, 2 ingredient, 3 blocks)";
        settings_.target = static_cast<Target>(goal);
        modeLine_ = line_;
        return std::nullopt;
    }

    Fault ReadSize() {
        std::vector<int32_t> numbers;
        if (auto fault = ReadSeveral(numbers, 2, SIZE_MAX)) return fault;
        const int32_t cols = numbers[0];
        const int32_t rows = numbers[1];
        if (cols < 1 || rows < 1 || cols > kMaxBoardCols || rows > kMaxBoardRows)
            return "SIZE " + std::to_string(cols) + "/" + std::to_string(rows) + " is outside the boards the screen holds: 1-" +
                   std::to_string(kMaxBoardCols) + " columns and 1-" + std::to_string(kMaxBoardRows) + " rows";
        settings_.maxCols = cols;
        settings_.maxRows = rows;
        settings_.levelSquaresFile.assign(size_t(cols) * size_t(rows), SquareBlocks{});
        recordLines_.assign(settings_.levelSquaresFile.size(), 0);
        sizeLine_ = line_;
        return std::nullopt;
    }

    Fault ReadLimit() {
        std::vector<int32_t> numbers;
        if (auto fault = ReadSeveral(numbers, 2, SIZE_MAX)) return fault;
        // Any other kind would count nothing down, and the level would never end.
        if (numbers[0] != 0 && numbers[0] != 1)
            return "LIMIT kind " + std::to_string(numbers[0]) + " is no limit kind (0 moves, 1 time)";
        settings_.limitType = static_cast<LIMIT>(numbers[0]);
        settings_.Limit = numbers[1];
        limitLine_ = line_;
        return std::nullopt;
    }

    Fault ReadColorLimit() {
        // ReadOne can write straight into the setting because it stores nothing on failure. The
        // range is left to FindUnplayable.
        if (auto fault = ReadOne(settings_.colorLimit)) return fault;
        colorLine_ = line_;
        return std::nullopt;
    }

    Fault ReadStars() {
        std::vector<int32_t> numbers;
        if (auto fault = ReadSeveral(numbers, 3, SIZE_MAX)) return fault;
        settings_.star1 = numbers[0];
        settings_.star2 = numbers[1];
        settings_.star3 = numbers[2];
        starsLine_ = line_;
        return std::nullopt;
    }

    Fault ReadCollectCount() {
        std::vector<int32_t> numbers;
        if (auto fault = ReadSeveral(numbers, 0, 2)) return fault;
        // A count below zero would leave the goal met before play and its counter below zero; the cap
        // keeps the two slots' sum, which the goal display shows for one colour, far from overflowing.
        for (const int32_t count : numbers)
            if (count < 0 || count > kMaxGoalCount)
                return "COLLECT COUNT " + std::to_string(count) + " is outside the counts 0-" +
                       std::to_string(kMaxGoalCount);
        std::copy(numbers.begin(), numbers.end(), settings_.ingrCountTarget.begin());
        countLine_ = line_;
        return std::nullopt;
    }

    Fault ReadCollectItems() {
        std::vector<int32_t> numbers;
        if (auto fault = ReadSeveral(numbers, 0, 2)) return fault;
        for (const int32_t kind : numbers)
            if (auto fault = CheckGoalKind(kind)) return fault;
        if (modeLine_ == 0)
            Warn(line_, "COLLECT ITEMS before MODE is read for the previous level's goal kind");
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (settings_.target == Target::COLLECT)
                settings_.collectItems[i] = static_cast<CollectItems>(numbers[i]);
            if (settings_.target == Target::INGREDIENT)
                settings_.ingrTarget[i] = static_cast<Ingredients>(numbers[i]);
        }
        itemsLine_ = line_;
        return std::nullopt;
    }

    /// A COLLECT ITEMS number: a colour for a collect goal, an ingredient kind for an ingredient goal;
    /// other goals drop the numbers, which still have to be one or the other.
    Fault CheckGoalKind(int32_t kind) const {
        const auto outside = [&](int32_t most, std::string_view what) -> Fault {
            if (kind >= 0 && kind <= most) return std::nullopt;
            return "COLLECT ITEMS " + std::to_string(kind) + " is no " + std::string(what);
        };
        switch (settings_.target) {
            case Target::COLLECT: return outside(int32_t(CollectItems::Item6), "colour (0 none, 1-6)");
            case Target::INGREDIENT: return outside(int32_t(Ingredients::Ingredient2), "ingredient kind (0 none, 1-2)");
            default: return outside(int32_t(CollectItems::Item6), "colour (1-6) or ingredient kind (1-2)");
        }
    }

    Fault ReadGridRow(std::string_view line) {
        // Rows are numbered by this counter and not by file line, so keyword lines may stand
        // between them.
        const int32_t row = gridRows_++;
        if (row >= settings_.maxRows)
            return "grid row " + std::to_string(row + 1) + " is beyond the board's " +
                   std::to_string(settings_.maxRows) + " rows";
        // Only blanks separate tokens. In a CR LF file the last one therefore keeps its "\r" and
        // has three characters, as in "12\r".
        const auto tokens = Split(line, ' ');
        const size_t first = size_t(row) * size_t(settings_.maxCols);
        // This pass only checks and the second one writes, so a row that fails on its last token
        // has changed no cell.
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string_view token = tokens[i];
            // Comes from a CR LF row with a blank at its end: "11 22 \r" splits into "11", "22"
            // and "\r".
            if (token == "\r") return "a lone carriage return reads as a grid token of one character";
            // Has to come before the digit test, which reads token[1]. Split gives no empty
            // pieces, so token[0] is there in any case.
            if (token.size() == 1)
                return "grid token " + Quote(token) + " has one character; a cell is two digits";
            if (!IsCellDigit(token[0]) || !IsCellDigit(token[1]))
                return "grid token " + Quote(token) + " is not two digits";
            // Measured against the end of the board, not of the row. On a 5 x 5 board a sixth
            // token in the first row has index 5 and lands in the second row; in the last row it
            // has index 25 and is refused.
            if (first + i >= settings_.levelSquaresFile.size()) {
                if (settings_.levelSquaresFile.empty())
                    return std::string("grid row before SIZE: no board exists yet");
                return "grid row has " + std::to_string(tokens.size()) + " tokens, the board has " +
                       std::to_string(settings_.maxCols) + " columns";
            }
            const bool endsLine = i + 1 == tokens.size() && token.size() == 3 && token[2] == '\r';
            // For the cell itself only the first two characters count: "123" is read as "12".
            if (token.size() > 2 && !endsLine)
                Warn(line_, "grid token " + Quote(token) + " is longer than two digits; the rest is ignored");
        }
        if (sizeLine_ == 0)
            Warn(line_,
                 "grid row before SIZE: SIZE then clears what it wrote, and the rows after SIZE start lower");
        if (tokens.size() > size_t(settings_.maxCols))
            Warn(line_, "grid row has " + std::to_string(tokens.size()) + " tokens, the board has " +
                            std::to_string(settings_.maxCols) + " columns: the rest spill into the next row");
        // Matters when this load has seen no SIZE line but the settings still hold an earlier
        // board: the list is then empty and grows to that board's size, filled with 0. After a
        // SIZE line it changes nothing.
        recordLines_.resize(settings_.levelSquaresFile.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            // Subtracting '0' turns a digit into its value. A row shorter than the board leaves
            // its remaining cells as they were.
            settings_.levelSquaresFile[first + i] = {static_cast<SquareTypes>(tokens[i][0] - '0'),
                                                     static_cast<SquareTypes>(tokens[i][1] - '0')};
            recordLines_[first + i] = line_;
        }
        return std::nullopt;
    }

    // In the order the tests are made. "LIMIT" is tested before "COLOR LIMIT " and still never
    // takes a colour line, which does not start with "LIMIT".
    static constexpr KeywordLine kKeywordLines[] = {
        {"MODE", "MODE", &LevelLoader::ReadMode},
        {"SIZE ", "SIZE", &LevelLoader::ReadSize},
        {"LIMIT", "LIMIT", &LevelLoader::ReadLimit},
        {"COLOR LIMIT ", "COLOR LIMIT", &LevelLoader::ReadColorLimit},
        {"STARS", "STARS", &LevelLoader::ReadStars},
        {"COLLECT COUNT ", "COLLECT COUNT", &LevelLoader::ReadCollectCount},
        {"COLLECT ITEMS ", "COLLECT ITEMS", &LevelLoader::ReadCollectItems},
    };

    // Called only after all lines were read and a board exists. What it finds is added as warnings
    // and does not fail the load.
    void WarnAboutWholeLevel() {
        if (gridRows_ < settings_.maxRows)
            Warn(sizeLine_, std::to_string(gridRows_) + " grid rows for a board of " +
                                std::to_string(settings_.maxRows) + " rows: the rest stay plain cells");
        if (colorLine_ == 0) Warn(0, "no COLOR LIMIT line: the number of colours is the previous level's");
        // Equal thresholds count as not rising either, so 100/100/300 is warned about.
        if (settings_.star2 <= settings_.star1 || settings_.star3 <= settings_.star2)
            Warn(starsLine_, "star thresholds " + std::to_string(settings_.star1) + "/" +
                                 std::to_string(settings_.star2) + "/" + std::to_string(settings_.star3) +
                                 " do not rise");
        switch (settings_.target) {
            case Target::COLLECT:
                WarnAboutCollectGoal();
                break;
            case Target::INGREDIENT:
                WarnAboutIngredientGoal();
                break;
            case Target::BLOCKS:
                WarnAboutBlocksGoal();
                break;
            case Target::SCORE:
                break;
        }
    }

    void WarnAboutBlocksGoal() {
        if (CountBlockLayers(settings_) == 0)
            Warn(modeLine_, "BLOCKS goal but the board has no block layers");
        const auto& records = settings_.levelSquaresFile;
        // An undestroyable block is never removed, so block layers under it can never be cleared.
        for (size_t i = 0; i < records.size(); ++i) {
            const bool layered =
                records[i].block == SquareTypes::BLOCK || records[i].block == SquareTypes::DOUBLEBLOCK;
            if (!layered || records[i].obstacle != SquareTypes::UNDESTROYABLE) continue;
            const int line = i < recordLines_.size() ? recordLines_[i] : 0;
            WarnUnwinnable(line, "BLOCKS goal can never be met: the block layers at column " +
                           std::to_string(i % size_t(settings_.maxCols) + 1) + ", row " +
                           std::to_string(i / size_t(settings_.maxCols) + 1) +
                           " lie under an undestroyable block");
            return;
        }
    }

    // Prefers the line that names the colours or kinds, then the one with the counts; 0 if this
    // load had neither.
    int SlotsLine() const { return itemsLine_ != 0 ? itemsLine_ : countLine_; }

    void WarnAboutCollectGoal() {
        bool anySlot = false;
        for (size_t i = 0; i < 2; ++i) {
            const int32_t count = settings_.ingrCountTarget[i];
            const auto colour = static_cast<int32_t>(settings_.collectItems[i]);
            if (count <= 0) continue;
            anySlot = true;
            const std::string slot = "COLLECT slot " + std::to_string(i + 1);
            if (colour == 0)
                Warn(SlotsLine(), slot + " counts " + std::to_string(count) + " pieces but names no colour");
            else if (colour > settings_.colorLimit)
                WarnUnwinnable(SlotsLine(), slot + " asks for colour " + std::to_string(colour) + ", but COLOR LIMIT " +
                                      std::to_string(settings_.colorLimit) + " never spawns it");
        }
        if (!anySlot) Warn(modeLine_, "COLLECT goal with nothing to collect");
    }

    // Slot 1 spawns only Ingredient1 and slot 2 only Ingredient2; two slots of one kind are shown
    // and spawned as one, in slot 1.
    void WarnAboutIngredientGoal() {
        auto counts = settings_.ingrCountTarget;
        const auto kinds = settings_.ingrTarget;
        if (counts[0] > 0 && counts[1] > 0 && kinds[0] == kinds[1]) counts[0] += std::exchange(counts[1], 0);
        bool anySlot = false;
        for (size_t i = 0; i < 2; ++i) {
            if (counts[i] <= 0) continue;
            anySlot = true;
            const auto kind = static_cast<int32_t>(kinds[i]);
            if (kind != int32_t(i) + 1)
                WarnUnwinnable(SlotsLine(), "ingredient slot " + std::to_string(i + 1) + " holds kind " +
                                      std::to_string(kind) + ", but only kind " + std::to_string(i + 1) +
                                      " spawns from that slot");
        }
        if (!anySlot) Warn(modeLine_, "INGREDIENT goal without an ingredient slot");
        else if (!HasWayDownForIngredients(settings_))
            WarnUnwinnable(modeLine_, "INGREDIENT goal out of reach: undestroyable blocks and holes leave the "
                                      "ingredients that come in from the top no way down to the bottom row");
    }

    LevelSettings& settings_;
    LevelLoadReport& report_;
    int line_ = 0;
    // Points at a string literal of kKeywordLines, so it stays valid after the line is done.
    std::string_view keyword_;
    std::string valueText_;
    // Counts the rows taken so far, which also makes it the index of the next one.
    int32_t gridRows_ = 0;
    std::vector<int> recordLines_;  ///< per cell record, the line that wrote it in this load, or 0
    // Lines of this load's keyword lines, 0 while a line has not been read.
    int modeLine_ = 0;
    int sizeLine_ = 0;
    int limitLine_ = 0;
    int colorLine_ = 0;
    int starsLine_ = 0;
    int countLine_ = 0;
    int itemsLine_ = 0;
};

}  // namespace

const LevelLoadIssue* LevelLoadReport::Unplayable() const {
    if (error) return &*error;
    for (const LevelLoadIssue& warning : warnings)
        if (warning.unwinnable) return &warning;
    return nullptr;
}

std::string DescribeIssue(const LevelLoadIssue& issue) {
    if (issue.line == 0) return issue.message;
    return "line " + std::to_string(issue.line) + ": " + issue.message;
}

// The report may be null; a local one then takes the findings. A reused report is emptied first.
// After a failure the settings can hold the effect of the lines before the bad one.
bool ProcessGameDataFromString(LevelSettings& settings, std::string_view mapText, LevelLoadReport* report) {
    LevelLoadReport local;
    LevelLoadReport& findings = report != nullptr ? *report : local;
    findings = {};
    return LevelLoader(settings, findings).Load(mapText);
}

std::string WriteLevelText(const LevelSettings& settings) {
    const auto pair = [](int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); };
    std::array<int32_t, 2> kinds{};
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (settings.target == Target::COLLECT) kinds[i] = int32_t(settings.collectItems[i]);
        if (settings.target == Target::INGREDIENT) kinds[i] = int32_t(settings.ingrTarget[i]);
    }
    std::string text = "MODE " + std::to_string(int32_t(settings.target)) + "\n";
    text += "SIZE " + pair(settings.maxCols, settings.maxRows) + "\n";
    text += "LIMIT " + pair(int32_t(settings.limitType), settings.Limit) + "\n";
    text += "COLOR LIMIT " + std::to_string(settings.colorLimit) + "\n";
    text += "STARS " + pair(settings.star1, settings.star2) + "/" + std::to_string(settings.star3) + "\n";
    text += "COLLECT COUNT " + pair(settings.ingrCountTarget[0], settings.ingrCountTarget[1]) + "\n";
    text += "COLLECT ITEMS " + pair(kinds[0], kinds[1]) + "\n";
    const size_t cols = size_t(settings.maxCols);
    TESSERA_ASSERT(settings.levelSquaresFile.size() == cols * size_t(settings.maxRows),
                   "a level is written with one record per cell");
    const auto digit = [](SquareTypes type) {
        TESSERA_ASSERT(int32_t(type) >= 0 && int32_t(type) <= 9, "a cell digit is one decimal digit");
        return char('0' + int32_t(type));
    };
    for (size_t i = 0; i < settings.levelSquaresFile.size(); ++i) {
        const SquareBlocks& record = settings.levelSquaresFile[i];
        text += digit(record.block);
        text += digit(record.obstacle);
        text += (i + 1) % cols == 0 ? '\n' : ' ';
    }
    return text;
}

std::optional<LevelLoadIssue> FindUnplayable(const LevelSettings& settings, const LevelLines& lines) {
    const std::string_view limitUnit = settings.limitType == LIMIT::TIME ? " seconds" : " moves";
    if (settings.colorLimit < kFewestColors || settings.colorLimit > kMostColors) {
        const std::string range =
            std::to_string(kFewestColors) + "-" + std::to_string(kMostColors) + " colours";
        if (lines.color == 0) return LevelLoadIssue{0, "no COLOR LIMIT line: the level needs " + range};
        return LevelLoadIssue{lines.color, "COLOR LIMIT " + std::to_string(settings.colorLimit) +
                                               " is outside the " + range + " the pieces come in"};
    }
    if (settings.Limit < 1 || settings.Limit > kMaxLimit)
        return LevelLoadIssue{lines.limit, "LIMIT " + std::to_string(settings.Limit) + " is outside 1-" +
                                               std::to_string(kMaxLimit) + std::string(limitUnit)};
    for (const int32_t star : {settings.star1, settings.star2, settings.star3})
        if (star < 1 || star > kMaxStarScore)
            return LevelLoadIssue{lines.stars, "star threshold " + std::to_string(star) + " is outside 1-" +
                                                   std::to_string(kMaxStarScore) + " points"};
    if (!HasRoomForAMove(settings))
        return LevelLoadIssue{lines.size,
                              "the board has no room for a move: no three cells in a line that hold "
                              "pieces with a free piece beside them to swap in"};
    return std::nullopt;
}

bool LoadPlayableLevel(LevelSettings& settings, std::string_view mapText, LevelLoadReport* report) {
    LevelLoadReport local;
    LevelLoadReport& findings = report != nullptr ? *report : local;
    if (!ProcessGameDataFromString(settings, mapText, &findings)) return false;
    // The error is still empty at this point, since a failed load has already returned; the
    // warnings of the load stay in the report either way.
    findings.error = FindUnplayable(settings, findings.lines);
    return !findings.error;
}

int CountBlockLayers(const LevelSettings& settings) {
    int layers = 0;
    for (const auto& record : settings.levelSquaresFile) {
        if (record.block == SquareTypes::BLOCK) layers += 1;
        // Two, because CreateSquare puts two layers on such a cell: three single and two double
        // blocks make 7.
        if (record.block == SquareTypes::DOUBLEBLOCK) layers += 2;
    }
    return layers;
}

// Reads just the two values an icon needs and reports nothing. A value that does not parse leaves
// its field as it was, and the rest of the file is not checked.
void ReadGoalIconFromString(LevelGoalIcon& icon, std::string_view mapText) {
    ForEachLine(mapText, [&](int, std::string_view line) {
        if (line.starts_with("MODE")) {
            if (const auto goal = ParseNumber(RemoveAll(line, "MODE")))
                icon.target = static_cast<Target>(*goal);
        } else if (line.starts_with("LIMIT")) {
            // Needs a name of its own: the pieces are views into it, and a temporary would be gone
            // before they are read.
            const std::string valueText = RemoveAll(line, "LIMIT");
            const auto pieces = Split(Trim(valueText), '/');
            if (const auto kind = pieces.empty() ? std::nullopt : ParseNumber(pieces[0]))
                icon.limitType = static_cast<LIMIT>(*kind);
        }
        // Reading goes on to the end, so of several MODE or LIMIT lines the last readable one
        // counts.
        return true;
    });
}

}  // namespace tessera
