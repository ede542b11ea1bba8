#include "platform/sdl/frame_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/sprite.h"

namespace tessera {

namespace {


bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

/// How far a command's box reaches from its centre along x and y once turned: to its turned corners.
Vec2 HalfReach(const DrawCommand& c) {
    const float radians = c.rotation * kDegToRad;
    const float cs = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
    return {(cs * c.size.x + sn * c.size.y) / 2, (sn * c.size.x + cs * c.size.y) / 2};
}

/// Adds `rect` to the parts of the screen a frame draws again, joined with any part it overlaps or
/// comes near, and with the two parts whose joining adds least once there are more than a few: a
/// few small parts far apart (a figure walking, a glow) cost what they cover, not the stretch
/// between them, and a frame where much moved draws one part.
void AddRegion(std::vector<SDL_Rect>& regions, SDL_Rect rect) {
    constexpr int kNear = 16;
    constexpr size_t kMostRegions = 4;
    const auto area = [](const SDL_Rect& r) { return int64_t(r.w) * int64_t(r.h); };
    const auto joined = [](const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect both;
        SDL_UnionRect(&a, &b, &both);
        return both;
    };
    for (bool joining = true; joining;) {
        joining = false;
        const SDL_Rect grown{rect.x - kNear, rect.y - kNear, rect.w + 2 * kNear, rect.h + 2 * kNear};
        for (auto it = regions.begin(); it != regions.end(); ++it)
            if (SDL_HasIntersection(&grown, &*it)) {
                rect = joined(rect, *it);
                regions.erase(it);
                joining = true;
                break;
            }
    }
    regions.push_back(rect);
    while (regions.size() > kMostRegions) {
        size_t bestA = 0, bestB = 1;
        int64_t bestCost = INT64_MAX;
        for (size_t a = 0; a < regions.size(); ++a)
            for (size_t b = a + 1; b < regions.size(); ++b) {
                const int64_t cost = area(joined(regions[a], regions[b])) - area(regions[a]) - area(regions[b]);
                if (cost < bestCost) bestCost = cost, bestA = a, bestB = b;
            }
        const SDL_Rect both = joined(regions[bestA], regions[bestB]);
        regions.erase(regions.begin() + long(bestB));
        regions.erase(regions.begin() + long(bestA));
        AddRegion(regions, both);
    }
}

/// The whole pixels a box turned by `degrees` about `pivot` (from its top-left corner) may touch,
/// with a margin for filtering. Either way of turning is covered, so the sign of the angle in
/// SDL's coordinates does not matter here.
SDL_Rect TurnedReach(const SDL_FRect& at, SDL_FPoint pivot, float degrees) {
    constexpr int kMargin = 2;
    const float radians = degrees * kDegToRad;
    const float cs = std::cos(radians), sn = std::fabs(std::sin(radians));
    const float ox = at.x + pivot.x, oy = at.y + pivot.y;
    float left = ox, right = ox, top = oy, bottom = oy;
    for (const float dx : {at.x - ox, at.x + at.w - ox})
        for (const float dy : {at.y - oy, at.y + at.h - oy})
            for (const float s : {sn, -sn}) {
                const float x = ox + dx * cs - dy * s, y = oy + dx * s + dy * cs;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    const int x0 = int(std::floor(left)) - kMargin, y0 = int(std::floor(top)) - kMargin;
    return {x0, y0, int(std::ceil(right)) + kMargin - x0, int(std::ceil(bottom)) + kMargin - y0};
}

Uint8 Byte(float channel) { return Uint8(std::lround(Clamp01(channel) * 255.0f)); }

void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

SDL_RendererFlip FlipOf(const DrawCommand& c) {
    return SDL_RendererFlip((c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0));
}

/// One axis of an unturned draw cut to the target's [0, extent): the source run of `length` raster
/// pixels from `start` that lands on `at` .. `at + size` (mirrored when `flipped`), narrowed to the
/// whole raster pixels that reach the target, and the stretch of screen those pixels cover. Each
/// kept raster pixel lands exactly where the whole draw would put it. False when nothing reaches
/// the target.
bool CropAxis(int& start, int& length, float& at, float& size, bool flipped, int extent) {
    const float lo = std::max(at, 0.0f), hi = std::min(at + size, float(extent));
    if (hi <= lo || length <= 0) return false;
    const float perPixel = size / float(length);
    const int first = std::max(0, int(std::floor((lo - at) / perPixel)));
    const int last = std::min(length, int(std::ceil((hi - at) / perPixel)));
    if (last <= first) return false;
    at += float(first) * perPixel;
    size = float(last - first) * perPixel;
    // Screen pixel k of a mirrored draw shows raster pixel length - 1 - k.
    start += flipped ? length - last : first;
    length = last - first;
    return true;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, FontFaces fonts, int rasterWorkers)
    : renderer_(renderer),
      sprites_(renderer, rasterWorkers),
      texts_(renderer, std::move(fonts), TextRasters::kDefaultCapacity, TextRasters::kDefaultBudgetBytes,
             rasterWorkers != 0) {}

void FrameRenderer::WarmUp() {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    TexturePtr texture(pixels ? SDL_CreateTextureFromSurface(renderer_, pixels.get()) : nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        Tint(texture.get(), {1, 1, 1, 0.5f});
        const SDL_FRect box{0, 0, 3, 3};
        SDL_RenderCopyExF(renderer_, texture.get(), nullptr, &box, 30, nullptr, SDL_FLIP_HORIZONTAL);
    }
    DrawCommand box;
    box.kind = DrawCommand::Kind::Rect;
    box.center = {2, 2};
    box.size = {3, 3};
    box.color = {1, 1, 1, 0.5f};
    DrawRect(box);
    box.rotation = 30;
    DrawRect(box);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
#ifndef __EMSCRIPTEN__
    targetKeeps_ = TargetKeepsAcrossPresents();
#endif
}

bool FrameRenderer::TargetKeepsAcrossPresents() {
    // A driver that copies its back buffer to the window (a software OpenGL, a software renderer's
    // surface) leaves the last frame in it; one that flips between buffers, or throws them away,
    // does not. Two shades in a row tell them apart: a pair of buffers taking turns would show the
    // frame before the last. The shades are too dark to tell from black before the first frame.
    // (A browser page is not asked: its canvas is cleared once the frame has reached the screen,
    // after the frame's code returns, so a frame still holds what it drew when read back.)
    for (const Uint8 shade : {Uint8(3), Uint8(6)}) {
        SDL_SetRenderDrawColor(renderer_, shade, 1, 2, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const SDL_Rect middle{width / 2, height / 2, 1, 1};
        Uint8 pixel[4] = {};
        if (width < 1 || height < 1 ||
            SDL_RenderReadPixels(renderer_, &middle, SDL_PIXELFORMAT_RGBA32, pixel, 4) != 0 ||
            pixel[0] != shade || pixel[1] != 1 || pixel[2] != 2)
            return false;
    }
    return true;
}

void FrameRenderer::Draw(const DrawList& frame) {
    const int shownWidth = width_, shownHeight = height_;
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    sprites_.BeginFrame(width_, height_);
    texts_.BeginFrame();
    const std::vector<DrawCommand>& commands = frame.commands();
    textReach_.assign(commands.size(), SDL_Rect{0, 0, 0, 0});
    notFinal_.assign(commands.size(), false);
    const bool sameSize = width_ == shownWidth && height_ == shownHeight;
    if (sameSize && holdsShown_) PlaceTexts(commands);
    std::optional<std::vector<SDL_Rect>> changed = sameSize ? ChangedSince(frame) : std::nullopt;
    // A target that keeps its pixels across presents is drawn on in part itself. Otherwise a frame
    // drawn whole goes straight to the target, as the copy would cost a screenful more: a screen
    // where a text changes every frame keeps doing that. The first frame after it that changes in
    // part only is drawn whole into the canvas, for the next to be drawn in part.
    const bool onCanvas = !targetKeeps_ && changed && MakeCanvas();
    const bool kept = targetKeeps_ || onCanvas;
    if (onCanvas) SDL_SetRenderTarget(renderer_, canvas_.get());
    // Only what changed is drawn again, over what the target or the canvas holds of the frame before.
    if (kept && holdsShown_ && changed) {
        DrawParts(frame, *changed);
    } else {
        UseBackgroundColour(frame);
        SDL_RenderClear(renderer_);
        // Boxes drawn without a texture blend by the renderer's own mode.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < commands.size(); ++i) DrawCommandAt(commands, i);
    }
    if (onCanvas) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
    }
    holdsShown_ = kept;
    shown_ = frame;
    std::swap(shownTextReach_, textReach_);
    std::swap(shownNotFinal_, notFinal_);
    shownFinal_ = sprites_.drewFinal() && texts_.drewFinal();
    sprites_.EndFrame();
}

void FrameRenderer::PlaceTexts(const std::vector<DrawCommand>& commands) {
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].kind == DrawCommand::Kind::Text) {
            const int before = NotFinal();
            if (const std::optional<PlacedText> placed = PlaceText(commands[i])) textReach_[i] = placed->reach;
            notFinal_[i] = NotFinal() != before;
        }
}

void FrameRenderer::DrawParts(const DrawList& frame, const std::vector<SDL_Rect>& regions) {
    const std::vector<DrawCommand>& commands = frame.commands();
    std::vector<SDL_Rect> reach(commands.size());
    for (size_t i = 0; i < commands.size(); ++i)
        reach[i] = commands[i].kind == DrawCommand::Kind::Text ? textReach_[i] : Reach(commands[i]);
    std::vector<bool> drawn(commands.size(), false);
    for (const SDL_Rect& region : regions) {
        // Each part is cleared and drawn whole within its clip: where two parts meet, the second
        // draws over the first what the first drew.
        SDL_RenderSetClipRect(renderer_, &region);
        UseBackgroundColour(frame);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < commands.size(); ++i)
            if (Overlaps(reach[i], region)) {
                DrawCommandAt(commands, i);
                drawn[i] = true;
            }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A sprite left as the target holds it keeps its raster in use, so the next whole frame does
    // not have to make it again (a text's was, as it was placed).
    for (size_t i = 0; i < commands.size(); ++i)
        if (!drawn[i] && commands[i].kind == DrawCommand::Kind::Sprite && ShownSprite(commands[i]))
            RasterOf(commands[i]);
}

void FrameRenderer::DrawCommandAt(const std::vector<DrawCommand>& commands, size_t i) {
    const DrawCommand& c = commands[i];
    const int before = NotFinal();
    switch (c.kind) {
        case DrawCommand::Kind::Sprite: DrawSprite(c); break;
        case DrawCommand::Kind::Text:
            if (const std::optional<PlacedText> placed = PlaceText(c)) {
                DrawText(c, *placed);
                textReach_[i] = placed->reach;
            }
            break;
        case DrawCommand::Kind::Rect: DrawRect(c); break;
    }
    // Drawn from a picture not its own yet (a stand-in, a text of a near size): drawn again with
    // the next frame, when its own may have come.
    if (NotFinal() != before) notFinal_[i] = true;
}

void FrameRenderer::UseBackgroundColour(const DrawList& frame) {
    SDL_SetRenderDrawColor(renderer_, Byte(frame.background.r), Byte(frame.background.g), Byte(frame.background.b), 255);
}

int FrameRenderer::NotFinal() const { return sprites_.notFinal() + texts_.notFinal(); }

bool FrameRenderer::MakeCanvas() {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    int w = 0, h = 0;
    if (canvas_ && SDL_QueryTexture(canvas_.get(), nullptr, nullptr, &w, &h) == 0 && w == width_ && h == height_)
        return true;
    canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!canvas_) return false;
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest);
    return true;
}

