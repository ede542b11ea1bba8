/*
 * Edits one level file: paint strokes and field steps become changes of a LevelDraft, and the
 * result goes to the level's file or to a draft file beside it. The constructor reads both files;
 * a draft that differs from the level is held until RestoreDraft or DiscardDraft settles it, and
 * Autosave leaves the draft file alone until then. A stroke starts with BeginStroke and grows with
 * each DragStroke. Save may come back asking for confirmation, which ConfirmSave gives.
 */
#include "tools/editor/level_editor.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/file_read.h"

namespace tessera {

namespace {

/// No level file comes near this; a larger one is no level.
constexpr size_t kMaxLevelFile = 1 << 16;
// One step of a star field changes its score by this much.
constexpr int32_t kStarStep = 100;

/// Where the lines of a written level go: WriteLevelText lays every level out the same way, so a
/// finding's line names its field or row.
std::string PlaceOfLine(int line) {
    static constexpr std::string_view kFields[] = {"Goal", "Board size", "Limit", "Colours", "Stars",
                                                   "Goal counts", "Goal kinds"};
    if (line <= 0) return "";
    if (line <= int(std::size(kFields))) return std::string(kFields[line - 1]);
    return "Row " + std::to_string(line - int(std::size(kFields)));
}

// A missing file gives no level and leaves `error` alone. One that cannot be read gives no level
// and sets it. One that fails to load sets it too, but still gives what was read if the board is
// complete.
std::optional<LevelSettings> ReadLevel(const std::filesystem::path& path, std::string& error) {
    const FileRead read = ReadRegularFile(path, kMaxLevelFile);
    if (read.status == FileRead::Status::Missing) return std::nullopt;
    if (!read.ok()) {
        error = path.string() + " " + read.problem;
        return std::nullopt;
    }
    LevelSettings settings = NewLevelSettings();
    LevelLoadReport report;
    if (!ProcessGameDataFromString(settings, read.bytes, &report)) {
        error = path.string() + ":" + std::to_string(report.error->line) + ": " + report.error->message;
        // LevelDraft asserts a record for every cell, so a level read only in part may be passed
        // on only when its board has them all.
        if (settings.levelSquaresFile.size() != size_t(settings.maxCols * settings.maxRows)) return std::nullopt;
        error += " (what was read before it is open)";
    }
    return settings;
}

/// One more or fewer of a number kept between `least` and `most`.
bool StepWithin(int32_t& value, int steps, int32_t least, int32_t most) {
    const int32_t next = std::clamp(int32_t(int64_t(value) + steps), least, most);
    // At a bound, a step outwards leaves the value alone and answers false: 1 stepped by -1 with a
    // least of 1 stays 1.
    if (next == value) return false;
    value = next;
    return true;
}

/// The next kind of `count` kinds, wrapping round.
template <class Kind>
void Cycle(Kind& kind, int steps, int count) {
    // The remainder of a negative number is negative in C++, hence the added count: from kind 0 of
    // 4, one step back gives -1, then 3. The kinds must be numbered from 0 without gaps.
    kind = Kind(((int(kind) + steps) % count + count) % count);
}

}  // namespace

// Looked up by the tool's number, so the names must stay in the order of the PaintTool values, as
// must the sprites below.
std::string_view PaintToolName(PaintTool tool) {
    static constexpr std::string_view kNames[] = {"Hole",  "Plain", "Block",         "Double block", "Wire",
                                                  "Solid", "Undestroyable", "Thriving", "No obstacle"};
    return kNames[size_t(tool)];
}

std::string_view PaintToolSprite(PaintTool tool) {
    static constexpr std::string_view kSprites[] = {"",      "cell_1",        "block",    "block_double", "wire",
                                                    "solid_block", "undestroyable", "thriving", "cell_2"};
    return kSprites[size_t(tool)];
}

// Works out what a cell becomes under a tool from what it holds now, so painting a block can keep
// the obstacle and painting an obstacle can keep the block.
SquareBlocks PaintedCell(PaintTool tool, SquareBlocks cell) {
    // Obstacles are read only on a plain cell or one with block layers.
    const bool layered = cell.block == SquareTypes::BLOCK || cell.block == SquareTypes::DOUBLEBLOCK;
    // A new block keeps the obstacle that was there: a block painted on a plain cell with a wire
    // gives a block with a wire. A hole passes none on.
    const auto ground = [&](SquareTypes block) { return SquareBlocks{block, cell.block == SquareTypes::NONE ? SquareTypes::NONE : cell.obstacle}; };
    // An obstacle keeps one or two block layers under it; on anything else, a hole included, it
    // makes the cell plain first.
    const auto cover = [&](SquareTypes obstacle) { return SquareBlocks{layered ? cell.block : SquareTypes::EMPTY, obstacle}; };
    switch (tool) {
        case PaintTool::Hole: return {SquareTypes::NONE, SquareTypes::NONE};
        case PaintTool::Plain: return {SquareTypes::EMPTY, SquareTypes::NONE};
        case PaintTool::Block: return ground(SquareTypes::BLOCK);
        case PaintTool::DoubleBlock: return ground(SquareTypes::DOUBLEBLOCK);
        case PaintTool::Wire: return cover(SquareTypes::WIREBLOCK);
        case PaintTool::Solid: return cover(SquareTypes::SOLIDBLOCK);
        case PaintTool::Undestroyable: return cover(SquareTypes::UNDESTROYABLE);
        case PaintTool::Thriving: return cover(SquareTypes::THRIVING);
        // On a hole this gives a plain cell, as `cover` does for the obstacles.
        case PaintTool::NoObstacle: return cover(SquareTypes::NONE);
    }
    return cell;
}

std::string_view LevelFieldName(LevelField field) {
    static constexpr std::string_view kNames[] = {"Goal",    "Columns", "Rows",    "Limit kind", "Limit",
                                                  "Colours", "Star 1",  "Star 2",  "Star 3",     "Slot 1",
                                                  "Count 1", "Slot 2",  "Count 2"};
    return kNames[size_t(field)];
}

// The board's size is the one LevelSettings starts with; the records are filled to match it, as
// LevelDraft requires.
LevelSettings NewLevelSettings() {
    LevelSettings settings;
    settings.Limit = 25;
    settings.colorLimit = 5;
    settings.star1 = 1000;
    settings.star2 = 2000;
    settings.star3 = 3000;
    settings.levelSquaresFile.assign(size_t(settings.maxCols * settings.maxRows), SquareBlocks{});
    return settings;
}

// The draft is read from path_, so path_ must be declared before draft_ in the class. With no
// level to read, editing starts from a new one; `error` may be set while the editor is still
// usable.
LevelEditor::LevelEditor(std::filesystem::path path, int number, std::string& error)
    : path_(std::move(path)), number_(number), draft_(ReadLevel(path_, error).value_or(NewLevelSettings())) {
    std::error_code ec;
    // Only a level that has a file gets a saved text; a new one has nothing saved to compare with.
    if (std::filesystem::exists(path_, ec)) savedText_ = draft_.Text();
    std::string ignored;
    // A kept draft is worth a question only if it would write a different text. One that reads the
    // same, or gives no level, is removed. Problems in reading it are not reported.
    if (auto found = ReadLevel(DraftPathOf(path_.string()), ignored); found && WriteLevelText(*found) != draft_.Text())
        draftFound_ = std::move(found);
    else
        std::filesystem::remove(DraftPathOf(path_.string()), ec);
}

// A press alone is a line of one cell. The stroke starts as unchanged, so its first paint is a
// change of its own and does not replace the one before it.
void LevelEditor::BeginStroke(int col, int row, bool erase) {
    stroke_ = Stroke{col, row, erase, false};
    DragStroke(col, row);
}

// Pressed at (0, 0), dragged to (3, 0) and back to (1, 0), a stroke leaves only the first two
// cells painted, as one change to undo.
void LevelEditor::DragStroke(int col, int row) {
    if (!stroke_) return;
    // The line from the first cell replaces the shorter one painted a moment ago.
    const PaintTool tool = stroke_->erase ? PaintTool::Plain : tool_;
    // Whether the line changed anything decides what the next drag does. After false the stroke
    // has no entry on the undo stack, so replacing the last change would take away an older one
    // that is not the stroke's.
    stroke_->changed = draft_.PaintLine(
        stroke_->col, stroke_->row, col, row, [tool](SquareBlocks cell) { return PaintedCell(tool, cell); },
        stroke_->changed);
}

bool LevelEditor::StepField(LevelField field, int steps) {
    // The size goes through Resize, as Edit puts the board and its size back after each change.
    if (field == LevelField::Columns || field == LevelField::Rows) {
        int32_t cols = settings().maxCols, rows = settings().maxRows;
        // The conditional picks the variable itself, not a copy, so StepWithin changes cols or
        // rows in place and the other keeps its value.
        if (!StepWithin(field == LevelField::Columns ? cols : rows, steps, 1,
                        field == LevelField::Columns ? kMaxBoardCols : kMaxBoardRows))
            return false;
        return draft_.Resize(cols, rows);
    }
    const Target target = settings().target;
    return draft_.Edit([&](LevelSettings& s) {
        const size_t slot = field == LevelField::Slot2Kind || field == LevelField::Slot2Count ? 1 : 0;
        switch (field) {
            case LevelField::Goal: Cycle(s.target, steps, 4); break;
            // Only the kind changes: 25 moves become 25 seconds.
            case LevelField::LimitKind: Cycle(s.limitType, steps, 2); break;
            case LevelField::Limit: StepWithin(s.Limit, steps, 1, kMaxLimit); break;
            case LevelField::Colours: StepWithin(s.colorLimit, steps, kFewestColors, kMostColors); break;
            // The lower bound can shift the scores off round hundreds: 100 stepped down gives 1,
            // and a step up from there gives 101.
            case LevelField::Star1: StepWithin(s.star1, steps * kStarStep, 1, kMaxStarScore); break;
            case LevelField::Star2: StepWithin(s.star2, steps * kStarStep, 1, kMaxStarScore); break;
            case LevelField::Star3: StepWithin(s.star3, steps * kStarStep, 1, kMaxStarScore); break;
            case LevelField::Slot1Kind:
            case LevelField::Slot2Kind:
                // The goal decides which list a slot picks from. Under the other two goals nothing
                // is changed, so Edit finds the level the same and answers false.
                if (target == Target::COLLECT) Cycle(s.collectItems[slot], steps, 7);
                if (target == Target::INGREDIENT) Cycle(s.ingrTarget[slot], steps, 3);
                break;
            case LevelField::Slot1Count:
            case LevelField::Slot2Count: StepWithin(s.ingrCountTarget[slot], steps, 0, kMaxGoalCount); break;
            case LevelField::Columns:
            case LevelField::Rows: break;
        }
    });
}

// Text for the panel, read from the draft at each call. The slot kinds depend on the goal and read
// "-" where it has no slots, while the counts are shown under any goal.
std::string LevelEditor::FieldText(LevelField field) const {
    const LevelSettings& s = settings();
    const size_t slot = field == LevelField::Slot2Kind || field == LevelField::Slot2Count ? 1 : 0;
    switch (field) {
        case LevelField::Goal: {
            static constexpr std::string_view kGoals[] = {"Score", "Collect", "Ingredients", "Blocks"};
            return std::string(kGoals[size_t(s.target)]);
        }
        case LevelField::Columns: return std::to_string(s.maxCols);
        case LevelField::Rows: return std::to_string(s.maxRows);
        case LevelField::LimitKind: return s.limitType == LIMIT::TIME ? "Seconds" : "Moves";
        case LevelField::Limit: return std::to_string(s.Limit);
        case LevelField::Colours: return std::to_string(s.colorLimit);
        case LevelField::Star1: return std::to_string(s.star1);
        case LevelField::Star2: return std::to_string(s.star2);
        case LevelField::Star3: return std::to_string(s.star3);
        case LevelField::Slot1Kind:
        case LevelField::Slot2Kind:
            if (s.target == Target::COLLECT)
                return s.collectItems[slot] == CollectItems::None ? "None" : "Colour " + std::to_string(int(s.collectItems[slot]));
            if (s.target == Target::INGREDIENT)
                return s.ingrTarget[slot] == Ingredients::None ? "None" : "Ingredient " + std::to_string(int(s.ingrTarget[slot]));
            return "-";
        case LevelField::Slot1Count:
        case LevelField::Slot2Count: return std::to_string(s.ingrCountTarget[slot]);
    }
    return "";
}

// `slot` is 0 or 1. Item pictures are numbered one below the colour, so colour 1 shows item_0,
// while ingredient 1 shows ingredient_1.
std::string LevelEditor::SlotSprite(int slot) const {
    const LevelSettings& s = settings();
    const size_t k = size_t(slot);
    if (s.target == Target::COLLECT && s.collectItems[k] != CollectItems::None)
        return "item_" + std::to_string(int(s.collectItems[k]) - 1);
    if (s.target == Target::INGREDIENT && s.ingrTarget[k] != Ingredients::None)
        return "ingredient_" + std::to_string(int(s.ingrTarget[k]));
    return "";
}

// Sets the number as given, without the bounds StepField keeps. False when the draft has that
// limit already.
bool LevelEditor::SetLimit(int32_t limit) {
    return draft_.Edit([limit](LevelSettings& s) { s.Limit = limit; });
}

// The loader reads the draft's own written text, which is why PlaceOfLine can name the lines. The
// error comes first; the flag is true for it and for warnings that make the level unwinnable.
std::vector<EditorFinding> LevelEditor::Findings() const {
    const LevelLoadReport report = draft_.Check();
    std::vector<EditorFinding> findings;
    if (report.error) findings.push_back({PlaceOfLine(report.error->line), report.error->message, true});
    for (const LevelLoadIssue& warning : report.warnings)
        findings.push_back({PlaceOfLine(warning.line), warning.message, warning.unwinnable});
    return findings;
}

LevelEditor::SaveOutcome LevelEditor::Save(std::string& message) { return Write(false, message); }

LevelEditor::SaveOutcome LevelEditor::ConfirmSave(std::string& message) { return Write(true, message); }

// Unconfirmed, it gathers the reasons to ask about and writes nothing if there is one. Confirmed,
// it skips the checks and goes straight to the file.
LevelEditor::SaveOutcome LevelEditor::Write(bool confirmed, std::string& message) {
    const std::string text = draft_.Text();
    if (!confirmed) {
        // Every reason at once, so one answer covers them all.
        std::vector<std::string> reasons;
        std::error_code ec;
        // Asked only until the first successful save; from then on the file there is the editor's
        // own.
        if (!overwriteConfirmed_ && std::filesystem::exists(path_, ec)) reasons.push_back(path_.string() + " is there already");
        const LevelLoadReport report = draft_.Check();
        if (const LevelLoadIssue* issue = report.Unplayable()) {
            const std::string place = PlaceOfLine(issue->line);
            reasons.push_back(std::string(report.error ? "the level cannot be played" : "nobody can win the level") +
                              " (" + (place.empty() ? "" : place + ": ") + issue->message + ")");
        }
        if (!reasons.empty()) {
            // There are at most two reasons, the file being there and one finding, so naming two
            // covers them all.
            message = reasons[0] + (reasons.size() > 1 ? ", and " + reasons[1] : "") + ". Save it anyway?";
            // toupper takes no negative values, which a plain char can hold outside ASCII, hence
            // the cast.
            message[0] = char(std::toupper(static_cast<unsigned char>(message[0])));
            return SaveOutcome::NeedsConfirmation;
        }
    }
    std::string error;
    // Both permissions are given because the questions were asked above or answered by the
    // confirmation. What can still fail is the path or the writing.
    if (!SaveLevelFile(path_.string(), text, true, true, error)) {
        message = "Not saved: " + error + ".";
        return SaveOutcome::Failed;
    }
    overwriteConfirmed_ = true;
    // Set before Autosave runs, which goes by what is unsaved and then removes the draft file it
    // wrote.
    savedText_ = text;
    Autosave();
    message = "Saved " + path_.string() + ".";
    return SaveOutcome::Saved;
}

// Brings the draft file in line with the draft: written while there are unsaved changes, removed
// once there are none.
void LevelEditor::Autosave() {
    // A draft found at the start is the designer's until they say what becomes of it.
    if (draftFound_) return;
    const std::string text = draft_.Text();
    const std::string draftPath = DraftPathOf(path_.string());
    std::error_code ec;
    if (!unsaved()) {
        // The remembered text is set only after a draft was written here, so no file is looked for
        // when there was none.
        if (!autosavedText_.empty()) std::filesystem::remove(draftPath, ec);
        autosavedText_.clear();
        return;
    }
    std::string error;
    // An unchanged text is not written again. If the write fails, the remembered text stays as it
    // was, so the next call tries again.
    if (text != autosavedText_ && SaveLevelFile(draftPath, text, true, true, error)) autosavedText_ = text;
}

void LevelEditor::RestoreDraft() {
    if (!draftFound_) return;
    LevelSettings found = std::move(*draftFound_);
    // Cleared before Autosave is called, which would otherwise return at once. Replace makes the
    // restored level a single change, so one Undo goes back to the level as it was opened.
    draftFound_.reset();
    draft_.Replace(std::move(found));
    Autosave();
}

// Dropping the found draft also lets Autosave work again. The error code keeps a failed removal
// from throwing.
void LevelEditor::DiscardDraft() {
    draftFound_.reset();
    std::error_code ec;
    std::filesystem::remove(DraftPathOf(path_.string()), ec);
}

}  // namespace tessera
