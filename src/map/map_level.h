#pragma once
// One level marker on the map: its number, its lock, its stars in one of two looks, and the point
// of the path where the figure stands at this level. It grows under the pointer and shrinks while
// pressed, and a click on it chooses the level.
#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

/// How a marker shows its stars.
enum class StarsType : int32_t {
    Separated = 0,  ///< three single stars, one shown per star earned
    Solid = 1,      ///< one picture for each count, 0 to 3
};

class MapLevel final : public Behaviour {
public:
    Vec3 _originalScale = Vec3::one();  ///< local scale when the marker was made
    bool _isScaled = false;
    float OverScale = 1.05f;   ///< while the pointer is over the marker
    float ClickScale = 0.95f;  ///< while the marker is pressed
    int32_t Number = 0;        ///< the level, unique among markers
    bool IsLocked = false;
    Ref<GameObject> Lock;       ///< shown exactly while locked
    Ref<GameObject> PathPivot;  ///< the path's waypoint where the figure stands at this level
    /// When not empty, the scene loaded as the figure reaches this level.
    std::string SceneName;
    int32_t StarsCount = 0;
    Ref<GameObject> StarsHoster, Star1, Star2, Star3;
    Ref<GameObject> SolidStarsHoster, SolidStars0, SolidStars1, SolidStars2, SolidStars3;

    void UpdateState(int32_t starsCount, bool isLocked);
    void UpdateStars(int32_t starsCount);
    /// Shows the star display of `type` and hides the other.
    void UpdateStarsType(StarsType type);
    void Scale(float factor);
    void ResetScale();

    void Awake() override;
    void OnPointerEnter() override;
    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnDisable() override;
    void OnPointerClick() override;
};

}  // namespace tessera
