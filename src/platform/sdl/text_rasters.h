#pragma once
// Text drawn with the game's TTF font: one texture per distinct text, size, colours, outline and
// alignment, kept in a small least-recently-used cache so a score that changes every frame does not
// grow memory. The command's alpha is applied when drawing, so a fading text reuses its texture.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace tessera {

struct DrawCommand;

/// The game's font: bold, readable on busy backgrounds at small sizes.
std::filesystem::path GameFontFile(const std::filesystem::path& assetRoot);

/// The bytes of a TTF font file, checked to open. False with a reason naming the file otherwise.
bool ReadFontFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error);

class TextRasters {
public:
    static constexpr size_t kDefaultCapacity = 96;
    /// What text textures may take together beyond what the last two frames drew: the labels of a
    /// window closed a moment ago, not of every window this session opened.
    static constexpr size_t kDefaultBudgetBytes = size_t(2) << 20;
    /// Frames a text may go undrawn before its texture goes (ten seconds at 60 a second).
    static constexpr uint64_t kUndrawnFrames = 600;

    /// `fontBytes` as ReadFontFile gave them; fonts open from memory at each pixel size needed.
    TextRasters(SDL_Renderer* renderer, std::vector<unsigned char> fontBytes, size_t capacity = kDefaultCapacity,
                size_t budgetBytes = kDefaultBudgetBytes);

    /// Starts a frame: textures long undrawn, or beyond the budget and not drawn in the last two
    /// frames, go.
    void BeginFrame() {
        texts_.Tick(kUndrawnFrames);
        ++frame_;
    }
    /// The texture of a Text command, nullptr for empty text or a size under one pixel. With
    /// `drawScale`, a text whose size changes from frame to frame (a window popping in) may get
    /// the texture made for a size a little off, and `*drawScale` says how much to scale it by;
    /// once the size holds still, it gets its own. Without, the texture is always of the size asked.
    const Raster* Get(const DrawCommand& text, float* drawScale = nullptr);
    /// Drops every texture (the renderer lost them).
    void Clear() { texts_.Clear(); }
    size_t size() const { return texts_.size(); }
    size_t capacity() const { return texts_.capacity(); }

private:
    /// The last size a text (its words, colours and outline) was drawn at, and the texture last
    /// made for it.
    struct SizeSeen {
        int pixels = 0;
        uint64_t frame = 0;
        std::string madeKey;
        int madePixels = 0;
    };
    /// The font at `pixels` with an outline of `outline` pixels (0: none).
    TTF_Font* FontOf(int pixels, int outline);
    const Raster* Make(const DrawCommand& c, int pixels, int outline, const std::string& key);

    SDL_Renderer* renderer_;
    std::vector<unsigned char> fontBytes_;
    LruCache<FontPtr> fonts_;
    LruCache<Raster> texts_;
    LruCache<SizeSeen> sizes_;
    uint64_t frame_ = 0;
};

}  // namespace tessera
