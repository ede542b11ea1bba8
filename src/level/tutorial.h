#pragma once
// The help window's pages: pictures the player leafs through with Next and Back. The page reached
// is kept while the window is closed, so reopening it goes on where the player stopped.
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Image;
struct Sprite;

class Tutorial : public Behaviour {
public:
    /// Scene data: the pages in order, and the image that shows the current one.
    std::vector<const Sprite*> sprites;
    Ref<Image> image;
    /// The arrows: each is shown only while there is a page its way to go to.
    Ref<GameObject> back, next;
    /// The page shown; stays within the pages.
    int32_t i = 0;

    void Next();
    void Back();
    /// Shows page i at the picture's own size, and the arrows that lead somewhere from it.
    void SetImage();
};

}  // namespace tessera
