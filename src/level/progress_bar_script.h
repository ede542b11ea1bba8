#pragma once
// The score bar of the level screen: its fill shows the score against the three-star score, and
// its marks stand where one and two stars are earned.
#include <array>
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Image;

/// The bar's fill for a score: the share of the three-star score reached, 0 or more (the bar
/// clamps it). A level whose three-star score is 0 or below shows a full bar instead of dividing
/// by nothing.
float ScoreBarFraction(int32_t score, int32_t star1, int32_t star3);
/// Where along the bar (0 to 100) a threshold's mark stands; 100 when star3 is 0 or below.
int32_t StarMarkPercent(int32_t threshold, int32_t star3);

class ProgressBarScript : public Behaviour {
public:
    static inline ProgressBarScript* Instance = nullptr;

    Image* slider = nullptr;
    float maxWidth = 1;
    /// Scene data: the three marks; child 0 of each is its lit picture.
    std::array<Ref<GameObject>, 3> stars;

    void OnEnable() override;
    void OnDestroy() override;
    void UpdateDisplay(float x);
};

}  // namespace tessera
