#pragma once
// A notification other code may hang an advert on. Nothing in the game raises it or listens to it:
// it is there for a store build that wants adverts at moments of its own choosing.
#include "platform/event.h"

namespace tessera {

struct CallEvent {
    static inline Event<> ShowAds;
    /// Raises ShowAds when anything listens.
    static void CallAds() {
        if (ShowAds.count() > 0) ShowAds.Raise();
    }
};

}  // namespace tessera