std::optional<std::vector<SDL_Rect>> FrameRenderer::ChangedSince(const DrawList& frame) const {
    if (frame.background != shown_.background) return std::nullopt;
    const std::vector<DrawCommand>& now = frame.commands();
    const std::vector<DrawCommand>& before = shown_.commands();
    if (now.size() != before.size()) return std::nullopt;
    const SDL_Rect screen{0, 0, width_, height_};
    std::vector<SDL_Rect> regions;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == before[i] && !shownNotFinal_[i]) continue;
        // A text's letters may reach past its box: where it lands was found as it was placed.
        const bool textNow = now[i].kind == DrawCommand::Kind::Text;
        const bool textBefore = before[i].kind == DrawCommand::Kind::Text;
        for (const SDL_Rect& reach : {textNow ? textReach_[i] : Reach(now[i]),
                                      textBefore ? shownTextReach_[i] : Reach(before[i])}) {
            SDL_Rect onScreen;
            if (SDL_IntersectRect(&reach, &screen, &onScreen)) AddRegion(regions, onScreen);
        }
    }
    return regions;
}

SDL_Rect FrameRenderer::Reach(const DrawCommand& c) const {
    // The pixels it touches round outwards, and filtering reaches a pixel further.
    constexpr int kMargin = 2;
    const auto [reachX, reachY] = HalfReach(c);
    const float top = float(height_) - c.center.y;
    const int left = int(std::floor(c.center.x - reachX)) - kMargin, up = int(std::floor(top - reachY)) - kMargin;
    return {left, up, int(std::ceil(c.center.x + reachX)) + kMargin - left, int(std::ceil(top + reachY)) + kMargin - up};
}

