/*
 * Builds the editor's scene out of engine widgets and turns clicks, keys and pointer strokes into
 * calls on one EditorSession, which lives outside the scene and survives its rebuilding.
 * BuildEditor creates the canvas, and the other Build functions store the widgets that change
 * later in EditorScreen. Its Update polls the session, reads input, and redraws the level when a
 * revision number has moved, while the state of a running job is shown each frame. A second scene
 * wraps the game's own for play-tests and hands control back to the session when the level is
 * left.
 */
#include "tools/editor/editor_screen.h"

#include <cmath>
#include <cstdio>

#include "kit/windows.h"
#include "level/level_manager.h"
#include "tools/editor/background_job.h"
#include "tools/editor/editor_session.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/widget.h"
#include "scene/game_scene.h"
#include "scene/ui_kit.h"

namespace tessera {

namespace {

/// A cell's side on the level screen, in its reference pixels; the editor draws the board the same.
constexpr float kCell = 82;
// When there are more findings than lines, the last line becomes a count of the rest, so two
// findings and that count are shown.
constexpr size_t kFindingLines = 3;
/// The side panel's rows of fields.
constexpr float kFieldPitch = 34;

/// Where the parts of the editor go, in reference pixels from the top left. The palette is always
/// at the top left and the board beside it, whose height holds eleven rows at the level screen's
/// cell size; the panel's fields and its actions (Save to the findings) go beside the board in a
/// landscape window and side by side below it in a portrait one.
struct EditorLayout {
    Vec2 reference;
    Vec2 boardMiddle;
    Vec2 panelAt, panelSize;  ///< the paper under the fields and the actions
    Vec2 fieldsAt;            ///< the title, with the fields under it
    Vec2 actionsAt;           ///< Save, Play, Estimate and Tune, with the figures and findings under them
};

// 50 for the title, one pitch for each field and a gap of 8. The landscape actions start below
// this height, so each field added moves them, and the findings under them, down by 34.
constexpr float kFieldsHeight = 50 + kLevelFieldCount * kFieldPitch + 8;
constexpr EditorLayout kLandscape{
    {1600, 1000}, {665, 500}, {1064, 8}, {528, 984}, {1080, 16}, {1080, 16 + kFieldsHeight}};
constexpr EditorLayout kPortrait{{1080, 1540}, {680, 500}, {8, 996}, {1064, 536}, {24, 1008}, {556, 1058}};

const EditorLayout& LayoutFor(bool portrait) { return portrait ? kPortrait : kLandscape; }
// A square window counts as landscape.
bool PortraitScreen() { return Engine::Get().screenHeight() > Engine::Get().screenWidth(); }

const Color kPaper = Color::Bytes(255, 250, 253, 235);
const Color kRed = Color::Bytes(190, 20, 40);
const Color kHoleTint = Color::Bytes(120, 30, 92, 40);
const Color kToolChosen = Color::Bytes(255, 221, 87);

/// A widget `w` x `h` reference pixels whose top-left corner is (x, y) from the top-left of `parent`.
GameObject& Box(GameObject& parent, std::string name, float x, float y, float w, float h) {
    // The widget hangs from its parent's top-left corner, where y grows upwards, and is placed by
    // its middle. A box at (20, 66) of 224 x 52 therefore gets the position (132, -92).
    return ui_kit::Group(parent, std::move(name), {0, 1}, {x + w / 2, -(y + h / 2)}, {w, h});
}

Image& Plate(GameObject& parent, std::string name, float x, float y, float w, float h, Color tint) {
    GameObject& o = Box(parent, std::move(name), x, y, w, h);
    Image& image = o.AddComponent<Image>();
    image.color = tint;
    return image;
}

Text& Words(GameObject& parent, std::string name, std::string words, float size, float x, float y, float w, float h,
            TextAlign align = TextAlign::Left, Color color = ui_kit::kInk) {
    GameObject& o = Box(parent, std::move(name), x, y, w, h);
    Text& text = o.AddComponent<Text>();
    text.text = std::move(words);
    text.fontSize = size;
    text.color = color;
    text.alignment = align;
    return text;
}

Button& Press(GameObject& parent, std::string name, std::string_view sprite, std::string caption, float x, float y,
              float w, float h, std::function<void()> onClick) {
    GameObject& o = ui_kit::PushButton(parent, std::move(name), sprite, std::move(caption), {0, 1},
                                       {x + w / 2, -(y + h / 2)}, {w, h}, std::move(onClick));
    return *o.GetComponent<Button>();
}

/// The "-" (sign -1) or "+" beside a field. A button's caption is half its height, which leaves a
/// lone sign too small to read on a small window: it is drawn as tall as the button.
void Stepper(GameObject& parent, std::string name, int sign, float x, float y, std::function<void()> onClick) {
    constexpr float kWidth = 44, kHeight = 30;
    Button& button = Press(parent, std::move(name), sign < 0 ? "button_orange" : "button_green", sign < 0 ? "-" : "+",
                           x, y, kWidth, kHeight, std::move(onClick));
    // Relies on the button's caption being a child called "Text"; the result is used without a
    // check, so a renamed caption must be followed here.
    button.gameObject().FindChild("Text")->GetComponent<Text>()->fontSize = kHeight;
}

/// Steps a field by one, or by ten with Shift held.
int StepsOfClick(int sign) { return Input::GetKey(Key::Shift) ? 10 * sign : sign; }

/// The pictures of one cell of the board.
struct CellView {
    // The plain cell picture, tinted where the board has a hole.
    Image* ground;
    // The block or double block on the cell, hidden when there is neither.
    Image* layer;
    // The obstacle painted over the cell, drawn last and hidden when there is none.
    Image* cover;
};

// Both the sprite and the colour are set on each path, because the same image is reused as the
// level changes: a cell hidden earlier has a clear colour, which must be undone when it gets a
// picture again.
void Show(Image& image, std::string_view sprite, Color tint = Color::White()) {
    if (sprite.empty()) {
        image.sprite = nullptr;
        image.color = Color::Clear();
        return;
    }
    image.SetSprite(sprite);
    image.color = tint;
}

class EditorScreen : public Behaviour {
public:
    // BuildEditor sets the session, layout and boardHolder right after adding this component;
    // Start already needs all three to build the board.
    EditorSession* session = nullptr;
    // Points at one of the two constant layouts. Update compares this address to learn which one
    // the screen was built for, so it must not point at a copy.
    const EditorLayout* layout = &kLandscape;
    GameObject* canvas = nullptr;
    /// Where the board is built, each time its size changes: under the questions asked over it.
    GameObject* boardHolder = nullptr;
    // The widgets below are children of the screen's canvas and go with it.
    std::vector<Image*> toolMarks;
    // In the order of LevelField, because ShowLevel uses the index as the field.
    std::vector<Text*> fieldValues;
    // Filled by BuildSidePanel when it meets the two slot kind fields. ShowLevel dereferences
    // both, so neither field may be left out of the panel.
    std::array<Image*, 2> slotPictures{};
    Text* title = nullptr;
    Text* message = nullptr;
    std::vector<Text*> findingLines;
    Button* undo = nullptr;
    Button* redo = nullptr;
    Text* tuneTarget = nullptr;
    // Parent of the bar, the status text, Cancel and Take it, so that hiding it hides them all
    // while there is no job.
    GameObject* progress = nullptr;
    Image* progressFill = nullptr;
    Text* estimateStatus = nullptr;
    GameObject* cancel = nullptr;
    GameObject* takeOffer = nullptr;
    GameObject* question = nullptr;
    Text* questionText = nullptr;

