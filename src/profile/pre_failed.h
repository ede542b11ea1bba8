#pragma once
// The continue offer ("PreFailed" under "CanvasGlobal"), opened when a level's limit runs out: its
// banner swings in and waits; gems (or a watched video) buy more moves or seconds, or the player
// gives up and the level is lost.
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class Image;
class LevelManager;
struct Sprite;

class PreFailed : public Behaviour {
public:
    /// The buy button's picture: element 0 for a move limit, element 1 for a time limit.
    std::vector<const Sprite*> buyButtons;
    Ref<Image> buyButton;
    /// Gems for one continue, copied from the level controller as the offer opens.
    int32_t FailedCost = 0;
    /// The player has bought, watched or given up: the banner must not stop again to wait.
    bool answered = false;

    /// Fills the offer: its price on "Buy/Price", the buy picture, the goal marks.
    void OnEnable() override;

private:
    void SetGoalMarks(const LevelManager& level);
    void Mark(int n, bool done);
};

}  // namespace tessera