bool FrameRenderer::WouldRepeat(const DrawList& frame) const {
    if (!shownFinal_) return false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return width == width_ && height == height_ && frame == shown_;
}

SDL_FRect FrameRenderer::BoxOf(const DrawCommand& c) const {
    return {c.center.x - c.size.x / 2, float(height_) - c.center.y - c.size.y / 2, c.size.x, c.size.y};
}

bool FrameRenderer::ShownSprite(const DrawCommand& c) const {
    if (!c.sprite || c.color.a <= 0 || c.u1 <= c.u0 || c.v1 <= c.v0 || c.size.x <= 0 || c.size.y <= 0) return false;
    // Off the screen, whatever its turn: not even rasterised, so a tall map costs only what is seen.
    // The turned box's own bounds: a tile beside the screen is not taken for one on it, as the
    // circle round its corners would have it.
    const auto [reachX, reachY] = HalfReach(c);
    return c.center.x + reachX >= 0 && c.center.y + reachY >= 0 && c.center.x - reachX <= float(width_) &&
           c.center.y - reachY <= float(height_);
}

const Raster* FrameRenderer::RasterOf(const DrawCommand& c) {
    return sprites_.Get(*c.sprite, SettledWholeSize(c));
}

void FrameRenderer::DrawSprite(const DrawCommand& c) {
    if (!ShownSprite(c)) return;
    const Raster* raster = RasterOf(c);
    if (!raster) {
        // Sprites made in code have no file: they show as a tinted box, so they are still seen.
        if (c.sprite->file.empty()) DrawRect(c);
        return;
    }
    if (raster->flat) {
        DrawCommand box = c;
        box.kind = DrawCommand::Kind::Rect;
        box.color = {c.color.r * float(raster->colour.r) / 255, c.color.g * float(raster->colour.g) / 255,
                     c.color.b * float(raster->colour.b) / 255, c.color.a * float(raster->colour.a) / 255};
        DrawRect(box);
        return;
    }
    float w = float(raster->width), h = float(raster->height);
    // v runs up the sprite, texture rows run down.
    SDL_Rect source{int(std::lround(c.u0 * w)), int(std::lround((1 - c.v1) * h)), 0, 0};
    source.w = std::max(1, int(std::lround(c.u1 * w)) - source.x);
    source.h = std::max(1, int(std::lround((1 - c.v0) * h)) - source.y);
    // Both edges on whole pixels: a renderer that cuts fractional boxes down to pixels would
    // otherwise move a piece drawn at its edge unlike its neighbour, and tiled pieces (the board's
    // outline) would step by a pixel where they meet.
    SDL_FRect box = BoxOf(c);
    const float left = std::round(box.x), top = std::round(box.y);
    box = {left, top, std::round(box.x + box.w) - left, std::round(box.y + box.h) - top};
    // An unturned sprite far bigger than the screen (a backdrop, a shade) is cut to the part on it:
    // a software renderer stretches through a scratch picture as big as the whole box.
    if (c.rotation == 0 && (box.x < 0 || box.y < 0 || box.x + box.w > float(width_) || box.y + box.h > float(height_)))
        if (!CropAxis(source.x, source.w, box.x, box.w, c.flipX, width_) ||
            !CropAxis(source.y, source.h, box.y, box.h, c.flipY, height_))
            return;
    Tint(raster->texture.get(), c.color);
    // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
    SDL_RenderCopyExF(renderer_, raster->texture.get(), &source, &box, -double(c.rotation), nullptr, FlipOf(c));
}