    void Start() override { BuildBoard(); }

    void Update() override {
        // Turned between landscape and portrait: laid out again around the same session.
        if ((layout == &kPortrait) != PortraitScreen()) {
            // The draft is held by the session, so the rebuilt scene shows the same level. The
            // return keeps the rest of this frame from working on a screen that is being replaced.
            Engine::Get().app().LoadScene(kEditorScene);
            return;
        }
        // Polled before the revisions are compared, so a change made by the poll is drawn in the
        // same frame.
        session->Poll();
        // While a question is open, Escape means no and the other keys and the board are not read.
        // The Escape that answers is not passed on to ReadKeys either, where it would cancel a
        // running estimate.
        if (question->activeSelf() && Input::GetKeyDown(Key::Escape)) session->Answer(false);
        else if (!question->activeSelf()) {
            ReadKeys();
            ReadBoardPointer();
        }
        LevelEditor& editor = session->editor();
        // A changed board size needs new cells. BuildBoard also resets shownRevision_, so the
        // check below fills them in this same frame.
        if (editor.settings().maxCols != boardCols_ || editor.settings().maxRows != boardRows_) BuildBoard();
        if (editor.draft().revision() != shownRevision_ || session->revision() != shownSession_) {
            shownRevision_ = editor.draft().revision();
            // Forgetting the autosaved revision makes the autosave below run again although the
            // draft itself has not changed.
            if (session->revision() != shownSession_) autosavedRevision_ = UINT64_MAX;  // a save, say
            shownSession_ = session->revision();
            ShowLevel();
        }
        // Kept on disk once a stroke is done, not at every cell a drag crosses.
        if (!editor.stroking() && editor.draft().revision() != autosavedRevision_) {
            // Noted before the call, so Autosave is tried once for each revision and not again
            // each frame.
            autosavedRevision_ = editor.draft().revision();
            editor.Autosave();
        }
        // Not tied to a revision: the chosen tool, the message and the job's progress are read
        // afresh each frame.
        ShowState();
    }

private:
    void ReadKeys() {
        LevelEditor& editor = session->editor();
        // Counts on the digit keys having consecutive values from D1 and on the tools being in
        // palette order: key 3 chooses PaintTool(2).
        for (int k = 0; k < kPaintToolCount; ++k)
            if (Input::GetKeyDown(Key(int(Key::D1) + k))) editor.SetTool(PaintTool(k));
        const bool control = Input::GetKey(Key::Control);
        // Shift turns Ctrl+Z into a redo, the same as Ctrl+Y.
        if (control && Input::GetKeyDown(Key::Z)) Input::GetKey(Key::Shift) ? session->Redo() : session->Undo();
        if (control && Input::GetKeyDown(Key::Y)) session->Redo();
        if (control && Input::GetKeyDown(Key::S)) session->Save();
        // With Control held the single letters below are skipped, so Ctrl+E, for example, does not
        // start an estimate.
        if (control) return;
        if (Input::GetKeyDown(Key::P)) session->PlayTest(Engine::Get());
        if (Input::GetKeyDown(Key::E)) session->Estimate(false);
        // The argument chooses between the two jobs: true tunes, as the Tune button does, and
        // false estimates.
        if (Input::GetKeyDown(Key::T)) session->Estimate(true);
        if (Input::GetKeyDown(Key::Escape)) session->CancelEstimate();
    }

