#include "tools/sprite_gallery.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/sprite.h"

namespace tessera {

namespace {

constexpr float kMargin = 24;
constexpr float kHeading = 44;
constexpr float kLabel = 28;
constexpr float kChecker = 12;
constexpr float kLargestZoom = 2;  // small marks are shown larger, but not blown up past recognition
constexpr int kColumns = 6;

const Color kPage = Color::Bytes(38, 42, 54);
const Color kLight = Color::Bytes(206, 206, 206);
const Color kDark = Color::Bytes(160, 160, 160);
const Color kInk = Color::Bytes(240, 240, 245);

using Group = std::vector<const Sprite*>;

// "item_3_striped_h" is an item; a word with a single sprite joins the others at the end.
std::vector<std::pair<std::string, Group>> GroupsOf(const SpriteLibrary& sprites) {
    std::map<std::string, Group> byWord;
    for (const auto& [name, sprite] : sprites.all()) byWord[name.substr(0, name.find('_'))].push_back(&sprite);
    std::vector<std::pair<std::string, Group>> groups;
    Group others;
    for (auto& [word, group] : byWord) {
        if (group.size() == 1)
            others.push_back(group.front());
        else
            groups.emplace_back(word, std::move(group));
    }
    if (!others.empty()) groups.emplace_back("others", std::move(others));
    return groups;
}

DrawCommand Box(Vec2 center, Vec2 size, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.center = center;
    c.size = size;
    c.color = color;
    c.space = 1;
    return c;
}

DrawCommand Label(std::string text, Vec2 center, Vec2 size, float fontSize, TextAlign align) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = std::move(text);
    c.center = center;
    c.size = size;
    c.fontSize = fontSize;
    c.align = align;
    c.color = kInk;
    c.outline = Color::Black();
    c.outlineWidth = 1;
    c.space = 1;
    return c;
}

// Draws one sprite in the cell whose top-left corner is `topLeft` (y up, so the top is the larger y).
void AddCell(DrawList& page, const Sprite& sprite, Vec2 topLeft, float cell) {
    float area = cell - 8;
    Vec2 middle{topLeft.x + cell / 2, topLeft.y - 4 - area / 2};
    int squares = int(area / kChecker);
    float step = area / float(squares);
    for (int row = 0; row < squares; ++row)
        for (int col = 0; col < squares; ++col) {
            Vec2 at{middle.x - area / 2 + (float(col) + 0.5f) * step, middle.y - area / 2 + (float(row) + 0.5f) * step};
            page.Add(Box(at, {step, step}, (row + col) % 2 ? kDark : kLight));
        }
    float longest = std::max(sprite.pixelSize.x, sprite.pixelSize.y);
    float zoom = longest > 0 ? std::min(kLargestZoom, area / longest) : 1;
    DrawCommand image;
    image.sprite = &sprite;
    image.center = middle;
    image.size = sprite.pixelSize * zoom;
    image.space = 1;
    page.Add(image);
    // Long names get a smaller size so they stay under their own cell.
    float fontSize = std::clamp((cell - 8) / (0.7f * float(sprite.name.size())), 8.0f, 17.0f);
    page.Add(Label(sprite.name, {middle.x, topLeft.y - cell - kLabel / 2}, {cell, kLabel}, fontSize, TextAlign::Center));
}

}  // namespace

std::vector<DrawList> BuildGalleryPages(const SpriteLibrary& sprites, int width, int height) {
    const float pageWidth = float(width), pageHeight = float(height);
    const float cell = std::max(16.0f, (pageWidth - 2 * kMargin) / kColumns);
    const float rowHeight = cell + kLabel;
    std::vector<DrawList> pages(1);
    pages.back().background = kPage;
    float y = pageHeight - kMargin;  // the top of what comes next, y up
    auto room = [&](float needed) {
        // A page that is still empty takes the row even when it is too short for it.
        if (y - needed >= kMargin || y == pageHeight - kMargin) return;
        pages.emplace_back().background = kPage;
        y = pageHeight - kMargin;
    };
    for (const auto& [word, group] : GroupsOf(sprites)) {
        room(kHeading + rowHeight);
        pages.back().Add(Label(word + " (" + std::to_string(group.size()) + ")", {pageWidth / 2, y - kHeading / 2},
                               {pageWidth - 2 * kMargin, kHeading}, 26, TextAlign::Left));
        y -= kHeading;
        for (size_t i = 0; i < group.size(); ++i) {
            size_t column = i % kColumns;
            if (column == 0 && i > 0) {
                y -= rowHeight;
                room(rowHeight);
            }
            AddCell(pages.back(), *group[i], {kMargin + float(column) * cell, y}, cell);
        }
        y -= rowHeight + 8;
    }
    return pages;
}

}  // namespace tessera
