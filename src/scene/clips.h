#pragma once
// The game's animation data: every clip and animator controller, in one house style: quick,
// springy moves with squash and stretch and ease-outs, nothing that keeps a player waiting.
//
// Clips move transforms and tints only (sprites are the templates' business), and a curve on a part
// a template lacks is skipped, so each clip's events fire whatever the template looks like. The parts
// the clips move, by name:
//   "Item"                       the child "Sprite" (the piece's picture, with its renderer), at
//                                rest at scale 1; the piece object's own transform is the game's
//                                (falls, swaps, idle breathing); destroy and disAppear are final
//   "Prefabs/Effects/ItemExpl"   children BurstChild(0..5), one per piece colour, each with its
//                                sprite renderer; the effect object's own scale is the game's to set
//   windows                      the child "Image" (the panel) pops; the window object stays put
//   "PreFailed"                  the whole window slides in and out with its banner
//   banners, praise words        the object itself, resting at its anchor (x offset 0)
//   "5sec"                       the object itself, wherever it was detached
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"

namespace tessera {

class GameObject;

namespace clips {

/// The clip under `name` (see ClipNames), built once and shared; null, with a log line, for a name
/// the game does not have.
ClipPtr Clip(std::string_view name);
/// The controller under `name`: "Item" (the piece) or "Prefabs/Effects/ItemExpl" (its destroy
/// effect); null, with a log line, otherwise.
ControllerPtr Controller(std::string_view name);

const std::vector<std::string>& ClipNames();
const std::vector<std::string>& ControllerNames();

/// The child of the destroy effect that bursts for piece colour `colour`.
std::string BurstChild(int colour);

/// Gives a window, banner or praise word the animation its name calls for, on unscaled time so it
/// also opens during a pause, played whenever the object becomes active:
/// - "PreFailed": its countdown banner "bannerFailed", which pauses itself with WaitForGiveUp and
///   calls OnFinished when it has run out (never the window pop: its OnFinished ends the level);
/// - "PrePlay": pops, holds the goals long enough to read, shrinks away, then OnFinished;
/// - a name containing "gratzWord": pops, holds, fades, then OnFinished (the word hides itself);
/// - "NoMoreMatches", "CompleteLabel": slide in, hold, slide out, then OnFinished;
/// - any other window: "appear" pops in with an overshoot and calls OnFinished; "close" shrinks it.
Animation& AnimateWindow(GameObject& window);

/// Plays `clip` ("Star/flyIn", "Star/fill", "Rays/turn",
/// "Toast/in") on `object` itself, on unscaled time,
/// whenever the object becomes active.
Animation& AnimateOnShow(GameObject& object, std::string_view clip);

}  // namespace clips
}  // namespace tessera
