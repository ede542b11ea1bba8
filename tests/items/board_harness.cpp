/*
 * Builds a playable board from text, drives it with queued pointer events and reads it back as
 * text. Start turns piece tokens into level text, Build parses that text and generates the field,
 * and Place puts the pieces on it and begins play, so Build has to come before Place. Swap and Tap
 * then queue input, Settle runs frames until the board rests, and Token and Board write the result
 * in the notation that Place reads. These steps share the level and field that the constructor
 * creates.
 */
#include "items/board_harness.h"

#include <sstream>

#include "board/game_field_anim.h"
#include "board/square.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "scene/board_templates.h"
#include "scene/item_templates.h"

namespace tessera::testing {

namespace {

// Runs of blanks count as one separator, so rows may be padded for alignment; an empty row gives
// no tokens.
std::vector<std::string> Split(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

void AddTestSprites(SpriteLibrary& sprites) {
    for (const char* name : {"cell_1", "cell_2", "block", "block_double", "wire", "solid_block", "undestroyable",
                             "thriving", "arrow_ingredients", "outline_straight", "outline_inner", "outline_outer",
                             "bomb", "ingredient_1", "ingredient_2", "time_bonus", "stripe_beam", "particle_firework",
                             "replace_flash", "praise_burst"})
        sprites.Add(name, {80, 80});
    for (int c = 0; c < 6; ++c)
        for (const char* suffix : {"", "_striped_h", "_striped_v", "_package"}) {
            sprites.Add("item_" + std::to_string(c) + suffix, {80, 80});
            sprites.Add("burst_" + std::to_string(c), {120, 120});
        }
}

struct Kind {
    ItemsTypes type;
    int color;
};

// Tests B and the ingredients first, because their first character is not a digit and the
// subtraction below would give a meaningless colour. "I2" becomes the ingredient colour base plus
// 2, and "3h" becomes colour 3, striped horizontally. A second character other than h or v reads
// as a package.
Kind ParseToken(const std::string& t) {
    if (t == "B") return {ItemsTypes::BOMB, kBombColor};
    if (t == "I1" || t == "I2") return {ItemsTypes::INGREDIENT, kIngredientColorBase + (t[1] - '0')};
    const int color = t[0] - '0';
    if (t.size() == 1) return {ItemsTypes::NONE, color};
    switch (t[1]) {
        case 'h': return {ItemsTypes::HORIZONTAL_STRIPPED, color};
        case 'v': return {ItemsTypes::VERTICAL_STRIPPED, color};
        default: return {ItemsTypes::PACKAGE, color};
    }
}

}  // namespace

std::string ItemsLevelText(const std::vector<std::string>& gridRows, const std::string& extraLines) {
    // The width comes from the first row alone, so the rows must be equally wide. Two rows of
    // three tokens give SIZE 3/2.
    const size_t cols = gridRows.empty() ? 0 : Split(gridRows[0]).size();
    std::string text = "SIZE " + std::to_string(cols) + "/" + std::to_string(gridRows.size()) +
                       "\nCOLOR LIMIT 5\nSTARS 100/200/300\n" + extraLines;
    // Defaults go in only where the caller gave no such line: MODE in front, LIMIT behind the
    // extra lines. The search includes the slash, so the "COLOR LIMIT 5" line is not taken for a
    // limit. The extra lines must end in a newline, since the next line is appended straight after
    // them.
    if (text.find("MODE") == std::string::npos) text = "MODE 0\n" + text;
    if (text.find("LIMIT 0/") == std::string::npos && text.find("LIMIT 1/") == std::string::npos)
        text += "LIMIT 0/20\n";
    for (const std::string& row : gridRows) text += row + "\n";
    return text;
}

BoardHarness::BoardHarness() {
    AddTestSprites(engine.sprites());
    RegisterBoardTemplates(engine.scene());
    RegisterItemTemplates(engine.scene());
    GameObject* controller = GameObject::Create("LevelManager");
    level = &controller->AddComponent<LevelManager>();
    ApplyBoardLayout(*level);
    ApplyItemLayout(*level, nullptr);
    field = GameObject::Create("GameField");
    field->AddComponent<GameFieldAnim>();
    level->GameField = field;
    level->CreateItemExplPool();
    // Score is static and would carry over from an earlier test in the same process, while tests
    // compare it with exact values.
    LevelManager::Score = 0;
    // A sound bank with a silent clip of every name the board plays, so tests can hear what sounded.
    for (const char* name : {"wrongMatch", "strippedExplosion", "destroyPackage", "explosion", "colorBombExpl",
                             "appearStipedColorBomb", "appearPackage", "block_destroy"})
        engine.clips().Add({name, 44100, {0.0f}});
    for (int i = 0; i < 4; ++i) {
        engine.clips().Add({"drop_" + std::to_string(i), 44100, {0.0f}});
        engine.clips().Add({"destroy_" + std::to_string(i), 44100, {0.0f}});
    }
    GameObject::Create("SoundBase")->AddComponent<AudioSource>();
}

void BoardHarness::Build(const std::string& levelText) {
    LevelLoadReport report;
    // The message is evaluated only when parsing fails, so the error is dereferenced only on that
    // path; a failure also ends Build before the field is generated.
    ASSERT_TRUE(ProcessGameDataFromString(*level, levelText, &report)) << DescribeIssue(*report.error);
    level->TargetBlocks(CountBlockLayers(*level));
    level->ResetTimeBonus();
    level->GenerateLevel();
    // The entry slide is the level flow's; these boards stand still from the start.
    field->transform().localPosition = {};
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>().orthographicSize = 6.5f;
    // Centres the view on the board. With 4 columns and 3 rows that is 1.5 cell widths to the
    // right of the first cell and 1 cell height below it; y is negative because rows run
    // downwards.
    camera->transform().localPosition = {float(level->maxCols - 1) * level->squareWidth / 2,
                                         -float(level->maxRows - 1) * level->squareHeight / 2, -10};
}

void BoardHarness::Place(const std::vector<std::string>& rows) {
    struct Placed {
        Item* piece;
        Kind kind;
    };
    // Remembers each piece with its parsed kind, because the kinds can be written only after the
    // frame that follows this loop.
    std::vector<Placed> placed;
    for (int row = 0; row < int(rows.size()); ++row) {
        const std::vector<std::string> tokens = Split(rows[size_t(row)]);
        for (int col = 0; col < int(tokens.size()); ++col) {
            const std::string& t = tokens[size_t(col)];
            // Looked up before the blank tokens are skipped, so even "." and "#" must lie on the
            // board.
            Square* cell = level->GetSquare(col, row);
            ASSERT_TRUE(cell) << "token outside the board at " << col << "," << row;
            if (t == "." || t == "#") continue;
            ASSERT_TRUE(cell->CanGoInto()) << "a piece token on a cell that holds none at " << col << "," << row;
            placed.push_back({cell->GenItem(false), ParseToken(t)});
        }
    }
    Frames(1);  // first activation: each piece draws its colour; the notation then decides it
    for (const Placed& p : placed) {
        p.piece->COLOR = p.kind.color;
        // Both fields are set together: a piece whose currentType differs from debugType turns
        // back into the debugType kind.
        p.piece->currentType = p.piece->debugType = p.kind.type;
        p.piece->nextType = ItemsTypes::NONE;
        p.piece->ShowKindSprite();
    }
    RunFor(0.5);  // appear animations end
    level->gameStatus(GameState::Playing);
}

void BoardHarness::Start(const std::vector<std::string>& rows, const std::string& extraLines) {
    std::vector<std::string> grid;
    for (const std::string& row : rows) {
        std::string cells;
        // Only the shape goes into the level text: "1 # 3h" becomes "10 00 10". The same rows then
        // go to Place for the pieces.
        for (const std::string& t : Split(row)) cells += (cells.empty() ? "" : " ") + std::string(t == "#" ? "00" : "10");
        grid.push_back(cells);
    }
    Build(ItemsLevelText(grid, extraLines));
    Place(rows);
}

Item* BoardHarness::PieceAt(int col, int row) const {
    const Square* cell = level->GetSquare(col, row);
    // Null stands both for an empty cell and for a position outside the board.
    return cell ? cell->item.get() : nullptr;
}

// The reverse of ParseToken. A position outside the board reads as "#", like a hole, and an
// ingredient gets its digit back by subtracting the colour base.
std::string BoardHarness::Token(int col, int row) const {
    const Square* cell = level->GetSquare(col, row);
    if (!cell || !cell->CanGoInto()) return "#";
    const Item* piece = cell->item.get();
    if (!piece) return ".";
    const std::string c = std::to_string(piece->COLOR);
    switch (piece->currentType) {
        case ItemsTypes::NONE: return c;
        case ItemsTypes::HORIZONTAL_STRIPPED: return c + "h";
        case ItemsTypes::VERTICAL_STRIPPED: return c + "v";
        case ItemsTypes::PACKAGE: return c + "p";
        case ItemsTypes::BOMB: return "B";
        case ItemsTypes::INGREDIENT: return "I" + std::to_string(piece->COLOR - kIngredientColorBase);
    }
    return "?";
}

std::vector<std::string> BoardHarness::Board() const {
    std::vector<std::string> rows;
    for (int row = 0; row < level->maxRows; ++row) {
        std::string line;
        // Single blanks between tokens let a result be compared as plain strings with rows written
        // the same way.
        for (int col = 0; col < level->maxCols; ++col) line += (col ? " " : "") + Token(col, row);
        rows.push_back(line);
    }
    return rows;
}

void BoardHarness::Swap(int col, int row, Dir dir) {
    const Item* piece = PieceAt(col, row);
    ASSERT_TRUE(piece) << "no piece to swap at " << col << "," << row;
    const Camera* camera = Camera::main();
    const Vec3 at = camera->WorldToScreenPoint(piece->transform().position());
    // One cell in screen pixels; the cell width serves for vertical drags too.
    const float step = level->squareWidth * camera->PixelsPerUnit();
    Vec2 to{at.x, at.y};
    switch (dir) {
        case Dir::Left: to.x -= step; break;
        case Dir::Right: to.x += step; break;
        case Dir::Up: to.y += step; break;  // screen y grows upwards, like the world's
        case Dir::Down: to.y -= step; break;
    }
    // Both points were worked out before the press, so a piece that moves under the drag does not
    // shift them.
    engine.input().Queue({InputEvent::Type::PointerDown, {at.x, at.y}});
    Frames(1);
    engine.input().Queue({InputEvent::Type::PointerMove, to});
    Frames(1);
    engine.input().Queue({InputEvent::Type::PointerUp, to});
    Frames(1);
}

void BoardHarness::Tap(int col, int row) {
    const Item* piece = PieceAt(col, row);
    ASSERT_TRUE(piece) << "no piece to tap at " << col << "," << row;
    const Vec3 at = Camera::main()->WorldToScreenPoint(piece->transform().position());
    engine.input().Queue({InputEvent::Type::PointerDown, {at.x, at.y}});
    Frames(1);
    // The press may already have removed the piece, so the release uses the saved point and no
    // longer touches the pointer.
    engine.input().Queue({InputEvent::Type::PointerUp, {at.x, at.y}});
    Frames(1);
}

// Rest has to hold twice: after the three checks pass, two more frames run and the block is
// checked again, since a late removal can start another cascade. Time advances by one frame per
// pass, so the default limit allows about 1800 passes, and a pass whose second check fails runs
// three frames.
bool BoardHarness::Settle(double limit) {
    for (double t = 0; t < limit; t += kFrame) {
        if (!level->DragBlocked() && level->IsAllItemsFallDown() && level->IsAllDestoyFinished()) {
            Frames(2);  // removals and the frame after them
            if (!level->DragBlocked()) return true;
        }
        Frames(1);
    }
    return false;
}

std::vector<std::string> BoardHarness::Sounds() const {
    std::vector<std::string> names;
    // With another kind of audio device the cast gives null and the list stays empty.
    if (const auto* silent = dynamic_cast<const SilentAudioDevice*>(&const_cast<Engine&>(engine).audio()))
        for (const auto& p : silent->played()) names.push_back(p.clip);
    return names;
}

}  // namespace tessera::testing
