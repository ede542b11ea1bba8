/*
 * Moves a page index one step, held at both ends without wrapping, then redraws pages, dots and
 * arrows from that index alone.
 */
#include "level/tutorial.h"

#include <algorithm>

#include "platform/game_object.h"

namespace tessera {

namespace {

void ShowOnly(const std::vector<Ref<GameObject>>& objects, int32_t shown) {
    for (size_t k = 0; k < objects.size(); ++k)
        if (GameObject* o = objects[k].get()) o->SetActive(int32_t(k) == shown);
}

}  // namespace

void Tutorial::Next() {
    // The inner max keeps the upper bound at 0 with no pages, since clamp needs its bounds in
    // order.
    i = std::clamp(i + 1, 0, std::max(int32_t(pages.size()) - 1, 0));
    SetImage();
}

void Tutorial::Back() {
    i = std::clamp(i - 1, 0, std::max(int32_t(pages.size()) - 1, 0));
    SetImage();
}

void Tutorial::SetImage() {
    const int32_t last = int32_t(pages.size()) - 1;
    if (GameObject* arrow = back.get()) arrow->SetActive(i > 0);
    if (GameObject* arrow = next.get()) arrow->SetActive(i < last);
    ShowOnly(pages, i);
    ShowOnly(dots, i);
}

}  // namespace tessera
