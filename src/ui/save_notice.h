#pragma once
// Tells the player, in the notice over the game, when their progress stops reaching the disk (a
// full disk, a folder that became read-only) and again when it reaches it once more; once each
// time, and without holding up play.
#include "platform/behaviour.h"

namespace tessera {

class SaveNotice : public Behaviour {
public:
    void Update() override;

private:
    bool told_ = false;  ///< the player was told that saving fails
};

}  // namespace tessera
