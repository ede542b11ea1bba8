#pragma once
#include <cstdint>

namespace tessera {

/// Names one scene object for as long as it lives: a slot index plus the slot's generation, which
/// is bumped when the object is removed, so an old id never names the slot's next tenant.
struct ObjectId {
    /// The object's slot in the scene's table.
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 is never used by a live object: a default id names nothing
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace tessera
