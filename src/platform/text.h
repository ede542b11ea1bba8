#pragma once
// A line of text on a canvas, drawn in its rect with the game's font, with an optional outline.
#include <string>

#include "platform/widget.h"

namespace tessera {

class Text : public Widget {
public:
    Text() { raycastTarget = false; }

    std::string text;
    /// Reference pixels: the height of the font on the reference canvas.
    float fontSize = 32;
    TextAlign alignment = TextAlign::Center;
    Color outlineColor = Color::Black();
    /// Reference pixels; 0 draws no outline.
    float outlineWidth = 0;

    void DrawWidget(const WidgetPlacement& at, const DrawCommand& base, DrawList& out) const override;
};

}  // namespace tessera
