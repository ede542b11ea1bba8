#pragma once
// A level with pieces, built from level text and the compact board notation of the scenario files,
// played through the real pointer path.
//
//   .   no piece          0-5  plain piece of that colour     3h 3v 3p  striped / package
//   B   colour bomb       I1 I2  ingredient                   #  a cell that holds no piece by nature
#include <string>
#include <vector>

#include "level/level_manager.h"
#include "engine_fixture.h"
#include "items/item.h"

namespace tessera::testing {

/// Level text for a board of cell tokens ("11 11 40"), with extra keyword lines (MODE, LIMIT, ...).
std::string ItemsLevelText(const std::vector<std::string>& gridRows, const std::string& extraLines = "");

class BoardHarness : public EngineTest {
public:
    enum class Dir { Left, Right, Up, Down };

protected:
    BoardHarness();

    /// Loads and builds the field; the board has no pieces yet.
    void Build(const std::string& levelText);
    /// Puts pieces on the built field, one string per row of blank-separated tokens, lets them appear
    /// and starts play.
    void Place(const std::vector<std::string>& rows);
    /// Build and Place on a board of plain cells shaped by the tokens (`#` tokens become holes).
    void Start(const std::vector<std::string>& rows, const std::string& extraLines = "");

    /// The token of the cell as the notation writes it ("." when empty, "#" when no piece can be).
    std::string Token(int col, int row) const;
    /// Every row's tokens, blank-separated.
    std::vector<std::string> Board() const;
    Item* PieceAt(int col, int row) const;

    /// Press on the piece at (col, row), drag one cell towards `dir`, release; a frame each.
    void Swap(int col, int row, Dir dir);
    /// Press and release on the piece at (col, row), a frame each.
    void Tap(int col, int row);
    /// Runs frames until no move or cascade holds the board and every piece has landed; false when
    /// that takes longer than `limit` seconds.
    bool Settle(double limit = 30);
    /// The latest clip names played (the stand-in for the speakers keeps its last few dozen).
    std::vector<std::string> Sounds() const;

    LevelManager* level = nullptr;
    GameObject* field = nullptr;
};

}  // namespace tessera::testing
