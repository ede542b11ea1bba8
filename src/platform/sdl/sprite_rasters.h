#pragma once
// Sprites rasterised from their SVG files at the size the screen shows them. Sizes are rounded up to
// a bucket (steps of a quarter octave) so a piece that pulses or pops in does not re-rasterise every
// frame; each sprite keeps one texture per bucket it was shown at. Textures are made only when a
// frame draws them, and go again when no frame has drawn them for a while or when the least
// recently drawn ones no longer fit the texture budget.
//
// A live window rasterises on worker threads: a frame that needs a size not made yet draws the
// sprite from a size it has (or from a small stand-in made at once, while the frame has time for
// it) and gets the right one a frame or two later, so no frame waits for a big picture. A big
// picture comes in bands, each put into its texture as it comes, and is drawn once whole.
// Offscreen pictures wait for every raster.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/math.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/raster_file_cache.h"
#include "platform/sdl/raster_workers.h"
#include "platform/sdl/sdl_handles.h"

namespace tessera {

struct Sprite;

/// The raster size for showing a sprite of `svgSize` at `shownSize` pixels: the uniform scale that
/// covers the shown size, rounded up to its bucket. Zero when nothing would show.
struct RasterSize {
    /// Pixels of the raster.
    int width = 0, height = 0;
    /// The scale step it belongs to, which names the raster in the cache.
    int bucket = 0;
};
/// Picks that size, so a sprite shown at nearby sizes is rasterised once.
RasterSize RasterSizeFor(Vec2 svgSize, Vec2 shownSize);

/// The textures of the sprites as drawn, made at the size each is shown at and dropped when unused.
class SpriteRasters {
public:
    /// What the sprite textures may take together, unless the last two frames drew more: about
    /// what a level screen at 1080x1920 draws. What a screen draws is never dropped for it; the
    /// sizes a window went through as it popped in, and the screen before, go first.
    static constexpr size_t kDefaultBudgetBytes = size_t(12) << 20;
    /// Frames a raster may go undrawn before it is dropped (ten seconds at 60 frames a second): a
    /// window closing and opening again, or a piece that pulses through two sizes, finds its
    /// texture; a screen left behind lets go of it.
    static constexpr uint64_t kUndrawnFrames = 600;

    /// `workerThreads` 0 rasterises each sprite when it is first drawn; more rasterise on that
    /// many threads and draw stand-ins meanwhile, as RasterWorkers::kInTurns does on this thread.
    explicit SpriteRasters(SDL_Renderer* renderer, int workerThreads = 0, size_t budgetBytes = kDefaultBudgetBytes,
                           size_t capacity = 512);

