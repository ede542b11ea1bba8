#include "platform/text.h"

#include "platform/text_metrics.h"

namespace tessera {

const std::string& Text::ShownText(float width) const {
    if (!wrap) return text;
    if (text != wrappedFrom_ || width != wrappedWidth_ || fontSize != wrappedSize_ || face != wrappedFace_) {
        wrappedFrom_ = text;
        wrappedWidth_ = width;
        wrappedSize_ = fontSize;
        wrappedFace_ = face;
        // The outline widens every line on both sides.
        wrapped_ = WrapTextEvenly(text, fontSize, width - 2 * outlineWidth, face);
    }
    return wrapped_;
}

void Text::DrawWidget(const WidgetPlacement& at, const DrawCommand& base, DrawList& out) const {
    Color tint = Tinted(color, base.color);
    if (text.empty() || tint.a <= 0) return;
    DrawCommand c = CommandFor(at.frame, at.rect, base);
    float pixels = at.frame.yAxis.magnitude();
    c.kind = DrawCommand::Kind::Text;
    c.text = ShownText(at.rect.size.x);
    c.fontSize = fontSize * pixels;
    c.align = alignment;
    c.face = face;
    c.color = tint;
    // The outline fades with the text, so a pop-up fading out leaves no ghost outline behind.
    c.outline = Tinted(outlineColor, {base.color.r, base.color.g, base.color.b, tint.a});
    c.outlineWidth = outlineWidth * pixels;
    out.Add(std::move(c));
}

}  // namespace tessera
