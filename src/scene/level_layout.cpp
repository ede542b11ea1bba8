#include "scene/level_layout.h"

#include <algorithm>

namespace tessera::level_layout {

namespace {

constexpr float kTallPhone = 19.0f / 9;
constexpr float kNotchInset = 56;
constexpr float kEdge = 30;       // between a HUD part and the screen's edge
constexpr float kGap = 12;        // between the board's region and the HUD above or below it
constexpr float kSideMargin = 25; // the board's rim off the sides of an upright phone
// Cells of rim the board's frame adds around its cells, both sides together.
constexpr float kRimCells = 0.4f;
// The size boards are compared at when a layout is chosen, so the layout does not change from level
// to level on one screen.
constexpr int kTypicalBoard = 9;

constexpr float kPauseFromRight = 62;
constexpr float kPauseFromTop = 250;
constexpr float kBoostsFromBottom = 92;

Screen Upright(Vec2 screen) {
    const float inset = TopInset(screen);
    Screen s;
    s.topBar = {{0.5f, 1}, {0, -(kTopBarSize.y / 2 + 7) - inset}};
    s.pause = {{1, 1}, {-kPauseFromRight, -kPauseFromTop - inset}};
    s.boosts = {{0.5f, 0}, {0, kBoostsFromBottom}};
    const Vec2 half = screen * 0.5f;
    s.board = {{-half.x + kSideMargin, -half.y + kBoostsFromBottom + kBoostBarSize.y / 2 + kGap},
               {half.x - kSideMargin, half.y - kPauseFromTop - kPauseSize / 2 - inset - kGap}};
    return s;
}

Screen Beside(Vec2 screen) {
    constexpr float kColumn = kEdge + kTopBarSize.x + kEdge;
    constexpr float kMiddle = kEdge + kTopBarSize.x / 2;
    Screen s;
    s.sideBySide = true;
    s.topBar = {{0, 1}, {kMiddle, -kEdge - kTopBarSize.y / 2}};
    // Under the bar's right end, where it is on a phone.
    s.pause = {{0, 1}, {kEdge + kTopBarSize.x - kPauseSize / 2, -kEdge - kTopBarSize.y - 2 * kGap - kPauseSize / 2}};
    s.boosts = {{0, 0}, {kMiddle, kEdge + kBoostBarSize.y / 2}};
    const Vec2 half = screen * 0.5f;
    s.board = {{-half.x + kColumn, -half.y + kEdge}, {half.x - kEdge, half.y - kEdge}};
    return s;
}

}  // namespace

float TopInset(Vec2 screen) {
    return screen.y > screen.x * kTallPhone ? kNotchInset : 0;
}

float CellFor(const Region& region, int cols, int rows) {
    const Vec2 room = region.size();
    const float cell = std::min(room.x / (float(cols) + kRimCells), room.y / (float(rows) + kRimCells));
    return std::clamp(cell, 0.0f, kLargestCell);
}

Vec2 WindowCentre(Vec2 screen, Vec2 panel, bool level) {
    constexpr float kScreenMargin = 16;
    const Vec2 half = screen * 0.5f;
    Region clear = level ? LayOut(screen).board
                         : Region{{-half.x, -half.y + kScreenMargin}, {half.x, half.y - kMapTopBand - TopInset(screen)}};
    const float highest = clear.max.y - panel.y / 2, lowest = -half.y + kScreenMargin + panel.y / 2;
    return {clear.centre().x, std::max(std::min(clear.centre().y, highest), lowest)};
}

Screen LayOut(Vec2 screen) {
    const Screen upright = Upright(screen);
    const Screen beside = Beside(screen);
    auto cell = [](const Screen& s) { return CellFor(s.board, kTypicalBoard, kTypicalBoard); };
    return cell(beside) > cell(upright) ? beside : upright;
}

}  // namespace tessera::level_layout