    /// The cell under the screen point, clamped onto the board; none when the point is off it and
    /// `clamp` is not asked for.
    std::optional<std::pair<int, int>> CellAt(Vec2 screen, bool clamp) const {
        const std::optional<WidgetPlacement> at = board_ ? PlacementOf(*board_) : std::nullopt;
        Vec2 local;
        if (!at || !at->frame.Invert(screen, local)) return std::nullopt;
        const WidgetRect& rect = at->rect;
        // Rounded down rather than cut off: a point 20 pixels left of the board gives -0.24, which
        // must become column -1 and not 0, or it would count as on the board.
        int col = int(std::floor((local.x - rect.min.x) / kCell));
        // Rows count down from the top edge while y grows upwards. On a board 820 high with its
        // lower edge at -410, a point at y = 300 is 110 below the top, and 110 / 82 gives row 1.
        int row = int(std::floor((rect.min.y + rect.size.y - local.y) / kCell));
        const bool inside = col >= 0 && row >= 0 && col < boardCols_ && row < boardRows_;
        if (!inside && !clamp) return std::nullopt;
        return std::pair{std::clamp(col, 0, boardCols_ - 1), std::clamp(row, 0, boardRows_ - 1)};
    }

    void ReadBoardPointer() {
        LevelEditor& editor = session->editor();
        const Input& input = Engine::Get().input();
        // A press starts a stroke only when it lands on the board. The last argument of
        // BeginStroke is true for the other button alone, which clears; if both go down in one
        // frame, the stroke paints.
        if (input.pointerDown() || input.altDown()) {
            if (const auto cell = CellAt(input.pointer(), false)) {
                editor.BeginStroke(cell->first, cell->second, !input.pointerDown());
                strokeCell_ = *cell;
            }
            return;
        }
        // A press that missed the board began no stroke, so dragging it onto the board later
        // paints nothing.
        if (!editor.stroking()) return;
        // The stroke lasts while either button is held. The release is handled before the drag, so
        // a move in the frame of the release is not painted.
        if (!input.pointerHeld() && !input.altHeld()) {
            editor.EndStroke();
            return;
        }
        // Clamped, so a drag that leaves the board goes on along its edge. Comparing with the last
        // cell passes on one call for each cell entered instead of one for each frame.
        if (const auto cell = CellAt(input.pointer(), true); cell && *cell != strokeCell_) {
            editor.DragStroke(cell->first, cell->second);
            strokeCell_ = *cell;
        }
    }

