#include "level/boost_icon.h"

#include "platform/game_object.h"

namespace tessera {

namespace {
void Show(const GameObject& button, const char* child, bool shown) {
    if (GameObject* c = button.FindChild(child)) c->SetActive(shown);
}
}  // namespace

void BoostIcon::LockBoost() {
    Show(gameObject(), "Lock", true);
    Show(gameObject(), "Indicator", false);
}

void BoostIcon::UnLockBoost() {
    Show(gameObject(), "Lock", false);
    Show(gameObject(), "Indicator", true);
}

bool BoostIcon::IsLocked() const {
    GameObject* lock = gameObject().FindChild("Lock");
    return lock && lock->activeSelf();
}

}  // namespace tessera
