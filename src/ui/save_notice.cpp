#include "ui/save_notice.h"

#include "platform/engine.h"
#include "kit/level_notice.h"

namespace tessera {

void SaveNotice::Update() {
    // Saves also run on the thread that hears the app leave, so the store is asked, not told to call.
    const bool failing = Engine::Get().store().saveFailing();
    if (failing == told_) return;
    told_ = failing;
    ShowLevelNotice(failing ? "Your progress cannot be saved" : "Your progress is saved again");
}

}  // namespace tessera
