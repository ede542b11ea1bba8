#pragma once
// The level controller: the one object of the game scene that owns the level being played, its
// settings, the grid of cells, the score and the goals. Every subsystem of a level meets here, so
// this header is organised in sections, one per subsystem; each section's operations live in that
// subsystem's own source files.
#include <cstdint>
#include <string>
#include <vector>

#include "board/level_file.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Item;
class Square;
struct Sprite;

class LevelManager : public Behaviour, public LevelSettings {
public:
    // ---- The controller (level_manager.cpp) -----------------------------------------------------

    /// The controller of the game scene. Both name the same object from its first activation until
    /// it is destroyed; nullptr otherwise.
    static inline LevelManager* THIS = nullptr;
    static inline LevelManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // ---- Level loading (level_manager.cpp) ------------------------------------------------------

    /// Loads the level the player chose (the store entry "OpenLevel"; missing or 0 means level 1)
    /// into the level fields. False when its file is missing or invalid: the level must not start,
    /// and LastLoadError() says why.
    bool LoadLevel();
    /// Loads the level file of `level` ("Levels/<level>"). False, with the reason logged and kept in
    /// LastLoadError(), when the file is missing, not text, or stops at a line it cannot read; the
    /// lines before that one keep their effect.
    bool LoadDataFromLocal(int32_t level);
    /// Why the last load failed, naming the file and the line ("Levels/7: line 12: ..."); empty
    /// after a load that worked.
    const std::string& LastLoadError() const { return levelLoadError; }

    // ---- Board: cells, look-ups, field construction (level_manager.cpp, field.cpp) -------------

    /// Scene data: the cell template (a sprite renderer with the first chequer sprite, and Square).
    std::string squarePrefab;
    /// Scene data: the second background sprite of the chequer pattern.
    const Sprite* squareSprite1 = nullptr;
    /// Scene data: outline pieces: straight edge, inner corner, outer corner.
    const Sprite* outline1 = nullptr;
    const Sprite* outline2 = nullptr;
    const Sprite* outline3 = nullptr;

    /// Parent of every cell, piece and outline of the level; carries the entry animation and
    /// GameFieldAnim.
    Ref<GameObject> GameField;
    /// Cell pitch, world units.
    float squareWidth = 0.82f;
    float squareHeight = 0.82f;
    /// Where cell (0, 0) stands in the field's frame.
    Vec2 firstSquarePosition;
    /// The cells, row-major (row * maxCols + col), holes included. Allocated empty when the field is
    /// built. Held as references because cells go with the field when the map is shown: an entry
    /// then reads as none instead of pointing at a removed cell.
    std::vector<Ref<Square>> squaresArray;

    /// The cell at (col, row). With `safe` the coordinates are clamped into the board, so a cell is
    /// returned whenever the field exists; without it, nullptr outside the board.
    Square* GetSquare(int col, int row, bool safe = false) const;
    /// The pieces of row `row`, left to right, one entry per column (none where no piece).
    std::vector<Ref<Item>> GetRow(int row) const;
    /// The pieces of column `col`, top to bottom, one entry per row (none where no piece).
    std::vector<Ref<Item>> GetColumn(int col) const;
    /// The cells of a row (left to right) or column (top to bottom) holding a solid or thriving
    /// block: what a striped sweep hits besides the pieces.
    std::vector<Square*> GetRowSquaresObstacles(int row) const;
    std::vector<Square*> GetColumnSquaresObstacles(int col) const;
    /// One entry per cell, rows from the top, columns from the left (none where no piece).
    std::vector<Ref<Item>> GetItems() const;
    /// The nine cells of the 3 x 3 block centred on `square`, rows from the top, columns from the
    /// left, clamped to the board: at an edge some cells come twice.
    std::vector<Square*> GetSquaresAround(const Square& square) const;
    /// The pieces of GetSquaresAround, entry by entry (none where no piece).
    std::vector<Ref<Item>> GetItemsAround(const Square& square) const;
    /// For each column from the left, its lowest cell that is not a hole; all-hole columns give none.
    std::vector<Square*> GetBottomRow() const;

    /// Builds every cell of the loaded level under GameField and starts the entry animation.
    void GenerateLevel();
    /// Builds the cell (col, row); `chessColor` picks the second chequer sprite.
    void CreateSquare(int col, int row, bool chessColor);
    /// Draws the border of the playable area: the board's edge and the edges of holes.
    void GenerateOutline();
    /// The outline pieces of one cell, as seen from the side `zRot` stands for (0 left, 90 bottom,
    /// 180 right, 270 top) when the cell lies on that edge of the board.
    void SetOutline(int col, int row, float zRot);
    /// A new straight outline piece on `square`, at its centre.
    GameObject* CreateOutline(Square& square);
    /// Slides the field in from kFieldSlideDistance to the right of `pos` (z unused) and starts
    /// play when it has settled.
    void AnimateField(Vec3 pos);
    static constexpr float kFieldSlideDistance = 15;

    // ---- Obstacles (obstacles.cpp) --------------------------------------------------------------

    /// Scene data: layer templates.
    std::string blockPrefab;
    std::string wireBlockPrefab;
    std::string solidBlockPrefab;
    std::string undesroyableBlockPrefab;
    std::string thrivingBlockPrefab;
    /// Scene data: sprite of the upper of two block layers.
    const Sprite* doubleBlock = nullptr;

    int32_t scoreForBlock = 100;
    int32_t scoreForWireBlock = 100;
    int32_t scoreForSolidBlock = 100;
    int32_t scoreForThrivingBlock = 100;

    /// Block layers still on the board: the quantity of the BLOCKS goal.
    int32_t targetBlocks = 0;
    int32_t TargetBlocks() const { return targetBlocks; }
    void TargetBlocks(int32_t value) { targetBlocks = value; }
    /// Set when a thriving block is hit; the cascade reads and clears it.
    bool thrivingBlockDestroyed = false;

    /// Puts an obstacle layer on the cell (col, row) whose object is `square`: with `type` NONE the
    /// kind the level file gives that cell, otherwise `type` itself. A thriving block takes the
    /// cell's piece away at once, unpaid.
    void CreateObstacles(int col, int row, GameObject* square, SquareTypes type);
    /// Adds one block layer on top of `square`'s layers.
    GameObject* AddBlockLayer(Square& square);

    // ---- Score and goals (level_manager.cpp; filled in by the goals work) -----------------------

    /// Score of the level being played.
    static inline int32_t Score = 0;
    /// Points for each piece destroyed with scoring on.
    int32_t scoreForItem = 10;

    /// Pays `value` points for something destroyed at world position `pos`; `color` is the piece
    /// colour the pop-up is drawn in (0 for obstacles).
    void PopupScore(int value, Vec3 pos, int color);
    /// Counts a destroyed piece or block layer towards the level's goals. The goals work fills this
    /// in; until then nothing counts.
    void CheckCollectedTarget(GameObject* object);

    // ---- Continue offer (filled in by the shop work) --------------------------------------------

    /// What one continue after failing buys: moves in a MOVES level, seconds in a TIME level.
    int32_t ExtraFailedMoves = 5;
    int32_t ExtraFailedSecs = 30;

private:
    std::string levelLoadError;
};

}  // namespace tessera
