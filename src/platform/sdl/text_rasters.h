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
    void BeginFrame() { texts_.Tick(kUndrawnFrames); }
    /// The texture of a Text command, nullptr for empty text or a size under one pixel.
    const Raster* Get(const DrawCommand& text);
    /// Drops every texture (the renderer lost them).
    void Clear() { texts_.Clear(); }
    size_t size() const { return texts_.size(); }
    size_t capacity() const { return texts_.capacity(); }

private:
    TTF_Font* FontOfSize(int pixels);

    SDL_Renderer* renderer_;
    std::vector<unsigned char> fontBytes_;
    LruCache<FontPtr> fonts_;
    LruCache<Raster> texts_;
};

}  // namespace tessera
