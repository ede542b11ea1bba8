// A full hint scan of a 9 x 9 board with no move: the worst case, run every couple of seconds while
// the player waits.
#include <benchmark/benchmark.h>

#include "level/hint_scan.h"

namespace {

tessera::HintBoard DeadBoard() {
    tessera::HintBoard board{9, 9, {}};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) board.cells.push_back({true, false, true, (c + 3 * r) % 6});
    return board;
}

void BM_HintScanDeadBoard(benchmark::State& state) {
    const tessera::HintBoard board = DeadBoard();
    for (auto _ : state) benchmark::DoNotOptimize(tessera::FindHintMove(board, 6));
}
BENCHMARK(BM_HintScanDeadBoard);

}  // namespace
