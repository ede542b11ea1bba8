// The controller's per-frame step: developer keys, the back key, and presses on pieces during play.
#include <string>
#include <vector>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "level/ai.h"
#include "level/boost_icon.h"
#include "level/level_debugger.h"
#include "kit/windows.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "kit/level_notice.h"

namespace tessera {

namespace {

Item* PieceUnderPointer() {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vec2 pointer = Input::mousePosition();
    const Collider2D* hit = Physics2D::OverlapPoint(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
    return hit ? hit->gameObject().GetComponent<Item>() : nullptr;
}

/// A press on a piece fires the chosen tap boost on it or starts dragging it; the piece whose drag
/// began, or none.
Item* PressPieceUnderPointer(LevelManager& level) {
    level.OnStartPlay.Raise();
    Item* piece = PieceUnderPointer();
    if (!piece || level.DragBlocked() || level.GameStatus != GameState::Playing) return nullptr;
    if (level.FireTapBoost(*piece)) return nullptr;
    const Square* cell = piece->square.get();
    if (cell && cell->type == SquareTypes::WIREBLOCK) return nullptr;  // a caged piece cannot be moved
    piece->dragThis = true;
    piece->Attend();
    piece->mousePos = piece->GetMousePosition();
    piece->deltaPos = {};
    return piece;
}

/// The piece under the released pointer stops dragging.
void Release(Item& piece) {
    piece.dragThis = false;
    piece.switchDirection = {};
}

/// Any window of the app is open: the back key belongs to it then, not to the map. A notice is
/// no window: it asks nothing of the player and goes by itself.
bool AnyGlobalWindowOpen() {
    GameObject* overlay = GameObject::Find(kCanvasGlobal);
    if (!overlay) return false;
    for (GameObject* child : overlay->children())
        if (child->activeSelf() && !child->GetComponent<LevelNotice>()) return true;
    return false;
}

}  // namespace

void LevelManager::DeveloperKeys() {
    if (!Engine::Get().config().developer) return;
    if (Input::GetKeyDown(Key::Space) && AI::THIS) AI::THIS->NoMatches();
    if (Input::GetKeyDown(Key::W)) gameStatus(GameState::PreWinAnimations);
    if (Input::GetKeyDown(Key::L)) Limit = 1;
    const int cells = maxCols * maxRows;
    if (Input::GetKeyDown(Key::F2)) {
        Log("Saving items...");
        std::vector<int> dump(size_t(std::max(cells, 0)), 0);
        for (int i = 0; i < cells; ++i) {
            Square* square = size_t(i) < squaresArray.size() ? squaresArray[size_t(i)].get() : nullptr;
            if (!square) dump[size_t(i)] = -1;
            else if (Item* piece = square->item.get()) dump[size_t(i)] = piece->COLOR;
        }
        std::string error;
        if (!LevelDebugger::SaveMap(dump, error)) Log(error);
    }
    if (Input::GetKeyDown(Key::F3)) {
        Log("load items...");
        std::vector<int> dump;
        std::string error;
        if (!LevelDebugger::LoadMap(maxCols, cells, dump, error)) {
            Log(error);
            return;
        }
        for (int i = 0; i < cells && size_t(i) < squaresArray.size(); ++i)
            if (Square* square = squaresArray[size_t(i)].get())
                if (Item* piece = square->item.get(); piece && dump[size_t(i)] >= 0) piece->SetColor(dump[size_t(i)]);
    }
}

void LevelManager::LateUpdate() { windowWasOpen_ = AnyGlobalWindowOpen(); }

void LevelManager::Update() {
    DeveloperKeys();
    // The back key pauses a level or leaves the game from the map, unless it is closing a window
    // (which may already have closed itself this frame, handing the level back to play).
    if (BackKeyUp() && !windowWasOpen_ && !AnyGlobalWindowOpen()) {
        if (IsPausable()) OpenWindow(kCanvasGlobal, "MenuPause");
        else if (GameStatus == GameState::Map) Engine::Get().app().Quit();
    }
    // A chosen piece stays chosen only while the board waits for a move.
    if (GameStatus != GameState::Playing || DragBlocked()) selection_.Clear();
    if (GameStatus != GameState::Playing) return;
    // A quick tap brings its press and its release in one frame: both are handled, so the piece
    // it pressed is not left dragging behind the next pointer move.
    if (Input::GetMouseButtonDown(0)) selection_.Pressed(PressPieceUnderPointer(*this));
    if (Input::GetMouseButtonUp(0)) {
        Item* released = PieceUnderPointer();
        // Told apart from a click while the pressed piece still says how its drag went.
        selection_.Released(released);
        if (released) Release(*released);
    }
}

}  // namespace tessera
