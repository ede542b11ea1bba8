#pragma once
// A line of text on a canvas, drawn in its rect with the game's font, with an optional outline.
#include <string>

#include "platform/widget.h"

namespace tessera {

/// A widget that shows words and numbers with the game's font: labels, counters, titles.
class Text : public Widget {
public:
    /// A label takes no presses: the button or panel under it gets them.
    Text() { raycastTarget = false; }

    /// What is shown; "\n" starts a new line.
    std::string text;
    /// Reference pixels: the height of the font on the reference canvas.
    float fontSize = 32;
    /// Where each line sits across the rect.
    TextAlign alignment = TextAlign::Center;
    /// Which of the game's faces draws it.
    FontFace face = FontFace::Body;
    /// The outline's colour, when outlineWidth draws one.
    Color outlineColor = Color::Black();
    /// Reference pixels; 0 draws no outline.
    float outlineWidth = 0;
    /// Breaks the text into lines at spaces so each fits the width of the rect, as evenly as it can.
    bool wrap = false;

    /// The text as drawn in a rect `width` reference pixels wide: wrapped when `wrap` is on.
    const std::string& ShownText(float width) const;

    void DrawWidget(const WidgetPlacement& at, const DrawCommand& base, DrawList& out) const override;

private:
    // Wrapping measures every word, so it is redone only when the text or the width changes.
    mutable std::string wrappedFrom_, wrapped_;
    mutable float wrappedWidth_ = -1;
    mutable float wrappedSize_ = -1;
    mutable FontFace wrappedFace_ = FontFace::Body;
};

}  // namespace tessera
