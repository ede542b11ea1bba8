/*
 * Finds windows by name and opens them by activating their object. OpenWindow and IsWindowOpen
 * share the lookup in FindWindow, while FindWindowAnywhere scans the whole scene.
 */
#include "kit/windows.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"

namespace tessera {

GameObject* FindWindow(std::string_view overlay, std::string_view name) {
    GameObject* root = GameObject::Find(overlay);
    return root ? root->FindChild(name) : nullptr;
}

bool OpenWindow(std::string_view overlay, std::string_view name) {
    GameObject* window = FindWindow(overlay, name);
    if (window) window->SetActive(true);
    return window != nullptr;
}

bool IsWindowOpen(std::string_view overlay, std::string_view name) {
    GameObject* window = FindWindow(overlay, name);
    // A window that is itself active still counts as closed while a parent is inactive.
    return window && window->activeInHierarchy();
}

GameObject* FindWindowAnywhere(std::string_view name) {
    GameObject* found = nullptr;
    for (GameObject* o : Engine::Get().scene().objects()) {
        if (!o || o->destroyed() || o->name != name) continue;
        if (o->activeInHierarchy()) return o;  // an open one wins over a closed namesake
        // The first closed match is only a fallback, as an open one may follow.
        if (!found) found = o;
    }
    return found;
}

bool BackKeyUp() { return Input::GetKeyUp(Key::Escape) && !Engine::Get().time().held; }

}  // namespace tessera
