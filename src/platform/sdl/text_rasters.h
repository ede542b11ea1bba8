#pragma once
// Text drawn with the game's TTF font: one texture per distinct text, size, colours, outline and
// alignment, kept in a small least-recently-used cache so a score that changes every frame does not
// grow memory. The command's alpha is applied when drawing, so a fading text reuses its texture.
// A text growing or shrinking frame by frame reuses a texture of a near size until it holds still.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/raster_workers.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_render.h"

namespace tessera {

struct DrawCommand;

/// The game's font file of `face`: a bold body face, readable on busy backgrounds at small sizes,
/// and a rounded display face.
std::filesystem::path GameFontFile(const std::filesystem::path& assetRoot, FontFace face = FontFace::Body);

/// The bytes of a TrueType or OpenType font file, checked to open. False with a reason naming the
/// file otherwise.
bool ReadFontFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error);
/// Both of the game's faces under `assetRoot`, as ReadFontFile reads each.
bool ReadGameFonts(const std::filesystem::path& assetRoot, FontFaces& faces, std::string& error);

/// The textures of texts as drawn, one per look, so an unchanged label is not rendered again.
class TextRasters {
public:
    /// Texts kept at most by default: every label of a few screens.
    static constexpr size_t kDefaultCapacity = 96;
    /// What text textures may take together beyond what the last two frames drew: the labels of a
    /// window closed a moment ago, not of every window this session opened.
    static constexpr size_t kDefaultBudgetBytes = size_t(2) << 20;
    /// Frames a text may go undrawn before its texture goes (ten seconds at 60 a second).
    static constexpr uint64_t kUndrawnFrames = 600;

    /// `faces` as ReadGameFonts gave them; fonts open from memory at each pixel size needed.
    /// `inBackground`: a text at a size with no font open yet (every glyph rendered anew, a
    /// millisecond or more) is rendered on a worker thread, and shows a frame or so later.
    TextRasters(SDL_Renderer* renderer, FontFaces faces, size_t capacity = kDefaultCapacity,
                size_t budgetBytes = kDefaultBudgetBytes, bool inBackground = false);

    /// Starts a frame: texts the worker rendered become textures; textures long undrawn, or beyond
    /// the budget and not drawn in the last two frames, go.
    void BeginFrame();
    /// The texture of a Text command, nullptr for empty text or a size under one pixel, or while
    /// the worker renders it. With `drawScale`, a text whose size changes from frame to frame (a
    /// window popping in) may get the texture made for a size a little off, and `*drawScale` says
    /// how much to scale it by; once the size holds still, it gets its own. Without, the texture
    /// is always of the size asked, made at once.
    const Raster* Get(const DrawCommand& text, float* drawScale = nullptr);
    /// Drops every texture (the renderer lost them).
    void Clear();
    /// Waits for the worker and takes what it rendered, as the next frame would.
    void FinishPending();
    /// Textures kept now.
    size_t size() const { return texts_.size(); }
    /// Whether the frame since BeginFrame drew every text from a texture of its own size, none
    /// waiting for the worker: drawn again, it would look the same.
    bool drewFinal() const { return notFinal_ == 0; }
    /// How many texts since BeginFrame were not drawn from a texture of their own size.
    int notFinal() const { return notFinal_; }
    /// The most kept at once.
    size_t capacity() const { return texts_.capacity(); }

private:
    /// The last size a text (its words, colours and outline) was drawn at, and the texture last
    /// made for it.
    struct SizeSeen {
        int pixels = 0;
        uint64_t frame = 0;    ///< the last frame it was drawn in
        uint64_t changed = 0;  ///< the frame its size last changed in, 0 while still
        std::string madeKey;
        int madePixels = 0;
        bool still(uint64_t now) const;
    };
    const Raster* MakeHere(const TextLook& look, const std::string& key);
    const Raster* Upload(const std::string& key, SurfacePtr picture);
    /// The size a text shows at while its own is made (nullptr for none), and the scale for it.
    const Raster* Made(const SizeSeen& seen, int pixels, float* drawScale);
    void TakeFinished();
    void Take(std::vector<RasterWorkers::Finished> finished);

    SDL_Renderer* renderer_;
    FontFaces faces_;
    FontSet fonts_;        ///< this thread's
    FontSet workerFonts_;  ///< the worker's
    LruCache<Raster> texts_;
    LruCache<SizeSeen> sizes_;
    uint64_t frame_ = 0;
    double changingSeconds_ = 0;  ///< spent this frame making texts whose size is changing
    int notFinal_ = 0;
    std::map<std::string, TextLook> rendering_;  ///< by the worker, by key
    std::unique_ptr<RasterWorkers> worker_;     ///< last: it stops before the fonts it uses go
};

}  // namespace tessera
