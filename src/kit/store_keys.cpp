/*
 * Builds the per-level keys; the level is zero-padded for stars but not for scores.
 */
#include "kit/store_keys.h"

#include <cstdio>

namespace tessera::StoreKeys {

std::string LevelStars(int32_t level) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "Level.%03d.StarsCount", int(level));
    return buffer;
}

std::string BestScore(int32_t level) { return "Score" + std::to_string(level); }

}  // namespace tessera::StoreKeys
