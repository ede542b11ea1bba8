/*
 * Turns a folder of SVG files into sprites with known sizes, and turns an object showing one into
 * a draw command in screen pixels. Loading checks each document's nesting, takes its size from the
 * root element and stores the sprite in an ordered map, with a hashed index pointing into that
 * map. A renderer asks the engine's library by name once and keeps the pointer, so the sprite must
 * stay in the library while it is shown. Drawing then combines that sprite's size with the
 * object's transform and the main camera's scale.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <cstring>

#include <dirent.h>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/svg_root.h"

namespace tessera {

namespace {

bool IsTagSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Checks that elements nest properly; the rasteriser silently draws garbage for broken files, so
// the game refuses them at start-up instead. Every sprite is read through here when the game
// starts, so the walk goes from one '<' to the next with the library's fast search and looks at
// each tag's first and last characters only.
bool BalancedTags(std::string_view text, std::string& reason) {
    const char* const end = text.data() + text.size();
    // `from` may equal `end`, where the length is zero and nothing is found; it must not pass
    // `end`, or the length would wrap to a huge number.
    const auto next = [end](const char* from, char c) {
        return static_cast<const char*>(std::memchr(from, c, size_t(end - from)));
    };
    std::vector<std::string_view> open;
    for (const char* at = next(text.data(), '<'); at; at = next(at, '<')) {
        // Comments are skipped before looking for '>', because their text may hold '<' and '>'
        // that are not tags.
        if (end - at >= 4 && std::memcmp(at, "<!--", 4) == 0) {
            const size_t close = text.find("-->", size_t(at - text.data()));
            if (close == std::string_view::npos) return reason = "unterminated comment", false;
            at = text.data() + close + 3;
            continue;
        }
        const char* close = next(at, '>');
        if (!close) return reason = "unterminated tag", false;
        const std::string_view tag(at + 1, size_t(close - at - 1));
        at = close + 1;
        if (tag.empty() || tag.front() == '?' || tag.front() == '!') continue;
        if (tag.front() == '/') {
            std::string_view name = tag.substr(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            // Elements must close in reverse order of opening: in "<g><path/></g>" only "g" is
            // pushed, and "/g" pops it, while "<a><b></a>" stops here because "b" is on top.
            if (open.empty() || open.back() != name)
                return reason = "closing tag </" + std::string(name) + "> does not match", false;
            open.pop_back();
            continue;
        }
        if (tag.back() == '/') continue;
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && !IsTagSpace(tag[nameEnd])) ++nameEnd;
        // The name is a view into `text`, so nothing is copied while the walk runs.
        open.push_back(tag.substr(0, nameEnd));
    }
    if (!open.empty()) return reason = "element <" + std::string(open.back()) + "> is never closed", false;
    return true;
}

}  // namespace

bool ReadSvgSize(std::string_view text, Vec2& size, std::string& reason) {
    const size_t start = text.find("<svg");
    if (start == std::string_view::npos) return reason = "no <svg> element", false;
    if (text.find('>', start) == std::string_view::npos) return reason = "unterminated <svg> tag", false;
    if (!BalancedTags(text, reason)) return false;
    const std::string_view tag = SvgRootTag(text);
    float w = 0, h = 0;
    // Both numbers must parse and be above zero; a width alone, or a zero height, falls through to
    // the viewBox. `size` is written only on success.
    if (ParseSvgPixels(SvgAttribute(tag, "width"), w) && ParseSvgPixels(SvgAttribute(tag, "height"), h) && w > 0 &&
        h > 0) {
        size = {w, h};
        return true;
    }
    // The last two viewBox numbers are the width and height: "0 0 200 100" gives 200 by 100.
    if (const auto box = ParseSvgViewBox(SvgAttribute(tag, "viewBox")); box && (*box)[2] > 0 && (*box)[3] > 0) {
        size = {(*box)[2], (*box)[3]};
        return true;
    }
    return reason = "the <svg> element gives no width and height", false;
}

void SpriteLibrary::LoadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    // The folder is listed by name: a path object for every entry, split into its parts, cost more
    // than reading the sizes did.
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        errors.push_back(folder.string() + ": sprite folder not found");
        return;
    }
    constexpr std::string_view kExtension = ".svg";
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        // The strict comparison leaves out a file called just ".svg", whose sprite name would be
        // empty.
        if (name.size() > kExtension.size() && name.ends_with(kExtension)) names.emplace_back(name);
    }
    ::closedir(listing);
    // The system lists entries in no fixed order; sorting keeps the order of loading and of the
    // error lines the same on every run.
    std::sort(names.begin(), names.end());
    FileRead file;
    for (const std::string& name : names) {
        std::filesystem::path path = folder / name;
        ReadRegularFile(path, kMaxSvgBytes, file);
        Vec2 size;
        std::string reason = file.ok() ? "" : "cannot be read: it " + file.problem;
        if (!file.ok() || !ReadSvgSize(file.bytes, size, reason)) {
            errors.push_back(path.string() + ": " + (reason.empty() ? "cannot be read" : reason));
            continue;
        }
        std::string stem = name.substr(0, name.size() - kExtension.size());
        // A name already present keeps its map node, so pointers handed out earlier stay valid and
        // see the new sprite. The key is copied here, before the next line moves `stem` away.
        const auto entry = sprites_.try_emplace(stem).first;
        entry->second = Sprite{std::move(stem), std::move(path), size};
        Index(*entry);
    }
}

SpriteLibrary::SpriteLibrary(const SpriteLibrary& other)
    : sprites_(other.sprites_), reportedMissing_(other.reportedMissing_) {
    // The other library's index points into its own map, so it is rebuilt here rather than copied.
    for (const auto& entry : sprites_) Index(entry);
}

SpriteLibrary& SpriteLibrary::operator=(const SpriteLibrary& other) {
    if (this == &other) return *this;
    sprites_ = other.sprites_;
    reportedMissing_ = other.reportedMissing_;
    // The old keys are views into names just replaced, so they must go before anything is looked
    // up or inserted.
    byName_.clear();
    for (const auto& entry : sprites_) Index(entry);
    return *this;
}

const Sprite& SpriteLibrary::Add(std::string name, Vec2 pixelSize) {
    const auto entry = sprites_.try_emplace(name).first;
    entry->second = Sprite{std::move(name), {}, pixelSize};
    Index(*entry);
    return entry->second;
}

const Sprite* SpriteLibrary::Get(std::string_view name) const {
    if (const auto found = byName_.find(name); found != byName_.end()) return found->second;
    // Only misses reach this linear search, so its cost grows with the number of different unknown
    // names, not with the sprites.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        reportedMissing_.emplace_back(name);
        Log("No sprite named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

void SpriteRenderer::SetSprite(std::string_view name) { sprite = Engine::Get().sprites().Get(name); }

SpriteRenderer& AddSprite(GameObject& object, std::string_view name, int order) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(name);
    renderer.sortingOrder = order;
    return renderer;
}

void SpriteRenderer::EngineDraw(DrawList& out) const {
    if (!sprite || color.a <= 0) return;
    const Camera* camera = Engine::Get().mainCamera();
    if (!camera) return;
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    // `size.x` alone decides: when it is above zero both of its numbers replace the sprite's own
    // size.
    Vec2 worldSize = size.x > 0 ? size : sprite->size();
    float pixelsPerUnit = camera->PixelsPerUnit();
    DrawCommand c;
    c.sprite = sprite;
    c.center = camera->WorldToScreenPoint(t.position()).xy();
    // A 200 pixel wide sprite is 2 units; at scale -1.5 and 50 pixels per unit it is drawn 150
    // pixels wide. The sign is dropped here and becomes a flip below.
    c.size = {worldSize.x * std::abs(scale.x) * pixelsPerUnit, worldSize.y * std::abs(scale.y) * pixelsPerUnit};
    c.rotation = t.rotation();
    c.settle = t.lossySettleScale();
    c.color = color;
    // A negative scale toggles the flip, so a flipped sprite at scale -1 is drawn unmirrored.
    c.flipX = flipX != (scale.x < 0);
    c.flipY = flipY != (scale.y < 0);
    c.layer = sortingLayer;
    c.order = sortingOrder;
    c.depth = t.position().z;
    out.Add(std::move(c));
}

const std::vector<std::string>& SortingLayers::names() {
    // A layer's place in this list is its id, so inserting a name renumbers those after it.
    static const std::vector<std::string> layers = {"Default", "Effects", "UI"};
    return layers;
}

int SortingLayers::IdOf(std::string_view name) {
    const auto& all = names();
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? 0 : int(it - all.begin());
}

}  // namespace tessera
