#pragma once
// Numbers that grow (a score, a hoard of gems, a stock of boosts) stay inside the badge or plate
// they are shown on: past what the frame holds at the label's own size, the font shrinks.
#include <string>

namespace tessera {

class Text;

/// Shows `words` on `label`, at `largest` font size or as much smaller as they need to fit the
/// width of the label's rect on one line, outline included.
void ShowFitted(Text& label, std::string words, float largest);

}  // namespace tessera
