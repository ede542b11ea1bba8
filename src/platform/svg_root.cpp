/*
 * Finds the root tag of an SVG text by plain string search, reads its size and view box, and
 * writes a copy whose root shows only a band of rows. SvgRowsDocument drives the other functions:
 * it takes the tag from SvgRootTag, reads the attributes through FindAttribute, works out the
 * scale, then replaces the size attributes and copies the text around the tag unchanged. The tag
 * and attribute values are views into the caller's text, which must outlive them.
 */
#include "platform/svg_root.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tessera {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Where an attribute sits in a tag: from its name to its closing quote, and its value.
struct AttributeAt {
    // npos marks an attribute that was not found, which an empty `value` alone cannot tell from
    // one written as "".
    size_t begin = std::string_view::npos, end = 0;
    std::string_view value;
};

AttributeAt FindAttribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Without the space before it, "width" would also match the end of "stroke-width".
        const bool boundary = at > 0 && IsSpace(tag[at - 1]);
        size_t eq = at + name.size();
        while (eq < tag.size() && IsSpace(tag[eq])) ++eq;
        if (boundary && eq < tag.size() && tag[eq] == '=') {
            size_t quote = eq + 1;
            while (quote < tag.size() && IsSpace(tag[quote])) ++quote;
            if (quote < tag.size() && (tag[quote] == '"' || tag[quote] == '\'')) {
                const size_t close = tag.find(tag[quote], quote + 1);
                if (close != std::string_view::npos) return {at, close + 1, tag.substr(quote + 1, close - quote - 1)};
            }
        }
        // Resumes after the rejected name and any spaces behind it, so the search moves on each
        // time.
        at = eq;
    }
    return {};
}

}  // namespace

std::optional<std::array<float, 4>> ParseSvgViewBox(std::string_view text) {
    std::array<float, 4> box{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // from_chars skips no leading space, so separators are dropped before each number. Text after
    // the fourth number is ignored, and a zero or negative size is left for the caller to refuse.
    for (float& number : box) {
        while (at < end && (IsSpace(*at) || *at == ',')) ++at;
        auto [next, ec] = std::from_chars(at, end, number);
        if (ec != std::errc() || next == at) return std::nullopt;
        at = next;
    }
    return box;
}

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

// The returned view excludes the '>' but keeps the '/' of a self-closing tag, which
// SvgRowsDocument has to move behind the attributes it adds.
std::string_view SvgRootTag(std::string_view text) {
    for (size_t start = text.find("<svg"); start != std::string_view::npos; start = text.find("<svg", start + 1)) {
        const size_t after = start + 4;
        if (after < text.size() && !IsSpace(text[after]) && text[after] != '>') continue;  // "<svgfoo"
        const size_t end = text.find('>', start);
        if (end == std::string_view::npos) return {};
        return text.substr(start, end - start);
    }
    return {};
}

std::string_view SvgAttribute(std::string_view tag, std::string_view name) { return FindAttribute(tag, name).value; }

// "24" and "24px" pass, while "24%", "24 px" and "24 " fail. `pixels` is already written when only
// the unit is wrong, so callers must not use it after false.
bool ParseSvgPixels(std::string_view text, float& pixels) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, pixels);
    if (ec != std::errc() || at == text.data()) return false;
    const std::string_view unit(at, size_t(end - at));
    return unit.empty() || unit == "px";
}

std::optional<std::string> SvgRowsDocument(std::string_view text, int width, int height, int top, int rows) {
    if (width <= 0 || height <= 0 || rows <= 0 || top < 0 || top + rows > height) return std::nullopt;
    const std::string_view tag = SvgRootTag(text);
    if (tag.empty()) return std::nullopt;
    const std::optional<std::array<float, 4>> box = ParseSvgViewBox(SvgAttribute(tag, "viewBox"));
    if (!box || (*box)[2] <= 0 || (*box)[3] <= 0) return std::nullopt;
    const auto [boxX, boxY, boxWidth, boxHeight] = *box;
    // The picture's own size: its width and height, or the view box's without them.
    float pictureWidth = boxWidth, pictureHeight = boxHeight;
    const std::string_view widthText = SvgAttribute(tag, "width"), heightText = SvgAttribute(tag, "height");
    if (!widthText.empty() && !ParseSvgPixels(widthText, pictureWidth)) return std::nullopt;
    if (!heightText.empty() && !ParseSvgPixels(heightText, pictureHeight)) return std::nullopt;
    if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
    const double boxAspect = double(boxWidth) / boxHeight, pictureAspect = double(pictureWidth) / pictureHeight;
    // The tolerance is a hundredth of a percent, which leaves room for rounded sizes: a 100 x 50
    // box has aspect 2, so the picture's aspect may differ by 0.0002.
    if (std::abs(boxAspect - pictureAspect) > 1e-4 * boxAspect) return std::nullopt;

    // The whole picture fits its size keeping its aspect, as the rasteriser fits it: this many
    // pixels to a unit of the view box. The band's view box is the part of it those rows show.
    const float fit = std::min(float(width) / pictureWidth, float(height) / pictureHeight);
    // Take a 100 x 50 view box, a 200 x 100 picture and a 400 x 200 canvas: fit is 2 and this is 4
    // pixels a unit. Rows 100 to 140 then get a view box with y 25, width 100 and height 10.
    const double pixelsPerUnit = double(fit) * pictureWidth / boxWidth;
    std::string root(tag.substr(0, 4));
    std::string_view rest = tag.substr(4);
    const bool closed = !rest.empty() && rest.back() == '/';
    if (closed) rest.remove_suffix(1);
    std::string kept(rest);
    // The old values must go, because XML does not allow an attribute twice in one tag. Each
    // search runs on the already shortened text, so positions from an earlier round are never
    // reused.
    for (std::string_view name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
        const AttributeAt found = FindAttribute(kept, name);
        if (found.begin != std::string_view::npos) kept.erase(found.begin, found.end - found.begin);
    }
    root += kept;
    // The band's width comes from the canvas, not from the view box, so a canvas wider than the
    // fitted picture shows empty space at the right in every band alike. "none" keeps small
    // rounding differences between the two shapes from shifting the drawing.
    root += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(rows) + "\" viewBox=\"" +
            Number(boxX) + " " + Number(boxY + top / pixelsPerUnit) + " " + Number(width / pixelsPerUnit) + " " +
            Number(rows / pixelsPerUnit) + "\" preserveAspectRatio=\"none\"";
    if (closed) root += "/";

    // The subtraction works because the tag is a view into `text` itself; a copied tag would give
    // a meaningless offset.
    const size_t tagAt = size_t(tag.data() - text.data());
    std::string document(text.substr(0, tagAt));
    document += root;
    document += text.substr(tagAt + tag.size());
    return document;
}

}  // namespace tessera
