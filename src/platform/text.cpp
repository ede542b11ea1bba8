#include "platform/text.h"

namespace tessera {

void Text::DrawWidget(const WidgetPlacement& at, const DrawCommand& base, DrawList& out) const {
    Color tint = Tinted(color, base.color);
    if (text.empty() || tint.a <= 0) return;
    DrawCommand c = CommandFor(at.frame, at.rect, base);
    float pixels = at.frame.yAxis.magnitude();
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.fontSize = fontSize * pixels;
    c.align = alignment;
    c.color = tint;
    // The outline fades with the text, so a pop-up fading out leaves no ghost outline behind.
    c.outline = Tinted(outlineColor, {base.color.r, base.color.g, base.color.b, tint.a});
    c.outlineWidth = outlineWidth * pixels;
    out.Add(std::move(c));
}

}  // namespace tessera