    void BuildBoard() {
        // cells_ points to images that go with the old board, so the two are dropped together.
        if (board_) GameObject::Destroy(board_);
        cells_.clear();
        const LevelSettings& s = session->editor().settings();
        boardCols_ = s.maxCols;
        boardRows_ = s.maxRows;
        const float w = kCell * float(boardCols_), h = kCell * float(boardRows_);
        // Centred on the layout's middle. In landscape a board of 9 x 11 cells is 738 x 902 and
        // starts at (296, 49); its row numbers begin 44 further left, at 252, just where the
        // palette's marks end.
        board_ = &Box(*boardHolder, "Board", layout->boardMiddle.x - w / 2, layout->boardMiddle.y - h / 2, w, h);
        for (int row = 0; row < boardRows_; ++row) {
            for (int col = 0; col < boardCols_; ++col) {
                GameObject& cell = Box(*board_, "Cell", float(col) * kCell, float(row) * kCell, kCell, kCell);
                Image& ground = cell.AddComponent<Image>();
                // None of a cell's three pictures takes presses: ReadBoardPointer works out the
                // cell from the pointer's position instead.
                ground.raycastTarget = false;
                GameObject& layer = Box(cell, "Layer", 0, 0, kCell, kCell);
                GameObject& cover = Box(cell, "Cover", 0, 0, kCell, kCell);
                // Stored row by row from the top left, the order in which ShowLevel walks
                // levelSquaresFile.
                cells_.push_back({&ground, &layer.AddComponent<Image>(), &cover.AddComponent<Image>()});
                cells_.back().layer->raycastTarget = cells_.back().cover->raycastTarget = false;
            }
            Words(*board_, "RowNumber", std::to_string(row + 1), 24, -44, float(row) * kCell + 26, 36, 30,
                  TextAlign::Right);
        }
        for (int col = 0; col < boardCols_; ++col)
            Words(*board_, "ColumnNumber", std::to_string(col + 1), 24, float(col) * kCell, -32, kCell, 30,
                  TextAlign::Center);
        // The new cells have no pictures yet. No draft is expected to reach this number, so the
        // next comparison in Update sees a change and fills them.
        shownRevision_ = UINT64_MAX;
    }

