#pragma once
// A level with the hint finder and level 1's first-move lesson, as the game scene sets them up.
#include <string>
#include <vector>

#include "items/board_harness.h"

namespace tessera {
class TutorialManager;
}

namespace tessera::testing {

class TutorialHarness : public BoardHarness {
protected:
    TutorialHarness();

    /// Starts level `number` on the board given by `rows`, as the game does: the board is announced,
    /// then filled, then play begins (and with it the hint search).
    void StartLevel(int number, const std::vector<std::string>& rows);
    /// Takes every piece off the board, as leaving a level does.
    void ClearBoard();
    bool OverlayShown() const;

    TutorialManager* manager = nullptr;
};

}  // namespace tessera::testing
