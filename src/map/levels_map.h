#pragma once
// The level map's controller. It keeps every marker in step with the stored stars (a level opens
// once the one before it has a star), places the figure at the last open level, moves it to a
// chosen level by walking or at once, and announces choices and arrivals through static events.
#include <cstdint>
#include <memory>
#include <vector>

#include "map/map_level.h"
#include "map/map_progress_manager.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace tessera {

class WaypointsMover;

struct LevelReachedEventArgs {
    int32_t Number = 0;  ///< the level concerned, from 1
};

/// How the figure goes to a chosen level.
enum class TranslationType : int32_t {
    Teleportation = 0,  ///< placed there at once
    Walk = 1,           ///< walks along the path
};

class LevelsMap : public Behaviour {
public:
    /// The map while it exists.
    static inline LevelsMap* _instance = nullptr;
    /// Where stars are kept; the key-value store unless replaced.
    static inline std::shared_ptr<IMapProgressManager> _mapProgressManager =
        std::make_shared<PlayerPrefsMapProgressManager>();
    /// An open level's marker was chosen.
    static inline Event<Behaviour*, LevelReachedEventArgs> LevelSelected;
    /// A locked level's marker was chosen: the player wants to hear why it does not open.
    static inline Event<Behaviour*, LevelReachedEventArgs> LockedLevelSelected;
    /// The figure arrived at a level.
    static inline Event<Behaviour*, LevelReachedEventArgs> LevelReached;

    /// The markers exist; only then does the map refresh itself when it is shown.
    bool IsGenerated = false;
    Ref<::tessera::WaypointsMover> WaypointsMover;  ///< the figure and its walker
    Ref<MapLevel> CharacterLevel;                   ///< the marker the figure stands at
    ::tessera::TranslationType TranslationType = ::tessera::TranslationType::Walk;
    bool StarsEnabled = true;
    ::tessera::StarsType StarsType = ::tessera::StarsType::Separated;
    bool IsClickEnabled = true;
    /// Choosing a marker only announces it; the figure stays where it is.
    bool IsConfirmationEnabled = false;

    static bool IsLevelLocked(int32_t number);
    /// What opens a locked level, in the player's words: the levels before it still to win.
    static std::string LockedReason(int32_t number);
    /// A marker was clicked: announces an open level (or a locked one), then moves the figure
    /// unless confirmation is on.
    static void OnLevelSelected(int32_t number);
    static void GoToLevel(int32_t number);
    /// Records the level as won with at least `starsCount` (1 … 3) stars; stars never go down.
    static void CompleteLevel(int32_t number, int32_t starsCount = 1);
    /// Forgets the stars of every level that has a marker, then refreshes the map.
    static void ClearAllProgress();
    /// Replaces the progress store; none puts the key-value store back.
    static void OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager);
    static bool IsStarsEnabled();
    static bool GetIsClickEnabled();
    static bool GetIsConfirmationEnabled();

    /// Markers from the store, the figure at the last open level, the camera on the figure.
    void Reset();
    /// Every active marker, by level number.
    std::vector<MapLevel*> GetMapLevels() const;
    /// The marker of that level, or none.
    MapLevel* GetLevel(int32_t number) const;
    void SetStarsEnabled(bool enabled);
    void SetStarsType(::tessera::StarsType type);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateMapLevels();
    void PlaceCharacterToLastUnlockedLevel();
    void SetCameraToCharacter();
    void Teleport(MapLevel& marker);
    void Walk(MapLevel& marker);
    void PlaceCharacter(const MapLevel& marker);
    void ApplyStarsLook(MapLevel& marker) const;
    static void RaiseLevelReached(int32_t number);
};

}  // namespace tessera
