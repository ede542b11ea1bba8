#pragma once
// The level editor without its window: the file being edited and its draft, the paint tools, the
// header's fields stepped up and down, the findings to show, saving with its confirmations, and the
// draft kept beside the file so that a crash loses nothing. The window (editor_screen) shows this
// and forwards the designer's clicks and keys to it; tests drive it the same way.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/editor/level_draft.h"

namespace tessera {

/// What a click on the board paints. Ground tools set what the cell is; obstacle tools put their
/// obstacle on it (on a hole, on a plain cell) and keep its block layers.
enum class PaintTool {
    Hole, Plain, Block, DoubleBlock, Wire, Solid, Undestroyable, Thriving, NoObstacle,
};
inline constexpr int kPaintToolCount = 9;

/// The name a palette shows for a tool, and the sprite that pictures it ("" for a hole).
std::string_view PaintToolName(PaintTool tool);
std::string_view PaintToolSprite(PaintTool tool);
/// The cell `cell` becomes under `tool`.
SquareBlocks PaintedCell(PaintTool tool, SquareBlocks cell);

/// The header's fields as the side panel lists them.
enum class LevelField {
    Goal, Columns, Rows, LimitKind, Limit, Colours, Star1, Star2, Star3, Slot1Kind, Slot1Count, Slot2Kind, Slot2Count,
};
inline constexpr int kLevelFieldCount = 13;

std::string_view LevelFieldName(LevelField field);

/// One finding of the loader, placed where the designer sees it.
struct EditorFinding {
    std::string where;    ///< the field or board row it concerns, e.g. "Limit", "Row 3"; "" for the level
    std::string message;  ///< the loader's own sentence
    bool blocking = false;  ///< the level cannot be played or won as it stands
};

class LevelEditor {
public:
    /// Opens the level at `path`: read when the file is there, a new level otherwise. `number` is
    /// the number it plays as. `error` tells of a file that could not be read whole (what was read
    /// before the fault is opened).
    LevelEditor(std::filesystem::path path, int number, std::string& error);

    const std::filesystem::path& path() const { return path_; }
    int number() const { return number_; }
    LevelDraft& draft() { return draft_; }
    const LevelDraft& draft() const { return draft_; }
    const LevelSettings& settings() const { return draft_.settings(); }

    PaintTool tool() const { return tool_; }
    void SetTool(PaintTool tool) { tool_ = tool; }

    /// A press on the cell at (col, row) starts a stroke with the tool, or, with `erase` (the right
    /// button), one that clears cells to plain ones. Dragging it to another cell paints the straight
    /// line from the first cell to that one; the stroke, however long, is one change to undo.
    void BeginStroke(int col, int row, bool erase);
    void DragStroke(int col, int row);
    void EndStroke() { stroke_.reset(); }
    bool stroking() const { return stroke_.has_value(); }

    /// Moves a field by `steps` (negative: down): counts by one, star thresholds by a hundred, kinds
    /// to the next one. False when it is already at its end.
    bool StepField(LevelField field, int steps);
    /// The field's value as the panel shows it.
    std::string FieldText(LevelField field) const;
    /// The sprite of the piece a goal slot names ("" for none or for a goal without slots).
    std::string SlotSprite(int slot) const;
    /// Sets the limit (a tune's offer), as one change.
    bool SetLimit(int32_t limit);

    /// The loader's findings on the text to be saved, each placed on its field or row.
    std::vector<EditorFinding> Findings() const;

    /// What a press of Save did.
    enum class SaveOutcome { Saved, NeedsConfirmation, Failed };
    /// Saves the draft. Writing over a file that is there (the first time in a session), or a level
    /// that cannot be played or won, first needs ConfirmSave; `message` says what happened or why.
    SaveOutcome Save(std::string& message);
    /// The designer has read why and saves anyway.
    SaveOutcome ConfirmSave(std::string& message);
    /// Edited since the last save (or since opening).
    bool unsaved() const { return draft_.Text() != savedText_; }

    /// Writes the draft beside the level when it changed since the last write, so a crash loses
    /// nothing; removes it when nothing is unsaved.
    void Autosave();
    /// A draft left by an earlier session that differs from the file: offered back at the start.
    const std::optional<LevelSettings>& draftFound() const { return draftFound_; }
    /// Takes the draft found (one change, undoable), or drops it and its file.
    void RestoreDraft();
    void DiscardDraft();

private:
    SaveOutcome Write(bool confirmed, std::string& message);

    struct Stroke {
        int col, row;
        bool erase;
        bool changed;  ///< the stroke has made a change, which a longer line replaces
    };

    std::filesystem::path path_;
    int number_;
    LevelDraft draft_;
    std::string savedText_;      ///< the file as it is on disk; "" for a new level
    bool overwriteConfirmed_ = false;  ///< the designer has agreed to write over the file
    std::string autosavedText_;  ///< what the draft file holds
    std::optional<LevelSettings> draftFound_;
    PaintTool tool_ = PaintTool::Block;
    std::optional<Stroke> stroke_;
};

/// The settings of a new level: a 9 x 9 board of plain cells, a score goal, 25 moves, 5 colours.
LevelSettings NewLevelSettings();

}  // namespace tessera
