#include "platform/sdl/text_rasters.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_list.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/sdl/raster_workers.h"
#include "platform/threads.h"

namespace tessera {

namespace {

// Enough for every size and outline on screen at once (labels, titles, pop-ups). Each open font
// holds a few hundred kilobytes, its rendered glyphs among them.
constexpr size_t kFontsKept = 10;
// The worker renders sizes on their way in and out, each seldom twice: the fill and outline fonts
// of the size at hand.
constexpr size_t kWorkerFontsKept = 2;

// How far off the size asked a texture made for another size may be while the size is changing:
// a quarter octave, as for sprites; and once the frame has spent its time on texts, an octave.
constexpr float kNearSize = 1.19f;
constexpr float kNearSizeInAHurry = 2.0f;
// What making the textures of texts whose size is changing may take of one frame: a window popping
// in brings a dozen labels at a new size every frame.
constexpr double kChangingTextSecondsPerFrame = 0.002;
// A size that has held for this many frames is still: a label that pulses slowly through a few
// pixels keeps one texture, and one settled after popping in gets its own a moment later.
constexpr uint64_t kStillFrames = 10;

bool Within(float made, float asked, float ratio) { return made <= asked * ratio && made * ratio >= asked; }

}  // namespace

std::filesystem::path GameFontFile(const std::filesystem::path& assetRoot, FontFace face) {
    return assetRoot / "fonts" / (face == FontFace::Display ? "Dosis-ExtraBold.otf" : "DejaVuSans-Bold.ttf");
}

bool ReadFontFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error) {
    // The game's font is under a megabyte; a file swapped for something else is not read for ever.
    constexpr size_t kMaxFontBytes = 32 << 20;
    const FileRead read = ReadRegularFile(file, kMaxFontBytes);
    bytes.assign(read.bytes.begin(), read.bytes.end());
    if (bytes.empty()) {
        error = "the font " + file.string() + " cannot be read" + (read.ok() ? "" : ": it " + read.problem);
        return false;
    }
    const FontFaces alone{bytes, {}};
    FontSet probe(alone, 1);
    if (!probe.Of(FontFace::Body, 16, 0)) {
        error = "the font " + file.string() + " is not a usable TrueType or OpenType font";
        return false;
    }
    return true;
}

bool ReadGameFonts(const std::filesystem::path& assetRoot, FontFaces& faces, std::string& error) {
    return ReadFontFile(GameFontFile(assetRoot, FontFace::Body), faces.body, error) &&
           ReadFontFile(GameFontFile(assetRoot, FontFace::Display), faces.display, error);
}

bool TextRasters::SizeSeen::still(uint64_t now) const { return changed == 0 || now - changed >= kStillFrames; }

TextRasters::TextRasters(SDL_Renderer* renderer, FontFaces faces, size_t capacity,
                         size_t budgetBytes, bool inBackground)
    : renderer_(renderer),
      faces_(std::move(faces)),
      fonts_(faces_, kFontsKept),
      workerFonts_(faces_, kWorkerFontsKept),
      texts_(capacity, budgetBytes),
      sizes_(capacity),
      worker_(inBackground ? std::make_unique<RasterWorkers>(kThreadsAvailable ? 1 : 0) : nullptr) {}

void TextRasters::BeginFrame() {
    TakeFinished();
    texts_.Tick(kUndrawnFrames);
    ++frame_;
    changingSeconds_ = 0;
    notFinal_ = 0;
}

void TextRasters::Clear() {
    texts_.Clear();
    rendering_.clear();
    if (worker_) worker_->Forget();
}

void TextRasters::FinishPending() {
    if (!worker_) return;
    Take(worker_->FinishAll());
}

