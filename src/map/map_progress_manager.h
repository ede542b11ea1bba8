#pragma once
// Where the map keeps each level's stars. The map talks to an interface so a developer tool or a
// test can swap the store for its own; the game uses the key-value store.
#include <cstdint>

namespace tessera {

class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;
    /// Stars stored for the level, 0 when none.
    virtual int32_t LoadLevelStarsCount(int32_t level) = 0;
    virtual void SaveLevelStarsCount(int32_t level, int32_t starsCount) = 0;
    /// Forgets the level's stars.
    virtual void ClearLevelProgress(int32_t level) = 0;
};

/// Stars under "Level.{0:000}.StarsCount" in the running engine's store, flushed at once so a won
/// level is never lost.
class PlayerPrefsMapProgressManager : public IMapProgressManager {
public:
    int32_t LoadLevelStarsCount(int32_t level) override;
    void SaveLevelStarsCount(int32_t level, int32_t starsCount) override;
    void ClearLevelProgress(int32_t level) override;
};

}  // namespace tessera