    /// From now on rasters of files are kept in `folder` for later runs, and read back from it when
    /// kept there (see RasterFileCache). Called before the first frame.
    void KeepRastersIn(const std::filesystem::path& folder);
    /// Starts a frame drawn on a target of `width` x `height` pixels: rasters bigger than the
    /// target are made no bigger than it (the renderer stretches them), and rasters long undrawn
    /// or beyond the budget are dropped. Rasters drawn in the frame before are never dropped here.
    void BeginFrame(int width, int height);
    /// Ends the frame: rasters the workers have finished become textures, for the next frame.
    /// Taken now, when the frame has drawn all it draws, a screen just left makes room for them.
    void EndFrame();
    /// The texture of `sprite` for showing the whole sprite at `shownSize` pixels; nullptr when the
    /// sprite has no file or cannot be drawn (logged once per file). With workers it may be a
    /// raster of another size while the right one is being made.
    const Raster* Get(const Sprite& sprite, Vec2 shownSize);
    /// Asks the workers ahead for a raster that serves Get(sprite, shownSize) (and, for a small
    /// sprite, sizes a little larger), unless one is kept: a screen about to show has its pictures
    /// ready for its first frame. Once made it counts against the budget as a drawn one would, and
    /// is kept until a frame draws it or for kPreparedFrames. Without workers it does nothing: the
    /// first draw makes it, as it would.
    void Prepare(const Sprite& sprite, Vec2 shownSize);
    /// Prepare, only when the raster fits in what the budget has left beside those kept, those
    /// coming in and those asked for ahead: a screen that may open a while later is made ahead
    /// without raising what the pictures hold or making the screen shown let go of its own.
    void PrepareWithinBudget(const Sprite& sprite, Vec2 shownSize);
    /// Frames a raster asked for ahead is kept while no frame draws it (five seconds at 60 frames a
    /// second): long enough for the screen that asked to open, short enough that one which never
    /// does lets it go.
    static constexpr uint64_t kPreparedFrames = 300;
    /// Drops every texture (the screen size changed, or the renderer lost them).
    void Clear();
    /// Waits for the workers and takes their rasters, as the next frame would.
    void FinishPending();
    /// Rasters kept now.
    size_t size() const { return cache_.size(); }
    /// Whether the frame since BeginFrame drew every sprite from its own raster: no stand-in, and
    /// nothing asked of the workers that would make it look different drawn again.
    bool drewFinal() const { return notFinal_ == 0; }
    /// How many sprites since BeginFrame were not drawn from their own raster: a draw that raises
    /// it shows a picture that will change.
    int notFinal() const { return notFinal_; }
    /// Bytes of pixels the kept rasters hold.
    size_t bytes() const { return cache_.cost(); }
    /// Bytes of pixels the kept rasters and those still coming in band by band hold.
    size_t heldBytes() const { return cache_.cost() + AssemblingBytes(); }

private:
    /// What showing a sprite at a size needs: the raster's key (file and bucket) and pixel size.
    struct Plan {
        std::string key;
        int width = 0, height = 0;
        int bucket = 0;
        std::optional<SDL_Color> flat;
    };
    std::optional<Plan> PlanFor(const Sprite& sprite, Vec2 shownSize);
    /// Prepare, to `plan` (see PlanAhead).
    void PrepareAs(const Sprite& sprite, const Plan& plan);
    /// The plan a raster asked for ahead to show at `shownSize` is made to (see Prepare).
    std::optional<Plan> PlanAhead(const Sprite& sprite, Vec2 shownSize);
    /// Keeps `key`, of `bytes`, as asked for ahead (see kPreparedFrames).
    void KeepAhead(const std::string& key, size_t bytes);
    /// What the rasters asked for ahead and not made yet will hold.
    size_t ComingAheadBytes() const;
    /// With workers: a kept raster that serves while `plan` is made, asking the workers for it
    /// unless a kept one a little bigger serves as it is.
    const Raster* GetInBackground(const Sprite& sprite, Vec2 shownSize, const Plan& plan);
    /// The kept raster of `file` nearest above `bucket` (or the biggest below when none is above),
    /// and how many buckets above it is (negative below).
    const Raster* NearestKept(const std::string& file, int bucket, int& bucketsAbove);
    /// Counts a frame against the rasters asked for ahead: those made are kept as in use.
    void KeepPrepared();
    /// Whether `kept`, `bucketsAbove` the bucket of `plan`, is drawn for it as it is.
    static bool ServesAsItIs(const Raster* kept, int bucketsAbove, const Plan& plan);
    /// Asks the workers for `plan` of `sprite` (ahead of the rest for a stand-in).
    void Ask(const Sprite& sprite, const Plan& plan, bool standIn = false);
    /// The raster of `plan` as kept in the file cache from an earlier run, uploaded, counting its
    /// time against the frame's time for stand-ins; nullptr when none is kept.
    const Raster* ReadKept(const Sprite& sprite, const Plan& plan);
    /// Make, counting its time against the frame's time for stand-ins.
    const Raster* MakeTimed(const Sprite& sprite, const Plan& plan);
    /// Makes textures of the pictures the workers finished; `frameDrawn` once the frame has drawn all it draws (see
    /// LruCache::MakeRoom).
    void Take(std::vector<RasterWorkers::Finished> finished, bool frameDrawn);
    /// Puts a band into the texture its picture is becoming; the texture once its last band is in.
    TexturePtr Assemble(RasterWorkers::Finished& band, bool frameDrawn);
    /// What the textures still coming in band by band will hold once whole.
    size_t AssemblingBytes() const;
    /// Drops the kept rasters of `file` that one at `bucket` serves, and what the budget needs to
    /// make room for `bytes` more.
    void MakeRoomFor(const std::string& file, int bucket, size_t bytes, bool frameDrawn);
    const Raster* Upload(const std::string& key, SurfacePtr surface, std::optional<SDL_Color> flat);
    const Raster* Keep(const std::string& key, TexturePtr texture, int width, int height,
                       std::optional<SDL_Color> flat);
    void Failed(const std::string& file, const std::string& error);
    void TextureFailed(const std::string& key);
    /// The one colour the file draws all over (a shade, a plain panel), or none, worked out once
    /// per file from a small raster: such a sprite looks the same drawn as a box of that colour,
    /// at a sliver of the memory and the time.
    std::optional<SDL_Color> FlatColour(const Sprite& sprite);
    /// Whether the sprite's file is large enough that even a small raster of it takes long.
    bool Detailed(const Sprite& sprite);
    const Raster* Make(const Sprite& sprite, const Plan& plan);

    SDL_Renderer* renderer_;
    int64_t targetPixels_ = 0;  ///< 0: no cap
    LruCache<Raster> cache_;
    size_t budgetBytes_;  ///< the cache's
    std::unique_ptr<RasterFileCache> fileCache_;  ///< before the workers, which read and write it
    std::unique_ptr<RasterWorkers> workers_;
    double standInSeconds_ = 0;  ///< spent making stand-ins in this frame
    int notFinal_ = 0;
    std::set<std::string> missedOnDisk_;  ///< keys the disk cache did not hold when asked
    /// A raster asked for ahead and not drawn yet.
    struct Ahead {
        uint64_t frames = 0;  ///< it is still kept for undrawn
        size_t bytes = 0;     ///< it holds once made
    };
    std::map<std::string, Ahead> prepared_;  ///< by key
    std::map<std::string, std::set<int>> keptBuckets_;  ///< per file; some may have gone from the cache
    std::set<std::string> failed_;
    std::map<std::string, std::optional<SDL_Color>> flat_;
    std::map<std::string, bool> detailed_;
    struct Assembly {
        TexturePtr texture;
        int rows = 0;  ///< rows put in so far
        size_t bytes = 0;  ///< what the whole picture holds
    };
    std::map<std::string, Assembly> assembling_;  ///< by key: textures whose bands are coming in
};

}  // namespace tessera
