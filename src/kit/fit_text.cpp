#include "kit/fit_text.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"

namespace tessera {

void ShowFitted(Text& label, std::string words, float largest) {
    if (label.text == words && label.fontSize <= largest) return;
    // The rect as laid out, so a label stretched across its parent measures its real width.
    const auto placed = PlacementOf(label.gameObject());
    const float width = placed ? placed->rect.size.x : RectTransform::Of(label.gameObject()).size.x;
    const float room = width - 2 * label.outlineWidth;
    const float needed = TextWidth(words, largest, label.face);
    label.fontSize = needed > room && needed > 0 ? largest * std::max(room, 0.0f) / needed : largest;
    label.text = std::move(words);
}

}  // namespace tessera
