/*
 * Plays shipped levels by following hints and inspects the board after each move. OpenShippedLevel
 * brings a seeded game into play; PlayHintMoves then repeats a cycle of asking for a hint,
 * swapping, settling and checking. The two board scans go row by row from cell 0 0 and return the
 * first bad cell as text, or an empty string when there is none. The first fault ends the run and
 * is returned with the number of moves accepted so far.
 */
#include "level/play_harness.h"

#include <malloc.h>
#include <algorithm>
#include <filesystem>

#include <optional>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer keeps its own heap, which mallinfo does not see; g++ ships no header for this.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "board/square.h"
#include "items/item.h"
#include "kit/store_keys.h"
#include "platform/engine.h"

namespace tessera::testing {

namespace {

std::string At(int col, int row) {
    return "cell " + std::to_string(col) + " " + std::to_string(row);
}

// These kinds carry one of the level's own colours, so they share the range check in BrokenPiece
// and can form runs. Bombs and ingredients have fixed colour values instead.
bool Colourful(ItemsTypes t) {
    return t == ItemsTypes::NONE || t == ItemsTypes::VERTICAL_STRIPPED ||
           t == ItemsTypes::HORIZONTAL_STRIPPED || t == ItemsTypes::PACKAGE;
}

/// The colour that counts towards a run, or none for bombs, ingredients and empty cells.
std::optional<int> RunColour(const LevelManager& level, int col, int row) {
    // ReadyRun asks for cells up to two past the last row or column, so a null cell has to be read
    // as having no colour.
    const Square* cell = level.GetSquare(col, row);
    const Item* piece = cell ? cell->item.get() : nullptr;
    if (!piece || piece->destroying || !Colourful(piece->currentType)) return std::nullopt;
    return piece->COLOR;
}

}  // namespace

std::string BrokenPiece(const LevelManager& level) {
    for (int row = 0; row < level.maxRows; ++row)
        for (int col = 0; col < level.maxCols; ++col) {
            const Square* cell = level.GetSquare(col, row);
            const Item* piece = cell ? cell->item.get() : nullptr;
            // A cell without a piece is no fault.
            if (!piece) continue;
            bool whole = false;
            if (Colourful(piece->currentType))
                whole = piece->COLOR >= 0 && piece->COLOR < level.colorLimit;
            else if (piece->currentType == ItemsTypes::BOMB)
                whole = piece->COLOR == kBombColor;
            else
                whole = std::any_of(level.ingrTarget.begin(), level.ingrTarget.end(), [&](Ingredients kind) {
                    // An ingredient's colour is the base plus its kind. None is passed over, so an
                    // unused target slot does not make a piece valid.
                    return kind != Ingredients::None && piece->COLOR == kIngredientColorBase + int32_t(kind);
                });
            if (!whole)
                return At(col, row) + ": kind " + std::to_string(int(piece->currentType)) + " colour " +
                       std::to_string(piece->COLOR);
        }
    return "";
}

std::string ReadyRun(const LevelManager& level) {
    for (int row = 0; row < level.maxRows; ++row)
        for (int col = 0; col < level.maxCols; ++col) {
            const std::optional<int> colour = RunColour(level, col, row);
            // Without this, three empty cells in a line would count as a run, because two empty
            // optionals compare equal.
            if (!colour) continue;
            for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}})
                if (RunColour(level, col + dc, row + dr) == colour &&
                    RunColour(level, col + 2 * dc, row + 2 * dr) == colour)
                    return At(col, row);
        }
    return "";
}

std::string OpenShippedLevel(ScenarioGame& game, int number, uint64_t seed) {
    // Seeding comes before Start, so that draws made while the game starts follow the seed too.
    game.Seed(seed);
    // One star on the level before is enough to unlock this one; level 1 has none before it.
    if (number > 1) game.engine().store().SetInt(StoreKeys::LevelStars(number - 1), 1);
    if (std::string error = game.Start(); !error.empty()) return error;
    return game.Open(number);
}

size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

HintPlay PlayHintMoves(ScenarioGame& game, int moves, bool endless,
                       const std::function<void(int move)>& afterMove) {
    HintPlay play;
    LevelManager* level = LevelManager::THIS;
    std::string error;
    // A failed query gives "?", which does not parse as a hint and so is handled like a board with
    // no move.
    const auto ask = [&](const char* what) { return game.Query({what}, error).value_or("?"); };
    while (play.moves < moves) {
        if (!level || level->gameStatus() != GameState::Playing) {
            // Leaving play is the normal end of a limited run, but a fault in an endless one,
            // where the limit is refilled before each move.
            if (!endless) return play;
            play.fault = "the level left play in state " + std::string(GameStateName(level->gameStatus()));
            return play;
        }
        if (endless) level->Limit = level->limitType == LIMIT::TIME ? 600 : 99;
        std::istringstream hint(ask("hint"));
        int col = 0, row = 0;
        std::string direction;
        if (!(hint >> col >> row >> direction)) {
            // A dead board: the hint finder finds that too and reshuffles it.
            game.Wait(4);
            // The wait is not counted as a move; the state is checked again before the next hint
            // is asked for.
            continue;
        }
        const std::string move = "move " + std::to_string(play.moves + 1) + " (" + std::to_string(col) + " " +
                                 std::to_string(row) + " " + direction + ")";
        const int before = level->moveID;
        // Taken before the swap, since a refusal is reported with the board the hint was meant
        // for.
        const std::string board = ask("board") + "\n(state " + ask("state") + ", limit " + ask("limit") + ")";
        if (std::string r = game.Swap(col, row, direction); !r.empty()) {
            play.fault = move + ": " + r;
            return play;
        }
        if (std::string r = game.Settle(); !r.empty()) {
            play.fault = move + ": " + r;
            return play;
        }
        // A collected goal piece still flying to its slot may decide the level when it lands, a
        // moment after the board is at rest: the next move waits for it, as a player sees it.
        for (int frame = 0; frame < 300 && level->ingredientFly; ++frame) game.Wait(1.0 / 60);
        // Swap and Settle can both succeed without the move being taken. Only a moveID exactly one
        // higher shows that it was.
        if (level->moveID != before + 1) {
            play.fault = move + ": the hint was refused on the board\n" + board;
            return play;
        }
        // Counted before the board is checked, so a move that leaves a bad board is still included
        // in the total.
        ++play.moves;
        // Only a board in play must be free of runs: the win sequence fires pieces as it goes.
        const bool playing = level->gameStatus() == GameState::Playing;
        for (const std::string& broken : {BrokenPiece(*level), playing ? ReadyRun(*level) : ""})
            if (!broken.empty()) {
                play.fault = move + ": " + broken;
                return play;
            }
        // Called only once the checks have passed, with moves numbered from 1.
        if (afterMove) afterMove(play.moves);
    }
    return play;
}

int ShippedLevelCount() {
    int count = 0;
    // Counting stops at the first missing number: with 1, 2 and 4 present the result is 2.
    while (std::filesystem::exists(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "levels" /
                                   (std::to_string(count + 1) + ".txt")))
        ++count;
    return count;
}

}  // namespace tessera::testing
