// The cascade: after a move, destroy the groups, drop pieces into the gaps, slide them past
// obstacles, refill from the top, and repeat until the board is still; then close the move.
#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace tessera {

namespace {

// One pass moves every piece at most one cell down; twenty close any gap a board can have.
constexpr int kFallPasses = 20;
constexpr Vec3 kInFrontOfCell{0, 0, -0.2f};
// Chains of more cycles than this earn a praise word.
constexpr int kPraiseCombo = 2;
// Spreads to a given neighbour one time in five.
constexpr int kThrivingOdds = 4;
// The recolouring of ready runs converges in a few rounds with three or more colours; with fewer
// it may never, and then the board is left as it is rather than hang the game.
constexpr int kMaxRecolourRounds = 1000;
// A fill drawn again this many times without a move is left to the dead-board reshuffle. Small
// boards with many colours need a few dozen draws for a move; larger ones one or two.
constexpr int kMostFillDraws = 1000;

}  // namespace

void LevelManager::GenerateNewItems(bool falling) {
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* cell = GetSquare(col, row);
            if (!cell || cell->IsNone() || !cell->CanGoInto() || cell->item) continue;
            if (falling && cell->IsHaveSolidAbove()) continue;
            cell->GenItem(falling);
        }
}

bool LevelManager::IsAllItemsFallDown() const {
    if (gameStatus() == GameState::PreWinAnimations) return true;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        const Item* piece = object->GetComponent<Item>();
        if (!piece || piece->falling) return false;
    }
    return true;
}

bool LevelManager::IsIngredientFalling() const {
    if (gameStatus() == GameState::PreWinAnimations) return true;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        const Item* piece = object->GetComponent<Item>();
        if (piece && piece->falling && piece->currentType == ItemsTypes::INGREDIENT) return true;
    }
    return false;
}

void LevelManager::CheckItemsPositions() {
    for (const Ref<Square>& cell : squaresArray)
        if (Item* piece = cell ? cell->item.get() : nullptr)
            piece->transform().SetPosition(cell->transform().position() + kInFrontOfCell);
}

void LevelManager::RecolourReadyRuns() {
    for (int round = 0; !GetMatches().empty(); ++round) {
        if (round == kMaxRecolourRounds) {
            Log("the board keeps forming runs however it is recoloured; left as it is");
            return;
        }
        const std::vector<ItemList> runs = newCombines;
        for (const ItemList& run : runs) {
            int j = 0;
            for (const Ref<Item>& r : run) {
                if (Item* piece = r.get()) piece->GenColor(piece->COLOR + j, false);
                ++j;
            }
        }
    }
}

Routine LevelManager::RegenMatches(bool fallingMode) {
    if (gameStatus() == GameState::RegenLevel) co_await WaitForSeconds(0.5f);
    if (fallingMode) onlyFalling = true;
    else GenerateNewItems(false);
    co_await WaitForFixedUpdate();
    RecolourReadyRuns();
    // On a small board with many colours most fills have no move at all, and ten dead reshuffles in a
    // row end the level: a fill is drawn again until it has a move. The new colours are drawn
    // freely: a piece's first colour keeps off its neighbours', which on a board with a single free
    // row never lets two of a colour stand side by side, and every move there needs that.
    Random& random = Engine::Get().random();
    for (int draw = 1; !fallingMode && colorLimit > 0 && draw < kMostFillDraws && !BoardHasAMove(); ++draw) {
        for (const Ref<Item>& r : GetItems())
            if (Item* piece = r.get(); piece && piece->currentType == ItemsTypes::NONE)
                piece->SetColor(random.RangeInclusive(0, colorLimit - 1));
        RecolourReadyRuns();
    }
    co_await WaitForFixedUpdate();
    SetPreBoosts();
    if (!fallingMode) DragBlocked(false);
    onlyFalling = false;
    // Entering play starts the next hint search.
    if (gameStatus() == GameState::RegenLevel) gameStatus(GameState::Playing);
}

