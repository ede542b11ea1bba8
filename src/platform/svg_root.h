#pragma once
// The root element of an SVG document, read without parsing the drawing: the size it gives, and a
// copy of the document whose root shows only some rows of its picture, so a big picture can be
// rasterised a band at a time and never be held whole beside the texture it becomes.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

/// The art's largest file is a few tens of kilobytes: no SVG file is read beyond this.
constexpr std::size_t kMaxSvgBytes = 4 << 20;

/// The root element's tag, from "<svg" to just before its closing '>', or empty when there is none.
std::string_view SvgRootTag(std::string_view text);
/// The value of attribute `name` in a tag, or empty.
std::string_view SvgAttribute(std::string_view tag, std::string_view name);
/// A length in pixels: a plain number or one in "px". False for other units and for no number.
bool ParseSvgPixels(std::string_view text, float& pixels);
/// The four numbers of a view box (x, y, width, height), apart by spaces or commas.
std::optional<std::array<float, 4>> ParseSvgViewBox(std::string_view text);

/// `text` with its root changed so that it draws rows `top` .. `top + rows` of the picture the
/// whole document makes when rasterised to fit `width` x `height`, laid out as in that picture, on
/// a canvas of `width` x `rows` pixels. None when the root gives no view box, gives its size in
/// other units than pixels, or sets a size of another shape than its view box (the rasteriser
/// would centre the drawing in it).
std::optional<std::string> SvgRowsDocument(std::string_view text, int width, int height, int top, int rows);

}  // namespace tessera
