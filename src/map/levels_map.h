#pragma once
// The level map. For now a plain board of level markers stands in for the scrolling map: every
// level is a marker showing its number, its stars and whether it is open; pressing an open marker
// announces the choice through LevelSelected, which the profile answers by opening the level.
#include <cstdint>

#include "platform/event.h"
#include "platform/behaviour.h"

namespace tessera {

struct LevelReachedEventArgs {
    int32_t Number = 0;  ///< the level concerned, from 1
};

class LevelsMap : public Behaviour {
public:
    /// The map while it exists.
    static inline LevelsMap* _instance = nullptr;
    /// A marker of an open level was chosen.
    static inline Event<Behaviour*, LevelReachedEventArgs> LevelSelected;

    void Awake() override;
    void OnDestroy() override;
    /// The map is shown again after every level: markers show what the level just earned.
    void OnEnable() override;

    /// Stars stored for a level (0 when none).
    static int32_t LoadLevelStarsCount(int32_t level);
    /// A level is open when it is the first or the level before it has a star.
    static bool IsLevelOpen(int32_t level);

    /// Refreshes every marker's stars and lock from the store.
    void Refresh();
    /// Raises LevelSelected for `number`.
    void SelectLevel(Behaviour* sender, int32_t number);
};

}  // namespace tessera