Routine LevelManager::FallingDown() {
    bool nearEmptySquareDetected = false;
    int combo = 0;
    AllowHintDisplay(false);
    const ItemList it = GetItems();
    // A hint that has not started yet must not play over the cascade.
    for (const Ref<Item>& r : it)
        if (Item* piece = r.get(); piece && piece->anim) piece->anim->ResetTrigger("tip");
    co_await WaitForSeconds(0.1f);

    for (;;) {
        combinedItems = combineManager.GetCombine();
        if (!combinedItems.empty()) ++combo;
        const std::vector<ItemList> groups = combinedItems;
        for (const ItemList& group : groups)
            for (const Ref<Item>& r : group) {
                Item* piece = r.get();
                if (!piece) continue;
                if (piece->currentType != ItemsTypes::NONE) {
                    // Specials go off one after another, so a chain reads as a chain.
                    co_await WaitForSeconds(0.1f);
                    piece = r.get();
                    if (!piece) continue;
                }
                piece->DestroyItem(true, "", false);
            }

        const ItemList anyway = destroyAnyway;
        for (const Ref<Item>& r : anyway)
            if (Item* piece = r.get()) piece->DestroyItem(true, "", true);
        destroyAnyway.clear();

        if (const Item* dragged = lastDraggedItem.get())
            if (dragged->nextType != ItemsTypes::NONE) co_await WaitForSeconds(0.5f);
        lastDraggedItem = nullptr;

        while (!IsAllDestoyFinished()) co_await WaitForSeconds(0.1f);

        // A pass that moves nothing leaves the board as the next one would find it: the rest would
        // move nothing either.
        for (int pass = 0, moved = 1; pass < kFallPasses && moved; ++pass) {
            moved = 0;
            for (int col = 0; col < maxCols; ++col)
                for (int row = maxRows - 1; row >= 0; --row)
                    if (Square* cell = GetSquare(col, row)) moved += cell->FallOut();
        }

        if (!nearEmptySquareDetected) co_await WaitForSeconds(0.2f);
        CheckIngredient();

        for (int col = 0; col < maxCols; ++col)
            for (int row = maxRows - 1; row >= 0; --row)
                if (Square* cell = GetSquare(col, row); cell && !cell->IsNone())
                    if (Item* piece = cell->item.get()) piece->StartFalling();
        co_await WaitForSeconds(0.2f);

        GenerateNewItems(true);
        StartCoroutine(RegenMatches(true));
        co_await WaitForSeconds(0.1f);

        while (!IsAllItemsFallDown()) co_await WaitForSeconds(0.1f);

        nearEmptySquareDetected = false;
        for (int col = 0; col < maxCols; ++col)
            for (int row = maxRows - 1; row >= 0; --row)
                if (Square* cell = GetSquare(col, row); cell && !cell->IsNone())
                    if (Item* piece = cell->item.get(); piece && piece->GetNearEmptySquares()) nearEmptySquareDetected = true;
        if (!destroyAnyway.empty()) nearEmptySquareDetected = true;

        if (GetMatches().empty() && !nearEmptySquareDetected) break;
        co_await WaitForSeconds(0.1f);
    }

    RemoveStalePieces();

    if (!thrivingBlockDestroyed) SpreadThriving();
    thrivingBlockDestroyed = false;

    if (gameStatus() == GameState::Playing && !ingredientFly) CheckWinLose();
    if (combo > kPraiseCombo && gameStatus() == GameState::Playing) {
        if (!gratzWords.empty()) {
            const int pick = Engine::Get().random().RangeInclusive(0, int(gratzWords.size()) - 1);
            if (GameObject* word = gratzWords[size_t(pick)].get()) word->SetActive(true);
        }
        combo = 0;
    }
    CheckItemsPositions();
    DragBlocked(false);
    if (gameStatus() == GameState::Playing) StartHintSearch();
}

void LevelManager::RemoveStalePieces() {
    // Any piece that no cell holds is stale, not only one whose cell lists another piece: a
    // leftover special made in a cell that a falling piece had just entered would otherwise leave
    // that piece on screen for good.
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        Item* piece = object->GetComponent<Item>();
        if (!piece || piece->destroying) continue;
        const Square* own = piece->square.get();
        if (!own || own->item != piece) GameObject::Destroy(object);
    }
}

void LevelManager::SpreadThriving() {
    Random& random = Engine::Get().random();
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* cell = GetSquare(col, row);
            if (!cell || cell->type != SquareTypes::THRIVING) continue;
            for (Square* n : cell->GetAllNeghbors()) {
                if (Square::BlocksPieces(n->type) || random.RangeInclusive(0, kThrivingOdds) != 0) continue;
                const Item* piece = n->item.get();
                if (n->type != SquareTypes::EMPTY || !piece || piece->currentType != ItemsTypes::NONE) continue;
                CreateObstacles(n->col, n->row, &n->gameObject(), SquareTypes::THRIVING);
                return;
            }
        }
}

const std::vector<ItemList>& LevelManager::GetMatches(FindSeparating separating, int matches) {
    return Square::FindBoardRuns(*this, separating, matches);
}

void LevelManager::FindMatches() { StartCoroutine(FallingDown()); }

Routine LevelManager::FindMatchDelay() {
    co_await WaitForSeconds(0.2f);
    FindMatches();
}

}  // namespace tessera
