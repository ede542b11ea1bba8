#pragma once
// The number on a map marker, read from the marker's own name ("Level12" shows 12), so a marker
// copied and renamed in the map data shows its new number without anything else to edit.
#include <optional>
#include <string_view>

#include "platform/behaviour.h"

namespace tessera {

class MapLevelNumber : public Behaviour {
public:
    /// The number a marker named `markerName` stands for: the name without every "Level", read as
    /// a whole integer; none when the rest is not one.
    static std::optional<int> NumberOf(std::string_view markerName);

    /// Sits on the label, whose grandparent is the marker; shows nothing for a name without a number.
    void Awake() override;
};

}  // namespace tessera
