/*
 * Checks a running level for broken rules, each check returning an empty string when its rule
 * holds or a message for the first breach it finds. The checks are independent of one another. The
 * bot's game loop runs them before each move, once the board is at rest, and stops the game on the
 * first message, which becomes the result's violation.
 */
#include "tools/sim_invariants.h"

#include <algorithm>
#include <vector>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "items/swap_rule.h"
#include "level/ai.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "profile/init_script.h"

namespace tessera {

namespace {

std::string At(int col, int row) { return std::to_string(col) + " " + std::to_string(row); }

std::string NegativeCounter(const char* name, int64_t value) {
    return value < 0 ? std::string(name) + " is " + std::to_string(value) + ", below zero" : std::string();
}

}  // namespace

// Checks the link between cells and pieces from both ends: first that each held piece points back
// at its cell, then that each live tagged piece is held by the cell it names. The second pass
// finds pieces the first can't reach. If A and B both name cell 3 4 and the cell holds A, the
// first pass accepts A and the second reports B.
std::string CheckPiecesAndCells(LevelManager& level) {
    for (const Ref<Square>& ref : level.squaresArray) {
        const Square* cell = ref.get();
        const Item* piece = cell ? cell->item.get() : nullptr;
        if (!piece) continue;
        if (piece->square.get() != cell)
            return "the piece in cell " + At(cell->col, cell->row) + " points at another cell";
        if (piece->gameObject().destroyed() || piece->destroying)
            return "cell " + At(cell->col, cell->row) + " still holds a destroyed piece";
    }
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        const Item* piece = object->GetComponent<Item>();
        // A piece on its way out may still carry the tag, so it is skipped here; only a cell still
        // holding one is a breach.
        if (!piece || object->destroyed() || piece->destroying) continue;
        const Square* cell = piece->square.get();
        if (!cell) return "a piece on the board belongs to no cell";
        if (cell->item.get() != piece)
            return cell->item ? "cell " + At(cell->col, cell->row) + " is claimed by two pieces"
                              : "a piece points at cell " + At(cell->col, cell->row) + ", which holds none";
    }
    return "";
}

std::string CheckCounters(const LevelManager& level) {
    // Widened to 64 bits so that counters of different types share one test; zero passes.
    const std::pair<const char*, int64_t> counters[] = {
        {"the limit", level.Limit},
        {"the first goal count", level.ingrCountTarget[0]},
        {"the second goal count", level.ingrCountTarget[1]},
        {"the block layers left", level.TargetBlocks()},
        {"the score", LevelManager::Score},
        {"the moves made", level.moveID},
        {"the lives", InitScript::Lifes},
        {"the gems", InitScript::Gems},
    };
    for (const auto& [name, value] : counters)
        if (std::string broken = NegativeCounter(name, value); !broken.empty()) return broken;
    return "";
}

std::string CheckRoutineOwners(Engine& engine) {
    // Each routine's object is looked up by its id, which is safe whatever became of it, and then
    // the owner among that object's behaviours.
    const Scene& scene = engine.scene();
    for (const auto& routine : engine.routines().active()) {
        // Routines without an owner have nothing to outlive.
        if (!routine || routine->ended() || !routine->owner) continue;
        const GameObject* object = scene.Resolve(routine->ownerObject);
        // The owner is only compared by address, never followed, since it may already be gone.
        const auto owns = [&](const auto& component) { return component.get() == routine->owner; };
        if (!object || std::none_of(object->components().begin(), object->components().end(), owns))
            return "a routine runs on after its object was removed";
    }
    return "";
}

std::string CheckHint(LevelManager& level) {
    const auto hint = FindHintMove(AI::Snapshot(level), AI::ColourCount());
    // Finding no hint is not a breach here; WaitForTurn deals with a board that has no swap.
    if (!hint) return "";
    const CellPos from = hint->mover();
    // Indexed by the direction's value, as is kNames below, so both must keep the enum's order. A
    // hint to the right from column 2, row 5 takes {1, 0} and lands on column 3, row 5.
    static constexpr int kStep[][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // up, down, left, right
    const auto [dc, dr] = kStep[int(hint->direction)];
    Square* mover = level.GetSquare(from.col, from.row);
    Square* onto = level.GetSquare(from.col + dc, from.row + dr);
    // A missing square at either end also counts as a refused swap.
    if (mover && onto && WouldKeepSwap(*mover, *onto)) return "";
    static constexpr const char* kNames[] = {"up", "down", "left", "right"};
    return "the hint moves the piece at " + At(from.col, from.row) + " " + kNames[int(hint->direction)] +
           ", a swap the game refuses";
}

}  // namespace tessera