std::optional<FrameRenderer::PlacedText> FrameRenderer::PlaceText(const DrawCommand& c) {
    if (c.color.a <= 0) return std::nullopt;
    float scale = 1;
    // A text popping in with its window is made once, at the size it settles at, and drawn
    // smaller until then.
    const float settle = c.settle.y > 0 ? c.settle.y : 1;
    const Raster* raster = nullptr;
    if (settle == 1) {
        raster = texts_.Get(c, &scale);
    } else {
        DrawCommand settled = c;
        settled.fontSize *= settle;
        settled.outlineWidth *= settle;
        raster = texts_.Get(settled, &scale);
        scale /= settle;
    }
    if (!raster) return std::nullopt;
    float w = float(raster->width) * scale, h = float(raster->height) * scale;
    SDL_FRect box = BoxOf(c);
    float x = box.x + (box.w - w) / 2;
    if (c.align == TextAlign::Left) x = box.x;
    if (c.align == TextAlign::Right) x = box.x + box.w - w;
    PlacedText placed{raster, {x, box.y + (box.h - h) / 2, w, h}, {}, {}};
    // A turned text turns about the middle of its box, not of its letters.
    placed.pivot = {box.x + box.w / 2 - placed.at.x, box.y + box.h / 2 - placed.at.y};
    placed.reach = TurnedReach(placed.at, placed.pivot, c.rotation);
    return placed;
}

