/*
 * Turns a folder of SVG files into a table of named sprite sizes, and turns renderers that point
 * into that table into draw commands. Loading checks each file's tag nesting and works out its
 * size; a file that fails adds an error line and the rest still load. Renderers look a sprite up
 * by name once and keep the pointer, so the library must outlive them. Drawing then combines
 * sprite size, transform and main camera into screen pixels.
 */
#include "platform/sprite.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/svg_root.h"

namespace tessera {

namespace {

// Checks that elements nest properly; the rasteriser silently draws garbage for broken files, so
// the game refuses them at start-up instead.
bool BalancedTags(std::string_view text, std::string& reason) {
    // Names of the elements still open, innermost last; the views point into `text`.
    std::vector<std::string_view> open;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        if (text.substr(at, 4) == "<!--") {
            size_t end = text.find("-->", at);
            if (end == std::string_view::npos) return reason = "unterminated comment", false;
            // Skips the whole comment, so tags written inside it don't count towards nesting.
            at = end + 3;
            continue;
        }
        size_t end = text.find('>', at);
        if (end == std::string_view::npos) return reason = "unterminated tag", false;
        std::string_view tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        // Declarations such as <?xml ...?> and <!DOCTYPE ...> have no closing tag, so they never
        // go on the stack.
        if (tag.empty() || tag.front() == '?' || tag.front() == '!') continue;
        if (tag.front() == '/') {
            std::string_view name = tag.substr(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            if (open.empty() || open.back() != name)
                return reason = "closing tag </" + std::string(name) + "> does not match", false;
            open.pop_back();
            continue;
        }
        if (tag.back() == '/') continue;
        size_t nameEnd = tag.find_first_of(" \t\r\n");
        // For a tag without attributes `nameEnd` is npos, and substr then takes the whole tag.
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
    // Both attributes must parse and be positive; a width alone falls through to the viewBox.
    if (ParseSvgPixels(SvgAttribute(tag, "width"), w) && ParseSvgPixels(SvgAttribute(tag, "height"), h) && w > 0 &&
        h > 0) {
        size = {w, h};
        return true;
    }
    // A viewBox lists min-x, min-y, width and height, so "0 0 64 32" gives 64 by 32.
    if (const auto box = ParseSvgViewBox(SvgAttribute(tag, "viewBox")); box && (*box)[2] > 0 && (*box)[3] > 0) {
        size = {(*box)[2], (*box)[3]};
        return true;
    }
    return reason = "the <svg> element gives no width and height", false;
}

void SpriteLibrary::LoadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(folder.string() + ": sprite folder not found");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the error lines in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const FileRead file = ReadRegularFile(path, kMaxSvgBytes);
        Vec2 size;
        std::string reason = file.ok() ? "" : "cannot be read: it " + file.problem;
        // The test stops at a failed read, so `reason` keeps the read problem.
        if (!file.ok() || !ReadSvgSize(file.bytes, size, reason)) {
            errors.push_back(path.string() + ": " + (reason.empty() ? "cannot be read" : reason));
            continue;
        }
        Sprite sprite{path.stem().string(), path, size};
        sprites_[sprite.name] = sprite;
    }
}

// An existing name is overwritten in its map node, so pointers to that sprite stay valid and see
// the new size.
const Sprite& SpriteLibrary::Add(std::string name, Vec2 pixelSize) {
    Sprite& s = sprites_[name];
    s = Sprite{name, {}, pixelSize};
    return s;
}

// Missing names are remembered, so a repeated lookup doesn't log again.
const Sprite* SpriteLibrary::Get(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return &it->second;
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
    // Only size.x decides whether the override applies, so an override must set both sides.
    Vec2 worldSize = size.x > 0 ? size : sprite->size();
    float pixelsPerUnit = camera->PixelsPerUnit();
    DrawCommand c;
    c.sprite = sprite;
    c.center = camera->WorldToScreenPoint(t.position()).xy();
    // A 200 by 100 pixel SVG is 2 by 1 units; at scale (-1.5, 1) and 50 pixels per unit it becomes
    // 150 by 50.
    c.size = {worldSize.x * std::abs(scale.x) * pixelsPerUnit, worldSize.y * std::abs(scale.y) * pixelsPerUnit};
    c.rotation = t.rotation();
    c.settle = t.lossySettleScale();
    c.color = color;
    // A negative scale mirrors the sprite, since the size above dropped the sign; together with
    // flipX the two cancel out.
    c.flipX = flipX != (scale.x < 0);
    c.flipY = flipY != (scale.y < 0);
    c.layer = sortingLayer;
    c.order = sortingOrder;
    c.depth = t.position().z;
    out.Add(std::move(c));
}

const std::vector<std::string>& SortingLayers::names() {
    static const std::vector<std::string> layers = {"Default", "Effects", "UI"};
    return layers;
}

// An unknown name gives 0, the same as "Default"; "UI" gives 2.
int SortingLayers::IdOf(std::string_view name) {
    const auto& all = names();
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? 0 : int(it - all.begin());
}

}  // namespace tessera
