// Building the field of a level: the cells with their chequered backgrounds and layers, and the
// outline around the playable area.
#include <array>

#include "level/level_manager.h"
#include "board/square.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

void LevelManager::GenerateLevel() {
    TESSERA_ASSERT(GameField, "the field needs its parent object");
    TESSERA_ASSERT(levelSquaresFile.size() == size_t(maxCols) * size_t(maxRows),
                   "build the field only after a level has loaded");
    squaresArray.assign(levelSquaresFile.size(), Ref<Square>());
    // The flag runs on across rows, so on an odd width it alternates by itself; an even width
    // flips it at each row start to keep the chequer.
    bool chessColor = false;
    for (int row = 0; row < maxRows; ++row) {
        if (maxCols % 2 == 0) chessColor = !chessColor;
        for (int col = 0; col < maxCols; ++col) {
            CreateSquare(col, row, chessColor);
            chessColor = !chessColor;
        }
    }
    AnimateField({-float(maxCols) / 3.05f, float(maxRows) / 2.75f, -10});
}

void LevelManager::CreateSquare(int col, int row, bool chessColor) {
    const Vec3 local{firstSquarePosition.x + float(col) * squareWidth,
                     firstSquarePosition.y - float(row) * squareHeight, 0};
    GameObject* object = GameObject::Instantiate(squarePrefab, GameField->transform().TransformPoint(local),
                                                 0, GameField.get());
    Square* square = object ? object->GetComponent<Square>() : nullptr;
    TESSERA_ASSERT(square, "the cell template must carry a Square");
    square->board = this;
    object->transform().localPosition = local;
    auto* background = object->GetComponent<SpriteRenderer>();
    if (chessColor && background) background->sprite = squareSprite1;

    const size_t index = size_t(row) * size_t(maxCols) + size_t(col);
    squaresArray[index] = square;
    square->row = row;
    square->col = col;
    square->type = SquareTypes::EMPTY;

    switch (levelSquaresFile[index].block) {
        case SquareTypes::NONE:
            if (background) background->SetEnabled(false);
            square->type = SquareTypes::NONE;
            break;
        case SquareTypes::EMPTY:
            CreateObstacles(col, row, object, SquareTypes::NONE);
            break;
        case SquareTypes::BLOCK:
            AddBlockLayer(*square);
            CreateObstacles(col, row, object, SquareTypes::NONE);
            break;
        case SquareTypes::DOUBLEBLOCK: {
            AddBlockLayer(*square);
            GameObject* upper = AddBlockLayer(*square);
            if (auto* renderer = upper->GetComponent<SpriteRenderer>()) {
                renderer->sprite = doubleBlock;
                renderer->sortingOrder = 1;
            }
            CreateObstacles(col, row, object, SquareTypes::NONE);
            break;
        }
        default:
            break;  // other block digits make a plain cell; their obstacle digit is not read
    }
}

void LevelManager::GenerateOutline() {
    for (int row = 0; row < maxRows; ++row) SetOutline(0, row, 0);
    for (int col = 0; col < maxCols; ++col) SetOutline(col, maxRows - 1, 90);
    for (int row = maxRows - 1; row >= 0; --row) SetOutline(maxCols - 1, row, 180);
    for (int col = maxCols - 1; col >= 0; --col) SetOutline(col, 0, 270);
    for (int row = 1; row < maxRows - 1; ++row)
        for (int col = 1; col < maxCols - 1; ++col) SetOutline(col, row, 0);
}

GameObject* LevelManager::CreateOutline(Square& square) {
    GameObject* piece = GameObject::Create("outline", &square.gameObject());
    piece->transform().localPosition = {0, 0, 0};
    auto& renderer = piece->AddComponent<SpriteRenderer>();
    renderer.sprite = outline1;
    renderer.sortingOrder = 1;
    return piece;
}

namespace {

// Directions in the cell's own frame; y grows upwards, so "up" is towards row 0.
constexpr Vec2 kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};

// Pieces hug the cell's border: straight edges just outside the board's cells, hole edges just
// inside the hole, and outer corners a hair beyond the corner so the bars meet.
constexpr float kEdgeOffset = 0.425f;
constexpr float kHoleEdgeOffset = 0.395f;
constexpr float kCornerOffset = 0.015f;

void Shape(GameObject* piece, const Sprite* sprite, Vec2 offset, float rotation) {
    piece->GetComponent<SpriteRenderer>()->sprite = sprite;
    piece->transform().localPosition = Vec3(offset);
    piece->transform().localRotation = rotation;
}

Vec2 EdgeOf(float zRot) {
    if (zRot == 90) return kDown;
    if (zRot == 180) return kRight;
    if (zRot == 270) return kUp;
    return kLeft;
}

}  // namespace

void LevelManager::SetOutline(int col, int row, float zRot) {
    Square* cell = GetSquare(col, row, true);
    if (!cell) return;
    auto filled = [&](int dc, int dr) {
        const Square* s = GetSquare(col + dc, row + dr, true);
        return s && !s->IsNone();
    };
    const bool left = col == 0, top = row == 0, right = col == maxCols - 1, bottom = row == maxRows - 1;

    if (!cell->IsNone() && (left || top || right || bottom)) {
        GameObject* piece = CreateOutline(*cell);
        Shape(piece, outline1, EdgeOf(zRot) * kEdgeOffset, zRot);
        // A corner cell's piece turns into the outer corner; only a board one cell wide or high
        // matches twice, and then the later corner wins.
        const struct {
            bool match;
            float rotation;
            Vec2 towards;
        } corners[] = {
            {left && top, 180, kLeft + kUp},
            {right && top, 90, kRight + kUp},
            {left && bottom, -90, kLeft + kDown},
            {right && bottom, 0, kRight + kDown},
        };
        for (const auto& corner : corners)
            if (corner.match) Shape(piece, outline3, corner.towards * kCornerOffset, corner.rotation);
        return;
    }

    if (!cell->IsNone()) {
        // An inner cell shows an outer corner where it is the only filled cell of a 2 x 2 block.
        const struct {
            int dc, dr;
            float rotation;
        } diagonals[] = {{-1, -1, 180}, {1, -1, 90}, {-1, 1, 270}, {1, 1, 0}};
        for (const auto& d : diagonals)
            if (!filled(d.dc, d.dr) && !filled(0, d.dr) && !filled(d.dc, 0))
                Shape(CreateOutline(*cell), outline3, Vec2(float(d.dc), float(-d.dr)) * kCornerOffset,
                      d.rotation);
        return;
    }

    const bool leftFilled = filled(-1, 0), rightFilled = filled(1, 0);
    const bool topFilled = filled(0, -1), bottomFilled = filled(0, 1);
    const struct {
        bool match;
        float rotation;
    } innerCorners[] = {
        {leftFilled && topFilled, 0},
        {rightFilled && bottomFilled, 180},
        {rightFilled && topFilled, 270},
        {leftFilled && bottomFilled, 90},
    };
    bool anyCorner = false;
    for (const auto& corner : innerCorners)
        if (corner.match) {
            Shape(CreateOutline(*cell), outline2, {}, corner.rotation);
            anyCorner = true;
        }
    if (anyCorner) return;
    const struct {
        bool match;
        Vec2 towards;
        float rotation;
    } edges[] = {
        {topFilled, kUp, 90}, {bottomFilled, kDown, 90}, {leftFilled, kLeft, 0}, {rightFilled, kRight, 0}};
    for (const auto& edge : edges)
        if (edge.match) Shape(CreateOutline(*cell), outline1, edge.towards * kHoleEdgeOffset, edge.rotation);
}

}  // namespace tessera