void FrameRenderer::DrawText(const DrawCommand& c, const PlacedText& placed) {
    SDL_SetTextureAlphaMod(placed.raster->texture.get(), Byte(c.color.a));
    SDL_RenderCopyExF(renderer_, placed.raster->texture.get(), nullptr, &placed.at, -double(c.rotation),
                      &placed.pivot, FlipOf(c));
}

void FrameRenderer::DrawRect(const DrawCommand& c) {
    if (c.color.a <= 0) return;
    SDL_Color color{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
    if (c.rotation == 0) {
        // An upright box is a plain fill, which a software renderer does far quicker than triangles.
        const SDL_FRect box = BoxOf(c);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    float radians = c.rotation * kDegToRad;
    float cs = std::cos(radians), sn = std::sin(radians);
    std::array<SDL_Vertex, 4> corners{};
    const std::array<Vec2, 4> local{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (size_t i = 0; i < 4; ++i) {
        Vec2 offset{local[i].x * c.size.x / 2, local[i].y * c.size.y / 2};
        Vec2 turned{offset.x * cs - offset.y * sn, offset.x * sn + offset.y * cs};
        corners[i].position = {c.center.x + turned.x, float(height_) - (c.center.y + turned.y)};
        corners[i].color = color;
    }
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, corners.data(), 4, indices, 6);
}

}  // namespace tessera
