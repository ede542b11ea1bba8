// A piece's moves between cells: logical steps at once, the drawn position following in its fall
// routine.
#include "board/board.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/animator.h"
#include "items/sound.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

// Pieces stand a little in front of their cells.
constexpr Vec3 kInFrontOfCell{0, 0, -0.2f};
constexpr float kStartSpeed = 10;
constexpr float kAcceleration = 0.2f;  ///< added to the speed every fixed step
constexpr float kShortestAnimatedFall = 0.5f;

}  // namespace

// The old cell is emptied only while it still holds this piece, since another piece may have taken
// it already. cell must not be null, and whatever it held before is overwritten.
void Item::MoveToCell(Square* cell) {
    if (Square* old = square.get(); old && old->item == this) old->item = nullptr;
    cell->item = this;
    square = cell;
}

void Item::CheckNeedToFall(Square* _square) {
    if (_square) MoveToCell(_square);
}

void Item::StartFalling() {
    if (falling) return;
    // A cascade asks every piece on the board to fall, and most are already at their cells: those
    // settle here rather than in a routine that would end as soon as it began. An object that is
    // off or on its way out runs no routine, and so does not settle either.
    const Square* cell = square.get();
    if (cell && gameObject().activeInHierarchy() && !gameObject().destroyed() && SettleInPlace(*cell)) return;
    StartCoroutine(FallingCor(square, true));
}

bool Item::SettleInPlace(const Square& cell) {
    const Vec3 cellPos = cell.transform().position();
    if (Distance(transform().position(), cellPos) > kShortestAnimatedFall) return false;
    transform().SetPosition(cellPos + kInFrontOfCell);
    justCreatedItem = false;
    return true;
}

Routine Item::FallingCor(Ref<Square> _square, bool animate) {
    falling = true;
    const Square* cell = _square.get();
    if (!cell || SettleInPlace(*cell)) {
        falling = false;
        co_return;
    }
    const double startTime = Now();
    const Vec3 startPos = transform().position();
    float speed = kStartSpeed;
    const Vec3 cellPos = cell->transform().position();
    const float distance = Distance(startPos, cellPos);
    const Vec3 target = cellPos + kInFrontOfCell;
    float fraction = 0;
    do {
        speed += kAcceleration;
        fraction = float(Now() - startTime) * speed / distance;
        transform().SetPosition(Lerp(startPos, target, Clamp01(fraction)));
        co_await WaitForFixedUpdate();
    } while (fraction < 1);
    transform().SetPosition(target);
    if (animate) {
        if (anim) anim->SetTrigger("stop");
        PlayRandomSound("drop", 4);
    }
    justCreatedItem = false;
    falling = false;
    transform().SetPosition(target);
}

bool Item::GetNearEmptySquares() {
    Board& level = OwnBoard();
    bool moved = false;
    auto slide = [&](int dc) {
        const Square* from = square.get();
        if (!from || from->row >= level.maxRows - 1) return;
        if (dc > 0 ? from->col >= level.maxCols - 1 : from->col <= 0) return;
        Square* into = level.GetSquare(from->col + dc, from->row + 1);
        if (!into || !into->CanGoInto() || into->item) return;
        MoveToCell(into);
        StartCoroutine(FallingCor(into, true));
        moved = true;
    };
    slide(+1);
    slide(-1);
    return moved;
}

}  // namespace tessera