const Raster* TextRasters::Get(const DrawCommand& c, float* drawScale) {
    if (drawScale) *drawScale = 1;
    const TextLook look = TextLook::Of(c);
    if (look.pixels == 0) return nullptr;
    const std::string key = look.Key();
    Raster* exact = texts_.Find(key);
    if (!drawScale) return exact ? exact : MakeHere(look, key);

    // A text drawn frame after frame whose size changed lately is changing size: the texture made
    // last serves while near enough, so a label popping in is made a few times, not every frame.
    const std::string anySize = look.Key(true);
    SizeSeen* seen = sizes_.Find(anySize);
    if (seen && seen->frame + 1 < frame_) seen->changed = 0;  // not drawn on the frame before
    if (seen && seen->pixels != look.pixels) seen->changed = frame_;
    const bool changing = seen && !seen->still(frame_);
    if (!seen) seen = &sizes_.Insert(anySize, SizeSeen{});
    seen->pixels = look.pixels;
    seen->frame = frame_;
    if (exact) return exact;
    const float ratio = changingSeconds_ >= kChangingTextSecondsPerFrame ? kNearSizeInAHurry : kNearSize;
    if (changing && Within(float(seen->madePixels), float(look.pixels), ratio))
        if (const Raster* near = Made(*seen, look.pixels, drawScale)) {
            ++notFinal_;  // its own size comes once it holds still
            return near;
        }

    if (worker_ && !(fonts_.Has(look.face, look.pixels, 0) &&
                     (look.outline == 0 || fonts_.Has(look.face, look.pixels, look.outline)))) {
        // No font open at this size: every glyph would be rendered anew, a millisecond or more.
        if (rendering_.emplace(key, look).second)
            worker_->Request(key, key, 0, [this, look](std::string& error) {
                SurfacePtr picture = RenderText(workerFonts_, look);
                if (!picture) error = TTF_GetError();
                return picture;
            });
        ++notFinal_;
        return Made(*seen, look.pixels, drawScale);
    }
    const Uint64 began = SDL_GetPerformanceCounter();
    const Raster* made = MakeHere(look, key);
    if (changing) changingSeconds_ += double(SDL_GetPerformanceCounter() - began) / double(SDL_GetPerformanceFrequency());
    if (made) {
        seen->madeKey = key;
        seen->madePixels = look.pixels;
    }
    return made;
}

const Raster* TextRasters::Made(const SizeSeen& seen, int pixels, float* drawScale) {
    if (seen.madeKey.empty()) return nullptr;
    const Raster* made = texts_.Find(seen.madeKey);
    if (made) *drawScale = float(pixels) / float(seen.madePixels);
    return made;
}

void TextRasters::TakeFinished() {
    if (worker_) Take(worker_->TakeFinished());
}

void TextRasters::Take(std::vector<RasterWorkers::Finished> finished) {
    for (RasterWorkers::Finished& done : finished) {
        auto look = rendering_.find(done.key);
        if (look == rendering_.end()) continue;
        if (!done.surface) {
            Log("A text could not be rendered: " + done.error);
        } else if (Upload(done.key, std::move(done.surface))) {
            if (SizeSeen* seen = sizes_.Find(look->second.Key(true))) {
                seen->madeKey = done.key;
                seen->madePixels = look->second.pixels;
                // A text that holds its size (a score, a timer) may change its words every frame:
                // this thread opens its fonts, so the next words are rendered here at once.
                if (seen->still(frame_)) {
                    const TextLook& made = look->second;
                    fonts_.Of(made.face, made.pixels, 0);
                    if (made.outline > 0) fonts_.Of(made.face, made.pixels, made.outline);
                }
            }
        }
        rendering_.erase(look);
    }
}

const Raster* TextRasters::MakeHere(const TextLook& look, const std::string& key) {
    SurfacePtr picture = RenderText(fonts_, look);
    if (!picture) return nullptr;
    return Upload(key, std::move(picture));
}

const Raster* TextRasters::Upload(const std::string& key, SurfacePtr picture) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, picture.get()));
    if (!texture) {
        Log(std::string("A text could not become a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const size_t bytes = size_t(picture->w) * size_t(picture->h) * 4;
    return &texts_.Insert(key, Raster{std::move(texture), picture->w, picture->h}, bytes);
}

}  // namespace tessera
