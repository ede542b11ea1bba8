/*
 * Refreshes the continue offer from the level controller each time it is enabled, so price,
 * picture and goal marks fit the current level; without a controller they stay as they were.
 */
#include "profile/pre_failed.h"

#include <string>

#include "level/level_manager.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"

namespace tessera {

void PreFailed::OnEnable() {
    answered = false;
    LevelManager* level = LevelManager::THIS;
    if (!level) return;
    FailedCost = level->FailedCost;
    if (GameObject* price = gameObject().FindChild("Buy/Price"))
        if (auto* text = price->GetComponent<Text>()) text->text = std::to_string(FailedCost);
    const size_t picture = level->limitType == LIMIT::MOVES ? 0 : 1;
    // A buyButtons list too short for the chosen element leaves the present picture in place.
    if (Image* image = buyButton.get(); image && picture < buyButtons.size()) image->sprite = buyButtons[picture];
    SetGoalMarks(*level);
}

// Row 2 tells whether the first star's score is reached, row 1 whether the level's own target is
// met; on a SCORE level both agree.
void PreFailed::SetGoalMarks(const LevelManager& level) {
    const bool oneStar = LevelManager::Score >= level.star1;
    Mark(2, oneStar);
    switch (level.target) {
        case Target::BLOCKS: Mark(1, level.targetBlocks < 1); break;
        case Target::INGREDIENT:
        case Target::COLLECT: Mark(1, level.ingrCountTarget[0] <= 0 && level.ingrCountTarget[1] < 1); break;
        case Target::SCORE: Mark(1, oneStar); break;
    }
}

// Exactly one of the pair shows; a missing object is skipped.
void PreFailed::Mark(int n, bool done) {
    const std::string targets = "Banner/Targets/";
    if (GameObject* check = gameObject().FindChild(targets + "TargetCheck" + std::to_string(n))) check->SetActive(done);
    if (GameObject* uncheck = gameObject().FindChild(targets + "TargetUnCheck" + std::to_string(n)))
        uncheck->SetActive(!done);
}

}  // namespace tessera
