#pragma once
// A labelled contact sheet of every sprite, for reviewing the art as the game draws it: sprites are
// grouped by the first word of their names, each on a checkerboard so transparency shows, with its
// name under it. Pages follow one another when one is full.
#include <vector>

#include "platform/draw_list.h"

namespace tessera {

class SpriteLibrary;

/// The pages of the sheet for pictures of `width` x `height` pixels; at least one page.
std::vector<DrawList> BuildGalleryPages(const SpriteLibrary& sprites, int width, int height);

}  // namespace tessera
