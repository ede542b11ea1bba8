// What the board's scans cost on a full 9 x 9 board, and what a frame costs during the heaviest
// cascade a move can start: two colour bombs swapped in the middle of a full board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "board/game_field_anim.h"
#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "scene/board_templates.h"
#include "scene/item_templates.h"

namespace tessera {
namespace {

// Times two board scans on a still board and the frames of a double-bomb cascade. FullBoard does
// the setup for all three: it builds the level from text, fills the squares, repaints the pieces
// in a fixed pattern and lets the board settle before play starts. The scans then query the level
// repeatedly, while the cascade benchmark swaps the bombs through queued pointer input and steps
// the engine until dragging is allowed again.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kSide = 9;

/// A 9 x 9 level whose pieces form no run: colour (col + 2 row) mod 5, with two bombs side by side in
/// the middle row when asked.
struct FullBoard {
    Engine engine;
    LevelManager* level = nullptr;

    // The steps depend on each other: templates are registered and layouts applied before the
    // level is generated, GameField is set before GenerateLevel, and the squares must exist before
    // GenItem is called on them.
    explicit FullBoard(bool bombs) {
        std::vector<std::string> errors;
        engine.sprites().LoadFolder(std::string(TESSERA_SOURCE_ASSETS) + "/sprites", errors);
        RegisterBoardTemplates(engine.scene());
        RegisterItemTemplates(engine.scene());
        GameObject* controller = GameObject::Create("LevelManager");
        level = &controller->AddComponent<LevelManager>();
        ApplyBoardLayout(*level);
        ApplyItemLayout(*level, nullptr);
        GameObject* field = GameObject::Create("GameField");
        field->AddComponent<GameFieldAnim>();
        level->GameField = field;
        level->CreateItemExplPool();
        std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/30\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
        for (int row = 0; row < kSide; ++row) text += "10 10 10 10 10 10 10 10 10\n";
        ProcessGameDataFromString(*level, text);
        level->GenerateLevel();
        field->transform().localPosition = {};
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>().orthographicSize = 6.5f;
        // Column 4 and row 4 are the middle of nine counted from 0, so the camera sits over the
        // centre square; y is negative because rows run downwards.
        camera->transform().localPosition = {4 * level->squareWidth, -4 * level->squareHeight, -10};
        for (int row = 0; row < kSide; ++row)
            for (int col = 0; col < kSide; ++col) level->GetSquare(col, row)->GenItem(false);
        engine.Frame(kFrame);
        for (int row = 0; row < kSide; ++row)
            for (int col = 0; col < kSide; ++col) {
                Item* piece = level->GetSquare(col, row)->item.get();
                const bool bomb = bombs && row == 4 && (col == 4 || col == 5);
                // Neighbours in a row differ by 1 and in a column by 2, modulo 5, so no two
                // touching pieces share a colour. Square (3, 4) gets (3 + 8) % 5 = 1 and (3, 5)
                // below it gets 3.
                piece->COLOR = bomb ? kBombColor : (col + 2 * row) % 5;
                piece->currentType = piece->debugType = bomb ? ItemsTypes::BOMB : ItemsTypes::NONE;
                piece->ShowKindSprite();
            }
        // Half a second of game time passes before the state becomes Playing.
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        level->gameStatus(GameState::Playing);
    }

    // Drags from the centre square one cell to the right, onto the second bomb. Down, move and up
    // each get their own frame, so the engine sees them as separate steps of one drag. The piece
    // at (4, 4) must exist, and a main camera is needed to turn its position into screen pixels.
    void SwapBombs() {
        const Camera* camera = Camera::main();
        const Vec3 at = camera->WorldToScreenPoint(level->GetSquare(4, 4)->item->transform().position());
        const float step = level->squareWidth * camera->PixelsPerUnit();
        engine.input().Queue({InputEvent::Type::PointerDown, {at.x, at.y}});
        engine.Frame(kFrame);
        engine.input().Queue({InputEvent::Type::PointerMove, {at.x + step, at.y}});
        engine.Frame(kFrame);
        engine.input().Queue({InputEvent::Type::PointerUp, {at.x + step, at.y}});
        engine.Frame(kFrame);
    }
};

void BM_GetMatchesFullBoard(benchmark::State& state) {
    FullBoard board(false);
    for (auto _ : state) benchmark::DoNotOptimize(board.level->GetMatches().size());
}
BENCHMARK(BM_GetMatchesFullBoard);

void BM_GetCombineFullBoard(benchmark::State& state) {
    FullBoard board(false);
    for (auto _ : state) benchmark::DoNotOptimize(board.level->combineManager.GetCombine().size());
}
BENCHMARK(BM_GetCombineFullBoard);

// One frame of the cascade, a call of its own so that callgrind can count each frame apart:
// bench/cascade_frame_instructions.sh.
[[gnu::noinline]] void CascadeFrame(Engine& engine) { engine.Frame(kFrame); }

// Each iteration plays the whole double-bomb cascade frame by frame; the counters give the mean,
// the 99th percentile and the worst frame of it (the worst is the refill that makes most pieces).
// Every iteration plays the same frames, so each frame's figure is its fastest run: a frame the
// machine's other work interrupted counts as the frame it was, not as the interruption.
void BM_FrameDuringDoubleBombCascade(benchmark::State& state) {
    std::vector<double> fastest;  // per frame of the cascade, microseconds
    for (auto _ : state) {
        state.PauseTiming();
        FullBoard board(true);
        board.SwapBombs();
        state.ResumeTiming();
        for (size_t i = 0; i < 60 * 15 && board.level->DragBlocked(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            CascadeFrame(board.engine);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (i < fastest.size())
                fastest[i] = std::min(fastest[i], us);
            else
                fastest.push_back(us);
        }
    }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double us : sorted) total += us;
    state.counters["frames"] = double(sorted.size());
    state.counters["mean_frame_us"] = sorted.empty() ? 0 : total / double(sorted.size());
    state.counters["p99_frame_us"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
    state.counters["worst_frame_us"] = sorted.empty() ? 0 : sorted.back();
    state.counters["worst_frame"] = double(std::max_element(fastest.begin(), fastest.end()) - fastest.begin());
}
BENCHMARK(BM_FrameDuringDoubleBombCascade)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
