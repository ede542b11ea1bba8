#pragma once
// Building blocks of the game's windows and HUD: panels, pictures, labels and buttons laid out in
// reference pixels on an overlay, in the house colours and type. The house style lives here, so
// every window follows it: titles, numbers and button captions in the rounded display face, words
// in the plain body face; dark words on a window's cream panel, outlined white ones on pictures.
#include <functional>
#include <string>
#include <string_view>

#include "platform/draw_list.h"
#include "platform/math.h"

namespace tessera {

class GameObject;

namespace ui_kit {

inline const Color kGold = Color::Bytes(255, 221, 87);
inline const Color kPlum = Color::Bytes(120, 30, 92);
inline const Color kInk = Color::Bytes(70, 40, 90);
/// The tag of a picture that only adorns (light, sparkles) and may run past the screen's edges.
inline constexpr std::string_view kDecorationTag = "Decoration";
/// Words on a window's cream panel: dark, with no outline, which reads better there than white.
inline const Color kPanelText = kInk;
/// The face of titles, numbers and button captions; gold words (headings, sums won) take it too.
inline constexpr FontFace kDisplayFace = FontFace::Display;

/// A widget object under `parent`: anchored at `anchor` of the parent's rect, offset by `offset`
/// reference pixels, `size` big.
GameObject& Group(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size);
/// A picture (a sprite, or a plain rectangle of `tint` without one).
GameObject& Picture(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor, Vec2 offset,
                    Vec2 size, Color tint = Color::White());
/// A line of text with an outline; white words on a window's panel are drawn in kPanelText
/// instead, without one.
GameObject& Label(GameObject& parent, std::string name, std::string words, float fontSize, Vec2 anchor, Vec2 offset,
                  Vec2 size, Color color = Color::White(), Color outline = kPlum);
/// `label` in the display face, for numbers and headings that are not gold.
GameObject& Display(GameObject& label);
/// A button with a picture and a caption; `onClick` runs on every click.
GameObject& PushButton(GameObject& parent, std::string name, std::string_view sprite, std::string caption,
                       Vec2 anchor, Vec2 offset, Vec2 size, std::function<void()> onClick);
/// A window's close button "Close", as big as a finger needs, inside its panel's upper right corner.
GameObject& CloseButton(GameObject& panel, std::function<void()> onClick);

}  // namespace ui_kit
}  // namespace tessera
