/*
 * Orders a frame's commands by the first key on which two of them differ.
 */
#include "platform/draw_list.h"

#include <algorithm>

namespace tessera {

void DrawList::Sort() {
    std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Reached only on equal layer and order; overlay commands skip depth, so there the
        // submission order decides.
        if (a.space == 0 && a.depth != b.depth) return a.depth > b.depth;  // larger z is farther away
        return a.sequence < b.sequence;
    });
}

}  // namespace tessera
