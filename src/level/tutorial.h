#pragma once
// The help window's pages: pages the player leafs through with Next and Back, a dot for each
// showing where they are. The page reached is kept while the window is closed, so reopening it
// goes on where the player stopped.
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

class Tutorial : public Behaviour {
public:
    /// Scene data: the pages in order, each a group of pictures and words, and for each the lit
    /// dot that marks it as the one shown.
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<GameObject>> dots;
    /// The arrows: each is shown only while there is a page its way to go to.
    Ref<GameObject> back, next;
    /// The page shown; stays within the pages.
    int32_t i = 0;

    void Next();
    void Back();
    /// Shows page i alone, lights its dot, and shows the arrows that lead somewhere from it.
    void SetImage();
};

}  // namespace tessera
