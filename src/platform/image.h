#pragma once
// A picture on a canvas: a sprite (or, without one, a plain rectangle of its colour) that may be shown
// only in part, as bars and timers fill up.
#include <string_view>

#include "platform/widget.h"

namespace tessera {

struct Sprite;

/// A widget that shows a picture, whole or filled in part: buttons, panels, bars, timers.
class Image : public Widget {
public:
    /// Which way a part shown grows as fillAmount rises.
    enum class FillMethod {
        Horizontal,  ///< from the left edge
        Vertical,    ///< from the bottom edge
        /// Clockwise from twelve o'clock. The overlay draws only upright rectangles of a sprite, so
        /// this goes quarter by quarter (top right, bottom right, bottom left, top left), and the
        /// quarter being filled grows as a strip from the centre line the sweep starts at, in the
        /// sweep's direction. The shown area is always `fillAmount` of the whole.
        Radial360,
    };

    /// The picture, owned by the sprite library; null draws a plain rectangle of `color`.
    const Sprite* sprite = nullptr;
    /// How much is shown, 0..1 (values outside are clamped).
    float fillAmount = 1;
    /// Which way the shown part grows.
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Fits the sprite into the rect at its own aspect ratio, centred, instead of stretching it.
    bool preserveAspect = false;

    /// Shows the sprite of that name; an unknown name shows none (logged once).
    void SetSprite(std::string_view name);
    /// Makes the rect the sprite's own size (UI sprites are drawn in reference pixels).
    void SetNativeSize();

    void DrawWidget(const WidgetPlacement& at, const DrawCommand& base, DrawList& out) const override;
};

}  // namespace tessera
