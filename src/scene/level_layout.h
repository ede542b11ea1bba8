#pragma once
// Where the level screen's parts go on a screen of any shape, in the reference pixels of the level's
// overlay (its origin in the middle of the screen, y up). A phone held upright has the HUD above the
// board and the boost bar below it; a screen wide enough that the board stands larger beside them (a
// desktop window, a laptop's browser tab, a tablet on its side) has them in a column on the left and
// the board in the rest. Either way the board gets a region, and is fitted into it by its frame.
#include "platform/math.h"

namespace tessera::level_layout {

/// Where one HUD part hangs: its anchor in the screen's rect and its offset from there.
struct Place {
    Vec2 anchor;
    Vec2 offset;
};

/// A rectangle in reference pixels about the screen's middle.
struct Region {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
};

struct Screen {
    bool sideBySide = false;
    Place topBar, pause, boosts;
    Region board;  ///< where the board and its rim may lie
};

inline constexpr Vec2 kTopBarSize{700, 190};
inline constexpr Vec2 kBoostBarSize{640, 150};
inline constexpr float kPauseSize = 92;
/// The largest a cell grows, reference pixels: a small board on a big screen stays a board, not
/// a poster.
inline constexpr float kLargestCell = 120;

/// Reference pixels the top plates keep below the top edge of a phone taller than 19:9, where a
/// notch or rounded corners take the corners of the screen (the platform gives no inset).
float TopInset(Vec2 screen);
/// The level screen laid out on a screen `screen` reference pixels big.
Screen LayOut(Vec2 screen);
/// Reference pixels the map keeps along its top for its plates and settings button.
inline constexpr float kMapTopBand = 234;

/// Where the middle of a window's panel `panel` big goes: over the board's region while a level is
/// up (`level`), clear of the HUD; on the map, under its top band. As high as it must to stay
/// clear of what is above, as low as it may to stay on the screen.
Vec2 WindowCentre(Vec2 screen, Vec2 panel, bool level);
/// Reference pixels a cell of a `cols` x `rows` board measures in `region`, rim included, at most
/// kLargestCell.
float CellFor(const Region& region, int cols, int rows);

}  // namespace tessera::level_layout
