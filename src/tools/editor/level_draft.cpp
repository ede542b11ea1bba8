/*
 * Holds one level and two stacks of whole earlier and later copies of it, and writes level text to
 * disk. An edit builds a changed copy and passes it to Commit, which alone decides whether
 * anything changed; Undo and Redo move copies between the stacks through StepBack. Throughout, the
 * board must have maxCols x maxRows records, row after row, since cells are found by that
 * arithmetic.
 */
#include "tools/editor/level_draft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/file_write.h"
#include "platform/log.h"

namespace tessera {

namespace {

/// The fields a file holds, compared as the file would read: two drafts that write the same text
/// are the same level.
bool SameLevel(const LevelSettings& a, const LevelSettings& b) { return WriteLevelText(a) == WriteLevelText(b); }

}  // namespace

LevelDraft::LevelDraft(LevelSettings settings) : settings_(std::move(settings)) {
    // Checks the member, as the parameter has already been moved from.
    TESSERA_ASSERT(settings_.levelSquaresFile.size() == size_t(settings_.maxCols) * size_t(settings_.maxRows),
                   "a draft starts from a level with a record for every cell");
}

// A difference the file's text would not show counts as no change: the draft, both stacks and the
// revision stay as they are.
bool LevelDraft::Commit(LevelSettings after) {
    if (SameLevel(after, settings_)) return false;
    undo_.push_back(std::exchange(settings_, std::move(after)));
    // The undone levels followed from the draft before this change, so they can no longer be
    // redone.
    redo_.clear();
    ++revision_;
    return true;
}

bool LevelDraft::Paint(int col, int row, SquareBlocks cell) { return PaintLine(col, row, col, row, cell); }

bool LevelDraft::PaintLine(int fromCol, int fromRow, int toCol, int toRow, SquareBlocks cell) {
    return PaintLine(fromCol, fromRow, toCol, toRow, [cell](SquareBlocks) { return cell; });
}

bool LevelDraft::PaintLine(int fromCol, int fromRow, int toCol, int toRow,
                           const std::function<SquareBlocks(SquareBlocks)>& paint, bool replacesLast) {
    TESSERA_ASSERT(!replacesLast || !undo_.empty(), "only a change made replaces the last one");
    // Starting from the level before the last change leaves no trace of the earlier line, even
    // where the new one is shorter.
    LevelSettings after = replacesLast ? undo_.back() : settings_;
    // From (0, 0) to (3, 1) this is 3, and the line covers (0, 0), (1, 0), (2, 1) and (3, 1). For
    // a single cell it is 0, which the loop must not divide by.
    const int steps = std::max(std::abs(toCol - fromCol), std::abs(toRow - fromRow));
    for (int k = 0; k <= steps; ++k) {
        // Rounded to the nearest cell, so a line one cell off straight still covers every cell once.
        const int col = fromCol + (steps ? int(std::lround(double(toCol - fromCol) * k / steps)) : 0);
        const int row = fromRow + (steps ? int(std::lround(double(toRow - fromRow) * k / steps)) : 0);
        // A line that runs off the board still paints the part that lies on it.
        if (col < 0 || row < 0 || col >= after.maxCols || row >= after.maxRows) continue;
        SquareBlocks& record = after.levelSquaresFile[size_t(row) * size_t(after.maxCols) + size_t(col)];
        record = paint(record);
    }
    if (!replacesLast) return Commit(std::move(after));
    // The level before the last change becomes the draft again, so Commit compares with that one
    // and puts it back on the undo stack. If the new line changes nothing, Commit returns false
    // and the old change is gone; the revision is raised here because the draft has moved even
    // then.
    settings_ = std::move(undo_.back());
    undo_.pop_back();
    ++revision_;
    return Commit(std::move(after));
}

bool LevelDraft::Replace(LevelSettings level) {
    TESSERA_ASSERT(level.levelSquaresFile.size() == size_t(level.maxCols) * size_t(level.maxRows),
                   "a level has a record for every cell");
    return Commit(std::move(level));
}

bool LevelDraft::Resize(int cols, int rows) {
    if (cols < 1 || rows < 1 || cols > kMaxBoardCols || rows > kMaxBoardRows) return false;
    LevelSettings after = settings_;
    after.maxCols = cols;
    after.maxRows = rows;
    after.levelSquaresFile.assign(size_t(cols) * size_t(rows), SquareBlocks{});
    // Cells are copied by column and row because their index depends on the width: going from 9
    // columns to 8, the first cell of the second row moves from index 9 to 8.
    for (int row = 0; row < std::min(rows, settings_.maxRows); ++row)
        for (int col = 0; col < std::min(cols, settings_.maxCols); ++col)
            after.levelSquaresFile[size_t(row) * size_t(cols) + size_t(col)] =
                settings_.levelSquaresFile[size_t(row) * size_t(settings_.maxCols) + size_t(col)];
    return Commit(std::move(after));
}

bool LevelDraft::Edit(const std::function<void(LevelSettings&)>& change) {
    LevelSettings after = settings_;
    change(after);
    // The board is the cells' to change: a field edit that touched it would leave records and size
    // out of step.
    after.maxCols = settings_.maxCols;
    after.maxRows = settings_.maxRows;
    after.levelSquaresFile = settings_.levelSquaresFile;
    return Commit(std::move(after));
}

bool LevelDraft::Undo() { return StepBack(undo_, redo_); }

bool LevelDraft::Redo() { return StepBack(redo_, undo_); }

// Undo and Redo differ only in which stack is which. The revision goes up in both directions, so
// undoing a change does not bring back its old number.
bool LevelDraft::StepBack(std::vector<LevelSettings>& from, std::vector<LevelSettings>& to) {
    if (from.empty()) return false;
    to.push_back(std::exchange(settings_, std::move(from.back())));
    from.pop_back();
    ++revision_;
    return true;
}

// Reads the written text into a fresh level, so the draft itself is not touched by the loader.
LevelLoadReport LevelDraft::Check() const {
    LevelSettings fresh;
    LevelLoadReport report;
    LoadPlayableLevel(fresh, Text(), &report);
    return report;
}

// Each refusal comes before the write, so a refused save leaves the file at the path as it was.
bool SaveLevelFile(const std::string& path, const std::string& text, bool overwrite, bool unplayable,
                   std::string& error) {
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(path, ec)) {
        error = path + " is there already: saving over it needs a confirmation";
        return false;
    }
    for (const std::string& file : {path, PartFileOf(path).string()})
        if (const std::string problem = OutputFileProblem(file); !problem.empty()) {
            error = file + " cannot take a level: it " + problem;
            return false;
        }
    LevelSettings fresh;
    LevelLoadReport report;
    LoadPlayableLevel(fresh, text, &report);
    if (const LevelLoadIssue* issue = report.Unplayable(); issue && !unplayable) {
        error = std::string(report.error ? "the level cannot be played" : "the level cannot be won") + " (" +
                DescribeIssue(*issue) + "): saving it needs a confirmation";
        return false;
    }
    // The answer is a problem in words; an empty one means the file was written.
    if (!WriteFileWhole(path, text).empty()) {
        error = path + " could not be written";
        return false;
    }
    return true;
}

std::string DraftPathOf(const std::string& path) { return path + ".draft"; }

}  // namespace tessera