    void ShowLevel() {
        LevelEditor& editor = session->editor();
        const LevelSettings& s = editor.settings();
        // Stops at the shorter of the two lists, so neither is read past its end if they differ in
        // length.
        for (size_t i = 0; i < cells_.size() && i < s.levelSquaresFile.size(); ++i) {
            const SquareBlocks record = s.levelSquaresFile[i];
            const CellView& view = cells_[i];
            // On a board 9 wide, index 22 is column 4 of row 2, both counted from 0.
            const int col = int(i) % s.maxCols, row = int(i) / s.maxCols;
            // A hole shows neither block nor obstacle, so whatever the cell showed before is
            // hidden.
            if (record.block == SquareTypes::NONE) {
                Show(*view.ground, "cell_1", kHoleTint);
                Show(*view.layer, "");
                Show(*view.cover, "");
                continue;
            }
            // The level screen's chequer of two cell pictures.
            Show(*view.ground, (col + row) % 2 ? "cell_2" : "cell_1");
            // Obstacles are looked for on these three kinds of square; on any other kind the cover
            // stays hidden.
            const bool obstacleRead = record.block == SquareTypes::EMPTY || record.block == SquareTypes::BLOCK ||
                                      record.block == SquareTypes::DOUBLEBLOCK;
            Show(*view.layer, record.block == SquareTypes::BLOCK         ? "block"
                              : record.block == SquareTypes::DOUBLEBLOCK ? "block_double"
                                                                         : "");
            std::string_view cover;
            // The obstacle is found by trying the tools: one whose paint would leave the record as
            // it is must already be on the cell. If several match, the last in the list gives the
            // picture.
            if (obstacleRead)
                for (PaintTool tool : {PaintTool::Wire, PaintTool::Solid, PaintTool::Undestroyable, PaintTool::Thriving})
                    if (PaintedCell(tool, record) == record) cover = PaintToolSprite(tool);
            Show(*view.cover, cover);
        }
        // A save may leave the draft's revision alone, so the "(not saved)" mark also depends on
        // the session's revision bringing Update here.
        title->text = "Level " + std::to_string(editor.number()) + ": " + editor.path().filename().string() +
                      (editor.unsaved() ? " (not saved)" : "");
        undo->interactable = editor.draft().canUndo();
        redo->interactable = editor.draft().canRedo();
        for (size_t f = 0; f < fieldValues.size(); ++f) fieldValues[f]->text = editor.FieldText(LevelField(f));
        for (int slot = 0; slot < 2; ++slot) Show(*slotPictures[size_t(slot)], editor.SlotSprite(slot));
        const std::vector<EditorFinding> findings = editor.Findings();
        for (size_t k = 0; k < findingLines.size(); ++k) {
            Text& line = *findingLines[k];
            line.text.clear();
            // A line keeps the colour of what it showed last unless told otherwise.
            line.color = ui_kit::kInk;
            if (k == 0 && findings.empty()) line.text = "No findings: the loader takes the level as it is.";
            if (k >= findings.size()) continue;
            const EditorFinding& f = findings[k];
            line.text = (f.where.empty() ? "" : f.where + ": ") + f.message;
            // The last line gives way to a count that includes the finding it replaces: with 5
            // findings, lines one and two show theirs and the third says "... and 3 more".
            if (k + 1 == findingLines.size() && findings.size() > findingLines.size())
                line.text = "... and " + std::to_string(findings.size() - k) + " more";
            if (f.blocking) line.color = kRed;
        }
    }

    void ShowState() {
        LevelEditor& editor = session->editor();
        for (size_t k = 0; k < toolMarks.size(); ++k)
            toolMarks[k]->color = PaintTool(k) == editor.tool() ? kToolChosen : Color::Clear();
        const bool asking = session->question() != EditorSession::Question::None;
        // The session keeps a question's words in the same message, so the palette's copy is
        // blanked while the question window shows them.
        message->text = asking ? "" : session->message();
        tuneTarget->text = "Tune for " + std::to_string(session->tunePercent()) + " % wins";
        // Null when there is no job to show; each use below is guarded by that.
        const EstimateJob* job = session->estimate();
        const bool running = job && job->view().running;
        progress->SetActive(job != nullptr);
        cancel->SetActive(running);
        // Offered once the job has stopped, and only if it would change something: an offer equal
        // to the level's Limit hides the button.
        takeOffer->SetActive(job && !running && job->view().offer && *job->view().offer != editor.settings().Limit);
        if (job) {
            progressFill->fillAmount = float(job->view().progress);
            estimateStatus->text = job->view().status;
            if (!running && job->view().seconds > 0) {
                char took[32];
                std::snprintf(took, sizeof took, " (%.1f s)", job->view().seconds);
                estimateStatus->text += took;
            }
            // The figures belong to the level the job was started with, so they stay on show after
            // an edit but are marked as out of date.
            if (!session->estimateIsCurrent())
                estimateStatus->text += (running ? " for the level as it was" : "; the level has changed since");
        }
        question->SetActive(asking);
        if (asking) questionText->text = session->message();
    }

