#pragma once
// A short line of text over the map that tells the player why something did not happen ("This
// level could not be opened"), then goes away by itself.
#include <string>

#include "platform/behaviour.h"

namespace tessera {

class LevelNotice : public Behaviour {
public:
    /// Seconds of unscaled time the notice stays.
    float showFor = 2.5f;

    void OnEnable() override { shownAt_ = -1; }
    void Update() override;

private:
    double shownAt_ = -1;
};

/// Shows `text` in the notice under "CanvasGlobal" (the child "LevelNotice"), when there is one.
void ShowLevelNotice(const std::string& text);

}  // namespace tessera
