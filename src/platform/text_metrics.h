#pragma once
// How wide a line of text is, so labels can wrap inside their frame and tools can check that text
// fits. The back end that owns the font installs the real measure; until then an estimate from the
// font's average advance serves (headless tests without a font).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/draw_list.h"

namespace tessera {

/// Width of one line of text at `fontSize` in `face`, in the same units as the size.
using TextMeasure = std::function<float(std::string_view line, float fontSize, FontFace face)>;

/// Replaces the measure; an empty one brings the estimate back. Returns the previous measure.
TextMeasure SetTextMeasure(TextMeasure measure);
/// How many times a measure has been set: one installed stays in place while this stays the same.
uint64_t TextMeasuresSet();
/// The width of the widest line of `text` (lines end at '\n').
float TextWidth(std::string_view text, float fontSize, FontFace face = FontFace::Body);
/// `text` with spaces turned into line breaks wherever a line would grow wider than `width`. A
/// single word wider than `width` stays whole on its own line.
std::string WrapText(std::string_view text, float fontSize, float width, FontFace face = FontFace::Body);
/// As WrapText, in as few lines, but with the lines as even as they can be: no word left alone on
/// the last line when the lines above could give it company.
std::string WrapTextEvenly(std::string_view text, float fontSize, float width, FontFace face = FontFace::Body);

}  // namespace tessera
