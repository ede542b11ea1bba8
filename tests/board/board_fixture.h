/*
 * Builds small levels for board tests. LevelText turns grid rows into the text of a level file,
 * Build loads that text into the level controller and generates the field, and Cell and SpriteOf
 * read the result. The constructor sets up a new controller and field object for each test, so
 * call Build before Cell.
 */
#pragma once
// A level controller with the board's templates and a field, and small level texts to build.
#include <string>
#include <vector>

#include "board/game_field_anim.h"
#include "level/level_manager.h"
#include "board/square.h"
#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "scene/board_templates.h"

namespace tessera::testing {

/// A level file with the given goal and grid rows ("10 00 20"); the size comes from the rows.
inline std::string LevelText(const std::vector<std::string>& rows, int mode = 0,
                             const std::string& collect = "0/0") {
    // A cell is two characters with a space between cells: "10 00 20" has 8 characters, so (8 + 1)
    // / 3 gives 3 columns. Only the first row is measured.
    size_t cols = rows.empty() ? 0 : (rows[0].size() + 1) / 3;
    std::string text = "MODE " + std::to_string(mode) + "\nSIZE " + std::to_string(cols) + "/" +
                       std::to_string(rows.size()) + "\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n" +
                       "COLLECT COUNT 5/5\nCOLLECT ITEMS " + collect + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

class BoardTest : public EngineTest {
protected:
    BoardTest() {
        for (const char* name :
             {"cell_1", "cell_2", "block", "block_double", "wire", "solid_block", "undestroyable", "thriving",
              "arrow_ingredients", "outline_straight", "outline_inner", "outline_outer"})
            engine.sprites().Add(name, {82, 82});
        RegisterBoardTemplates(engine.scene());
        level = &GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        ApplyBoardLayout(*level);
        field = GameObject::Create("GameField");
        field->AddComponent<GameFieldAnim>();
        level->GameField = field;
        // The score is static and would otherwise carry over from an earlier test in the same
        // process.
        LevelManager::Score = 0;
    }

    /// Loads `text` and builds its field as the level start does.
    void Build(const std::string& text) {
        LevelLoadReport report;
        // A failed ASSERT_TRUE returns from Build alone; the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_TRUE(ProcessGameDataFromString(*level, text, &report)) << DescribeIssue(*report.error);
        level->TargetBlocks(CountBlockLayers(*level));
        level->GenerateLevel();
    }

    Square& Cell(int col, int row) {
        Square* square = level->GetSquare(col, row);
        TESSERA_ASSERT(square, "the test asks for a cell outside the board");
        return *square;
    }

    static std::string SpriteOf(const GameObject& object) {
        const auto* renderer = object.GetComponent<SpriteRenderer>();
        // A missing renderer and a missing sprite both give an empty name.
        return renderer && renderer->sprite ? renderer->sprite->name : "";
    }

    LevelManager* level = nullptr;
    GameObject* field = nullptr;
};

}  // namespace tessera::testing
