#include "level/flow_rules.h"

#include <cmath>

namespace tessera {

float MapOrthographicSize(int screenWidth, int screenHeight) {
    constexpr float kDefault = 5.3f;
    if (screenWidth <= 0 || screenHeight <= 0) return kDefault;
    // Compared in hundredths so that no float comparison decides; nearbyint rounds halves to even.
    long hundredths = std::lround(std::nearbyint(double(screenHeight) * 100.0 / double(screenWidth)));
    switch (hundredths) {
        case 160: return 6.9f;
        case 178: return 7.0f;
        case 150: return 5.9f;
        case 133: return 5.25f;
        case 167: return 6.6f;
        case 125: return 4.9f;
        default: return kDefault;
    }
}

bool IsRatePromptDue(int passLevelCounter, int showRateEvery, int rated) {
    return passLevelCounter >= 1 && showRateEvery >= 1 && passLevelCounter % showRateEvery == 0 && rated == 0;
}

}  // namespace tessera