    GameObject* board_ = nullptr;
    std::vector<CellView> cells_;
    int boardCols_ = 0, boardRows_ = 0;
    uint64_t shownRevision_ = UINT64_MAX;  ///< the draft's, as the board and the panel show it
    uint64_t shownSession_ = UINT64_MAX;   ///< the session's (a save, a question answered)
    uint64_t autosavedRevision_ = UINT64_MAX;  ///< the draft's, as last handed to the autosave
    // The cell last passed to the editor in this stroke. The starting value matches no cell of the
    // board.
    std::pair<int, int> strokeCell_{-1, -1};
};

void BuildPalette(GameObject& canvas, EditorScreen& screen) {
    Words(canvas, "PaletteTitle", "Paint (keys 1-9)", 28, 20, 20, 240, 40);
    for (int k = 0; k < kPaintToolCount; ++k) {
        const PaintTool tool = PaintTool(k);
        // Nine rows fit: the ninth starts at 546 and its mark ends at 602, just above the mouse
        // help at 606. A tenth would run into that help.
        const float y = 66 + float(k) * 60;
        // Made before the button so that it lies behind it, and wider by 8 on each side, so the
        // chosen tool shows as a coloured edge. ShowState finds the mark by its index, which must
        // equal the tool's number.
        screen.toolMarks.push_back(&Plate(canvas, "ToolMark", 12, y - 4, 240, 60, Color::Clear()));
        GameObject& button = Box(canvas, "Tool" + std::to_string(k + 1), 20, y, 224, 52);
        button.AddComponent<Image>().color = kPaper;
        // The tool is captured by value because it changes with each turn of the loop. The screen
        // is captured by reference, as it sits on the same canvas as the button.
        button.AddComponent<Button>().onClick.push_back([&screen, tool] { screen.session->editor().SetTool(tool); });
        // The picture the board shows: an obstacle over a plain cell, a hole as the board shows one.
        Image& ground = Plate(button, "Cell", 4, 2, 48, 48, Color::White());
        ground.SetSprite("cell_1");
        if (tool == PaintTool::Hole) ground.color = kHoleTint;
        if (!PaintToolSprite(tool).empty() && tool != PaintTool::Plain)
            Plate(button, "Picture", 4, 2, 48, 48, Color::White()).SetSprite(PaintToolSprite(tool));
        Words(button, "Name", std::to_string(k + 1) + " " + std::string(PaintToolName(tool)), 19, 60, 12, 160, 30);
    }
    Words(canvas, "Mouse", "Left: paint, drag: a line. Right: clear.", 20, 20, 606, 240, 50).wrap = true;
    screen.undo = &Press(canvas, "Undo", "button_blue", "Undo", 20, 662, 110, 46, [&screen] { screen.session->Undo(); });
    screen.redo = &Press(canvas, "Redo", "button_blue", "Redo", 140, 662, 110, 46, [&screen] { screen.session->Redo(); });
    Words(canvas, "UndoKeys", "Ctrl+Z, Ctrl+Y", 20, 20, 712, 240, 28, TextAlign::Center);
    screen.message = &Words(canvas, "Message", "", 20, 20, 748, 240, 240);
    screen.message->wrap = true;
}

void BuildSidePanel(GameObject& canvas, EditorScreen& screen) {
    const EditorLayout& layout = *screen.layout;
    Plate(canvas, "Panel", layout.panelAt.x, layout.panelAt.y, layout.panelSize.x, layout.panelSize.y, kPaper);
    float x = layout.fieldsAt.x;
    screen.title = &Words(canvas, "Title", "", 24, x, layout.fieldsAt.y, 500, 44);
    for (int f = 0; f < kLevelFieldCount; ++f) {
        const LevelField field = LevelField(f);
        const float y = layout.fieldsAt.y + 50 + float(f) * kFieldPitch;
        Words(canvas, "Field", std::string(LevelFieldName(field)), 22, x, y + 2, 150, 28);
        // Shift is looked at inside the handler, when the click comes, not while the panel is
        // being built.
        Stepper(canvas, "Less", -1, x + 150, y,
                [&screen, field] { screen.session->editor().StepField(field, StepsOfClick(-1)); });
        screen.fieldValues.push_back(&Words(canvas, "Value", "", 22, x + 200, y + 2, 180, 28, TextAlign::Center));
        Stepper(canvas, "More", 1, x + 386, y,
                [&screen, field] { screen.session->editor().StepField(field, StepsOfClick(1)); });
        if (field == LevelField::Slot1Kind || field == LevelField::Slot2Kind) {
            Image& picture = Plate(canvas, "SlotPicture", x + 440, y - 2, 34, 34, Color::Clear());
            picture.preserveAspect = true;
            // Starts clear and is filled by ShowLevel; index 0 belongs to Slot1Kind and 1 to
            // Slot2Kind.
            screen.slotPictures[field == LevelField::Slot1Kind ? 0 : 1] = &picture;
        }
    }
    x = layout.actionsAt.x;
    float y = layout.actionsAt.y;
    Press(canvas, "Save", "button_green", "Save", x, y, 112, 46, [&screen] { screen.session->Save(); });
    Press(canvas, "Play", "button_blue", "Play", x + 120, y, 112, 46,
          [&screen] { screen.session->PlayTest(Engine::Get()); });
    Press(canvas, "Estimate", "button_orange", "Estimate", x + 240, y, 132, 46,
          [&screen] { screen.session->Estimate(false); });
    Press(canvas, "Tune", "button_orange", "Tune", x + 380, y, 112, 46, [&screen] { screen.session->Estimate(true); });
    y += 50;
    Words(canvas, "Keys", "Ctrl+S         P            E                T", 18, x + 30, y, 470, 24, TextAlign::Left);
    y += 28;
    Stepper(canvas, "TuneLess", -1, x, y, [&screen] { screen.session->StepTunePercent(StepsOfClick(-1)); });
    screen.tuneTarget = &Words(canvas, "TuneTarget", "", 22, x + 50, y + 2, 250, 28, TextAlign::Center);
    Stepper(canvas, "TuneMore", 1, x + 306, y, [&screen] { screen.session->StepTunePercent(StepsOfClick(1)); });
    screen.progress = &Box(canvas, "Progress", x, y + 40, 500, 96);
    Plate(*screen.progress, "Track", 0, 0, 340, 22, Color::Bytes(120, 30, 92, 60));
    screen.progressFill = &Plate(*screen.progress, "Fill", 0, 0, 340, 22, Color::Bytes(60, 170, 80));
    // Shares its place with Take it below. ShowState shows this one while the job runs and the
    // other only after it has stopped, so they are not seen together.
    screen.cancel = &Press(*screen.progress, "Cancel", "button_orange", "Cancel", 350, -8, 140, 40,
                           [&screen] { screen.session->CancelEstimate(); })
                         .gameObject();
    screen.takeOffer = &Press(*screen.progress, "TakeOffer", "button_green", "Take it", 350, -8, 140, 40,
                              [&screen] { screen.session->TakeOffer(); })
                            .gameObject();
    // Four lines: a tune's offer with its figures, how long it took and whether the level changed.
    screen.estimateStatus = &Words(*screen.progress, "Status", "", 20, 0, 30, 500, 96);
    screen.estimateStatus->wrap = true;
    if (!CanStartProcesses()) {
        // Found by the names given to the buttons above, so a renamed button has to be renamed
        // here as well.
        for (const char* name : {"Estimate", "Tune"}) canvas.FindChild(name)->GetComponent<Button>()->interactable = false;
        Words(canvas, "NoWorkers", "Estimate and Tune need worker processes, which a browser page cannot start.", 20, x,
              y, 500, 40)
            .wrap = true;
    }
    // Clears the progress area: it starts 40 below y and its status text ends 126 further down, at
    // 166.
    y += 180;
    Words(canvas, "FindingsTitle", "Findings", 24, x, y, 500, 30);
    y += 32;
    // In portrait the lines start at 1348 and end at 1528, inside the panel's lower edge at 1532.
    // A fourth line of 60 would fall outside it.
    for (size_t k = 0; k < kFindingLines; ++k) {
        Text& line = Words(canvas, "Finding", "", 19, x, y + float(k) * 60, 500, 60);
        line.wrap = true;
        screen.findingLines.push_back(&line);
    }
}

void BuildQuestion(GameObject& canvas, EditorScreen& screen) {
    // Over the board and everything else, and taking every press while it is open.
    screen.question = &Box(canvas, "Question", 0, 0, screen.layout->reference.x, screen.layout->reference.y);
    // Stretches the shade over the whole canvas instead of the reference rectangle; the position
    // set by Box is then cleared so that it is not shifted.
    RectTransform::Of(*screen.question).FillParent();
    screen.question->transform().localPosition = {};
    // This image covers the buttons beneath. The board reads the pointer directly, so it is
    // Update's check for an open question that holds the board still.
    screen.question->AddComponent<Image>().color = Color{0, 0, 0, 0.45f};
    GameObject& panel = Box(*screen.question, "Panel", 0, 0, 700, 330);
    // Box hung the panel from the top-left corner; the new anchor and the cleared position put it
    // in the middle.
    RectTransform::Of(panel).SetAnchor({0.5f, 0.5f});
    panel.transform().localPosition = {};
    panel.AddComponent<Image>().SetSprite("window_frame");
    screen.questionText = &Words(panel, "Text", "", 22, 60, 46, 580, 170, TextAlign::Center);
    screen.questionText->wrap = true;
    Press(panel, "Yes", "button_green", "Yes", 130, 236, 180, 56, [&screen] { screen.session->Answer(true); });
    Press(panel, "No", "button_orange", "No", 390, 236, 180, 56, [&screen] { screen.session->Answer(false); });
    // Hidden from the start; ShowState opens it when the session has something to ask.
    screen.question->SetActive(false);
}

void BuildEditor(EditorSession& session) {
    const EditorLayout& layout = LayoutFor(PortraitScreen());
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    Camera& camera = cameraObject->AddComponent<Camera>();
    // Half the reference height at 100 pixels to a unit: 5 for landscape's 1000 and 7.7 for
    // portrait's 1540.
    camera.orthographicSize = layout.reference.y / 200;
    camera.backgroundColor = Color::Bytes(255, 214, 236);
    GameObject* canvas = GameObject::Create("CanvasEditor");
    Canvas& overlay = canvas->AddComponent<Canvas>();
    overlay.referenceResolution = layout.reference;
    overlay.scaleMode = Canvas::ScaleMode::Expand;
    // Added before the widgets, because the Build functions below store their pointers in it and
    // read its layout.
    EditorScreen& screen = canvas->AddComponent<EditorScreen>();
    screen.session = &session;
    screen.layout = &layout;
    screen.canvas = canvas;
    // Created first, so that boards built into it later still lie under the palette, the panel and
    // the question.
    screen.boardHolder = &Box(*canvas, "BoardHolder", 0, 0, layout.reference.x, layout.reference.y);
    BuildPalette(*canvas, screen);
    BuildSidePanel(*canvas, screen);
    // Comes last so that the question lies over everything built before it.
    BuildQuestion(*canvas, screen);
}

/// Brings the editor back once the play-tested level is left: the map is where the game goes
/// after a level, and the play-test never shows it.
class PlayTestReturn : public Behaviour {
public:
    EditorSession* session = nullptr;
    void Update() override {
        const LevelManager* level = LevelManager::THIS;
        // There may be no level manager yet; the test is then left alone until a later frame.
        if (!level) return;
        // The map status counts as leaving only after another status has been seen. Without
        // entered_, a test whose level is not open yet would end at once.
        if (level->gameStatus() != GameState::Map) entered_ = true;
        else if (entered_) session->EndPlayTest(Engine::Get(), "Back from the play-test.");
        else if (!level->LastLoadError().empty())
            session->EndPlayTest(Engine::Get(), "The play-test could not open the level: " + level->LastLoadError() + ".");
    }

private:
    bool entered_ = false;
};

/// The pause window asks before giving up, for in the game that loses the level's life. A
/// play-test spends none, and giving up there ends the test and brings the editor back: the
/// question says so. The game's own words stay as they are everywhere else.
void AskAsAPlayTest() {
    const GameObject* pause = FindWindow(kCanvasGlobal, "MenuPause");
    // Without a pause window there is nothing to reword; say skips a missing label in the same
    // way, leaving its words alone.
    if (!pause) return;
    auto say = [pause](std::string_view path, std::string words) {
        if (const GameObject* label = pause->FindChild(path))
            if (auto* text = label->GetComponent<Text>()) text->text = std::move(words);
    };
    say("Image/AskTitle", "End the test?");
    say("Image/GiveUp/Text", "Yes, end it");
}

}  // namespace

// Makes the editor and the play-test known to the scene system by name. The functions run each
// time their scene is built, long after this call has returned, so the session and the scene they
// refer to must outlive the registration.
void RegisterEditorScenes(Scene& scene, EditorSession& session) {
    scene.RegisterScene(std::string(kEditorScene), [&session] { BuildEditor(session); });
    scene.RegisterScene(std::string(kPlayTestScene), [&session, &scene] {
        // The game scene is built first, because AskAsAPlayTest looks for its pause window, and
        // the watcher is then added beside the game's own objects.
        scene.BuildSceneNow(kGameScene);
        AskAsAPlayTest();
        GameObject::Create("PlayTest")->AddComponent<PlayTestReturn>().session = &session;
    });
}

}  // namespace tessera
