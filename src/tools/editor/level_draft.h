#pragma once
// A level being edited: the settings a level file holds, changed a cell or a field at a time, every
// change undoable, and checked by the game's own loader as it changes. What the editor's window
// paints and shows is this; nothing here draws.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/level_file.h"

namespace tessera {

class LevelDraft {
public:
    /// A draft of `settings`, which must hold a record for every cell (as every load leaves them).
    explicit LevelDraft(LevelSettings settings);

    const LevelSettings& settings() const { return settings_; }
    /// The level as its file would read.
    std::string Text() const { return WriteLevelText(settings_); }

    /// Sets the cell at column `col`, row `row` (from the top left) to `cell`. False, with nothing to
    /// undo, when the cell is off the board or already holds it.
    bool Paint(int col, int row, SquareBlocks cell);
    /// Paints every cell of the straight line from one cell to the other, as a drag does: one change,
    /// undone at once. The line steps one cell at a time along its longer side.
    bool PaintLine(int fromCol, int fromRow, int toCol, int toRow, SquareBlocks cell);
    /// The same, each cell of the line becoming what `paint` makes of it. With `replacesLast` (a
    /// drag that goes on after its last change) the line is painted over what came before that
    /// change and takes its place; it goes when it changes nothing.
    bool PaintLine(int fromCol, int fromRow, int toCol, int toRow,
                   const std::function<SquareBlocks(SquareBlocks)>& paint, bool replacesLast = false);
    /// Makes the draft `level` as a whole (a draft kept from an earlier session): one change.
    bool Replace(LevelSettings level);
    /// Makes the cell a plain one, as a right click does.
    bool Clear(int col, int row) { return Paint(col, row, SquareBlocks{}); }
    /// Gives the board `cols` x `rows` cells, within what the loader takes: cells that stay keep
    /// what they hold, new ones are plain.
    bool Resize(int cols, int rows);
    /// Changes the level's fields (goal, limit, colours, stars, goal slots) as one change; the board
    /// and its size are changed by the calls above. False when the change changed nothing.
    bool Edit(const std::function<void(LevelSettings&)>& change);

    bool Undo();
    bool Redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    /// Changes with every change, undo and redo: what shows the draft redraws when it moves.
    uint64_t revision() const { return revision_; }

    /// What the loader finds in the draft's text, exactly as the game and check-level find it:
    /// `error` when the level cannot be played, `warnings` for likely mistakes, each with its line.
    LevelLoadReport Check() const;

private:
    /// Keeps `before` for undo when `after` differs from it, and makes `after` the draft.
    bool Commit(LevelSettings after);
    /// Takes the draft back to the last of `from`, keeping the draft as it was on `to`.
    bool StepBack(std::vector<LevelSettings>& from, std::vector<LevelSettings>& to);

    LevelSettings settings_;
    std::vector<LevelSettings> undo_, redo_;
    uint64_t revision_ = 0;
};

/// Writes `text` to `path` for the editor. Refuses, saying why in `error`, to write over a file that
/// is there unless `overwrite` (the designer has confirmed it), or a level the loader cannot play or
/// whose goal can never be met unless `unplayable` (the designer has been told why). The text goes to a file beside it first
/// and takes the name once whole, so a crash never leaves half a level.
bool SaveLevelFile(const std::string& path, const std::string& text, bool overwrite, bool unplayable,
                   std::string& error);

/// Where the draft of the level at `path` is kept while it is edited: beside it, as PATH.draft.
std::string DraftPathOf(const std::string& path);

}  // namespace tessera
