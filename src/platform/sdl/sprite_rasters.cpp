#include "platform/sdl/sprite_rasters.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/memory.h"
#include "platform/sdl/raster_file_cache.h"
#include "platform/sdl/svg_raster.h"
#include "platform/sprite.h"

namespace tessera {

namespace {
constexpr float kBucketsPerOctave = 4;
// Larger than any phone screen side; keeps a runaway scale from asking for gigabytes.
constexpr int kMaxRasterSide = 4096;
// Rasters smaller than this are cheap enough not to ask whether their sprite is flat.
constexpr int kFlatCheckPixels = 256 * 256;
// The side a flat sprite is drawn from, and the bucket its one raster is kept under.
constexpr float kFlatRasterSide = 32;
constexpr int kFlatBucket = 1000;
constexpr int kBackdropBucket = 1 << 20;
// A stand-in for a backdrop, whose own bucket is the same at every scale.
constexpr int kBackdropStandInBucket = kBackdropBucket - 1;
// A stand-in is made while the frame waits: at most half the size and about this many pixels, a
// millisecond or so of rasterising, and drawn for a frame or two.
constexpr float kStandInScale = 0.5f;
constexpr float kStandInPixels = 128 * 128;
// A raster of a plain file no larger than this costs no more than a stand-in: made at once.
constexpr int kMadeAtOncePixels = 128 * 128;
// Making textures of the workers' pictures costs about a millisecond a megabyte with a software
// renderer: what one frame takes of them (the first whatever its size), the rest waiting for the next.
constexpr size_t kUploadBytesPerFrame = size_t(4) << 20;
// Parsing is most of what a small raster of a file costs, and it grows with the file: a file
// larger than this (the map's scenery, hundreds of shapes) takes milliseconds at any size, so its
// stand-in is made by the workers too, ahead of everything else. A file this large is never one
// colour either, and is not probed for it.
constexpr uintmax_t kDetailedFileBytes = 8 << 10;
// What making stand-ins may take of one frame. A detailed file takes milliseconds to parse at any
// size, and a new screen brings dozens of sprites: past this, the workers make the rest, and they
// show a frame later.
constexpr double kStandInSecondsPerFrame = 0.001;

// Pictures asked for ahead up to this size are made a step larger (see Prepare): pieces and icons.
constexpr float kSteppedUpPixels = 256 * 256;

// A raster kept from an earlier run reads and uploads in a fraction of a millisecond up to this.
constexpr size_t kReadAtOnceBytes = size_t(512) << 10;

// Textures this large that go are worth handing back to the system at once (see below).
constexpr size_t kReturnBytes = size_t(4) << 20;

std::string KeyOf(const std::string& file, int bucket) { return file + "@" + std::to_string(bucket); }

void SplitKey(const std::string& key, std::string& file, int& bucket) {
    const size_t at = key.rfind('@');
    file = key.substr(0, at);
    bucket = std::stoi(key.substr(at + 1));
}

size_t RasterBytes(int width, int height) { return size_t(width) * size_t(height) * 4; }

void ReturnFreedTextureMemory(size_t freedBytes) {
    // A texture is one big block in the allocator (ours for a software renderer, the driver's for
    // a software OpenGL): worth handing back as soon as it goes.
    if (freedBytes >= kReturnBytes) ReturnFreedMemory();
}

// The scale of a stand-in for a raster of `pixels`.
float StandInScale(float pixels) { return std::min(kStandInScale, std::sqrt(kStandInPixels / pixels)); }

RasterSize FlatRasterSize(Vec2 svgSize) {
    const float scale = std::min(1.0f, kFlatRasterSide / std::max(svgSize.x, svgSize.y));
    return {std::max(1, int(std::lround(svgSize.x * scale))), std::max(1, int(std::lround(svgSize.y * scale))), 0};
}
}  // namespace

RasterSize RasterSizeFor(Vec2 svgSize, Vec2 shownSize) {
    if (svgSize.x <= 0 || svgSize.y <= 0 || shownSize.x <= 0 || shownSize.y <= 0) return {};
    float scale = std::max(shownSize.x / svgSize.x, shownSize.y / svgSize.y);
    int bucket = int(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-3f));
    float bucketScale = std::exp2(float(bucket) / kBucketsPerOctave);
    float longest = std::max(svgSize.x, svgSize.y) * bucketScale;
    if (longest > float(kMaxRasterSide)) bucketScale *= float(kMaxRasterSide) / longest;
    return {std::max(1, int(std::ceil(svgSize.x * bucketScale - 1e-3f))),
            std::max(1, int(std::ceil(svgSize.y * bucketScale - 1e-3f))), bucket};
}

SpriteRasters::SpriteRasters(SDL_Renderer* renderer, int workerThreads, size_t budgetBytes, size_t capacity)
    : renderer_(renderer),
      cache_(capacity, budgetBytes),
      budgetBytes_(budgetBytes),
      workers_(workerThreads != 0 ? std::make_unique<RasterWorkers>(workerThreads) : nullptr) {}

void SpriteRasters::KeepRastersIn(const std::filesystem::path& folder) {
    fileCache_ = std::make_unique<RasterFileCache>(folder);
}

void SpriteRasters::BeginFrame(int width, int height) {
    targetPixels_ = int64_t(std::max(width, 0)) * int64_t(std::max(height, 0));
    standInSeconds_ = 0;
    notFinal_ = 0;
    ReturnFreedTextureMemory(cache_.Tick(kUndrawnFrames));
    KeepPrepared();
}

void SpriteRasters::KeepPrepared() {
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        // Found, it counts as used in this frame: neither its age nor the screen drawn now, over
        // the budget, makes it go before its own screen draws it.
        cache_.Find(it->first);
        it = --it->second.frames == 0 ? prepared_.erase(it) : std::next(it);
    }
}

std::optional<SpriteRasters::Plan> SpriteRasters::PlanAhead(const Sprite& sprite, Vec2 shownSize) {
    // A small picture is made a step larger than asked: a piece that breathes grows a little past
    // the size it was asked at, and a raster serves every size up to an octave below its own. A
    // big one (a plate, a panel) stands still, and the step would cost it two fifths more memory.
    const Vec2 stepUp = shownSize * std::exp2(1 / kBucketsPerOctave);
    return PlanFor(sprite, stepUp.x * stepUp.y <= kSteppedUpPixels ? stepUp : shownSize);
}

void SpriteRasters::KeepAhead(const std::string& key, size_t bytes) { prepared_[key] = {kPreparedFrames, bytes}; }

size_t SpriteRasters::ComingAheadBytes() const {
    size_t bytes = 0;
    for (const auto& [key, ahead] : prepared_)
        if (!cache_.Contains(key) && !assembling_.count(key)) bytes += ahead.bytes;
    return bytes;
}

void SpriteRasters::Prepare(const Sprite& sprite, Vec2 shownSize) {
    if (!workers_) return;
    if (const std::optional<Plan> plan = PlanAhead(sprite, shownSize)) PrepareAs(sprite, *plan);
}

void SpriteRasters::PrepareAs(const Sprite& sprite, const Plan& plan) {
    const size_t bytes = RasterBytes(plan.width, plan.height);
    if (cache_.Contains(plan.key)) {
        KeepAhead(plan.key, bytes);
        return;
    }
    if (plan.flat) {
        // A few hundred pixels: made now, as a draw would make it.
        if (Make(sprite, plan)) KeepAhead(plan.key, bytes);
        return;
    }
    int bucketsAbove = 0;
    if (const Raster* kept = NearestKept(sprite.file.string(), plan.bucket, bucketsAbove);
        ServesAsItIs(kept, bucketsAbove, plan)) {
        KeepAhead(KeyOf(sprite.file.string(), plan.bucket + bucketsAbove), RasterBytes(kept->width, kept->height));
        return;
    }
    KeepAhead(plan.key, bytes);
    Ask(sprite, plan);
}

void SpriteRasters::PrepareWithinBudget(const Sprite& sprite, Vec2 shownSize) {
    if (!workers_) return;
    const std::optional<Plan> plan = PlanAhead(sprite, shownSize);
    if (!plan) return;
    // One kept already, or one that serves it, takes nothing more; a new one only what is left.
    int bucketsAbove = 0;
    const bool kept = cache_.Contains(plan->key) || prepared_.count(plan->key) ||
                      ServesAsItIs(NearestKept(sprite.file.string(), plan->bucket, bucketsAbove), bucketsAbove, *plan);
    if (!kept && heldBytes() + ComingAheadBytes() + RasterBytes(plan->width, plan->height) > budgetBytes_) return;
    PrepareAs(sprite, *plan);
}

bool SpriteRasters::ServesAsItIs(const Raster* kept, int bucketsAbove, const Plan& plan) {
    // Up to an octave bigger looks as sharp drawn smaller (a window shrinking away, a piece that
    // pulses), and saves making a raster for a size shown for a few frames.
    return kept && bucketsAbove > 0 && bucketsAbove <= int(kBucketsPerOctave) && plan.bucket != kBackdropBucket;
}

void SpriteRasters::EndFrame() {
    if (workers_) Take(workers_->TakeFinished(kUploadBytesPerFrame), true);
}

void SpriteRasters::Clear() {
    cache_.Clear();
    keptBuckets_.clear();
    missedOnDisk_.clear();
    prepared_.clear();
    assembling_.clear();
    if (workers_) workers_->Forget();
}

void SpriteRasters::FinishPending() {
    if (!workers_) return;
    Take(workers_->FinishAll(), false);
}

std::optional<SpriteRasters::Plan> SpriteRasters::PlanFor(const Sprite& sprite, Vec2 shownSize) {
    if (sprite.file.empty()) return std::nullopt;
    RasterSize size = RasterSizeFor(sprite.pixelSize, shownSize);
    if (size.width == 0) return std::nullopt;
    const std::string file = sprite.file.string();
    if (failed_.count(file)) return std::nullopt;
    const int64_t backdropPixels = targetPixels_ / 2;
    std::optional<SDL_Color> flat;
    if (size.width * size.height > kFlatCheckPixels && (flat = FlatColour(sprite))) {
        const RasterSize small = FlatRasterSize(sprite.pixelSize);
        size = {small.width, small.height, kFlatBucket};
    } else if (backdropPixels > 0 && int64_t(size.width) * size.height > targetPixels_) {
        // A sprite shown larger than the whole target (a backdrop) is mostly off screen, and a
        // backdrop is soft art: half the target's pixels, stretched, look the same and cost a fraction.
        const double shrink = std::sqrt(double(backdropPixels) / (double(size.width) * size.height));
        size.width = std::max(1, int(size.width * shrink));
        size.height = std::max(1, int(size.height * shrink));
        size.bucket = kBackdropBucket;  // one capped raster per sprite, whatever the scale
    }
    return Plan{KeyOf(file, size.bucket), size.width, size.height, size.bucket, flat};
}

const Raster* SpriteRasters::Get(const Sprite& sprite, Vec2 shownSize) {
    const std::optional<Plan> plan = PlanFor(sprite, shownSize);
    if (!plan) return nullptr;
    if (Raster* cached = cache_.Find(plan->key)) {
        if (!prepared_.empty()) prepared_.erase(plan->key);
        return cached;
    }
    // A flat sprite's raster is a few hundred pixels: quicker to make than to wait for.
    if (workers_ && !plan->flat) return GetInBackground(sprite, shownSize, *plan);
    return Make(sprite, *plan);
}

const Raster* SpriteRasters::GetInBackground(const Sprite& sprite, Vec2 shownSize, const Plan& plan) {
    const std::string file = sprite.file.string();
    int bucketsAbove = 0;
    const Raster* kept = NearestKept(file, plan.bucket, bucketsAbove);
    if (ServesAsItIs(kept, bucketsAbove, plan)) return kept;
    // A raster kept from an earlier run, small enough to read and upload within the frame's time
    // for stand-ins, shows sharp at once.
    if (fileCache_ && RasterBytes(plan.width, plan.height) <= kReadAtOnceBytes &&
        standInSeconds_ < kStandInSecondsPerFrame && !missedOnDisk_.count(plan.key))
        if (const Raster* read = ReadKept(sprite, plan)) return read;
    // A small raster of a plain file costs no more than a stand-in would: made here, in the
    // frame's time for stand-ins.
    const bool detailed = Detailed(sprite);
    const bool small = plan.width * plan.height <= kMadeAtOncePixels;
    const bool timeForIt = !detailed && standInSeconds_ < kStandInSecondsPerFrame;
    if (small && !kept && timeForIt) return MakeTimed(sprite, plan);
    // From here on the sprite shows from another raster, or not at all, until the workers are done.
    ++notFinal_;
    if (kept) {
        Ask(sprite, plan);
        return kept;
    }
    // Nothing of this sprite is kept yet: a stand-in of about kStandInPixels, at most half the
    // size it is shown at, shows until the workers have made the right size.
    std::optional<Plan> standIn = plan;
    if (!small) {
        const RasterSize shown = RasterSizeFor(sprite.pixelSize, shownSize);
        standIn = PlanFor(sprite, shownSize * StandInScale(float(shown.width) * float(shown.height)));
        if (!standIn) return nullptr;
        if (standIn->key == plan.key) {  // still a backdrop, whose one bucket serves every scale
            const float scale = StandInScale(float(plan.width) * float(plan.height));
            standIn->key = KeyOf(file, kBackdropStandInBucket);
            standIn->bucket = kBackdropStandInBucket;
            standIn->width = std::max(1, int(float(plan.width) * scale));
            standIn->height = std::max(1, int(float(plan.height) * scale));
        }
        if (const Raster* cached = cache_.Find(standIn->key)) {
            Ask(sprite, plan);
            return cached;
        }
    }
    const Raster* made = nullptr;
    if (timeForIt) {
        // Made before the workers are asked, so they do not share the processor with it.
        made = MakeTimed(sprite, *standIn);
    } else {
        // Nothing shows for a frame, and the stand-in (or a small sprite whole) the next.
        Ask(sprite, *standIn, true);
    }
    if (!small) Ask(sprite, plan);
    return made;
}

void SpriteRasters::Ask(const Sprite& sprite, const Plan& plan, bool standIn) {
    // A stand-in goes ahead, and in a group of its own: the right size does not replace it.
    const std::string file = sprite.file.string();
    workers_->Request(plan.key, standIn ? file + "#stand-in" : file, sprite.file, plan.width, plan.height,
                      standIn ? RasterWorkers::Urgency::First : RasterWorkers::Urgency::InTurn, fileCache_.get());
}

const Raster* SpriteRasters::ReadKept(const Sprite& sprite, const Plan& plan) {
    const Uint64 began = SDL_GetPerformanceCounter();
    const Raster* read = nullptr;
    if (SurfacePtr kept = KeptSvgRaster(sprite.file, plan.width, plan.height, *fileCache_)) {
        MakeRoomFor(sprite.file.string(), plan.bucket, RasterBytes(plan.width, plan.height), false);
        read = Upload(plan.key, std::move(kept), std::nullopt);
        if (read) keptBuckets_[sprite.file.string()].insert(plan.bucket);
    } else {
        // The workers make it and keep it on disk from here on; reading the file again each frame
        // while they do would only spend the frame's time.
        missedOnDisk_.insert(plan.key);
    }
    standInSeconds_ += double(SDL_GetPerformanceCounter() - began) / double(SDL_GetPerformanceFrequency());
    return read;
}

const Raster* SpriteRasters::MakeTimed(const Sprite& sprite, const Plan& plan) {
    const Uint64 began = SDL_GetPerformanceCounter();
    const Raster* made = Make(sprite, plan);
    standInSeconds_ += double(SDL_GetPerformanceCounter() - began) / double(SDL_GetPerformanceFrequency());
    return made;
}

const Raster* SpriteRasters::NearestKept(const std::string& file, int bucket, int& bucketsAbove) {
    auto buckets = keptBuckets_.find(file);
    if (buckets == keptBuckets_.end()) return nullptr;
    std::optional<int> best;
    for (auto it = buckets->second.begin(); it != buckets->second.end();) {
        if (!cache_.Contains(KeyOf(file, *it))) {
            it = buckets->second.erase(it);
            continue;
        }
        const int above = *it - bucket;
        // The smallest one above; failing that, the biggest one below (the set runs upwards).
        if (!best || *best < bucket) best = *it;
        if (above > 0) break;
        ++it;
    }
    if (!best) return nullptr;
    bucketsAbove = *best - bucket;
    return cache_.Find(KeyOf(file, *best));
}

void SpriteRasters::Take(std::vector<RasterWorkers::Finished> finished, bool frameDrawn) {
    for (RasterWorkers::Finished& done : finished) {
        std::string file;
        int bucket = 0;
        SplitKey(done.key, file, bucket);
        if (!done.surface) {
            assembling_.erase(done.key);
            Failed(file, done.error);
            continue;
        }
        const int width = done.surface->w, height = done.height;
        if (done.top == 0 && done.surface->h == height) {
            MakeRoomFor(file, bucket, RasterBytes(width, height), frameDrawn);
            if (Upload(done.key, std::move(done.surface), std::nullopt)) keptBuckets_[file].insert(bucket);
        } else if (TexturePtr texture = Assemble(done, frameDrawn)) {
            // The sizes it replaces stay on screen until the last band is in.
            MakeRoomFor(file, bucket, RasterBytes(width, height), frameDrawn);
            Keep(done.key, std::move(texture), width, height, std::nullopt);
            keptBuckets_[file].insert(bucket);
        }
    }
}

TexturePtr SpriteRasters::Assemble(RasterWorkers::Finished& band, bool frameDrawn) {
    auto at = assembling_.find(band.key);
    if (band.top == 0) {
        // Room in the budget before the texture takes its memory, as for a whole picture, beside
        // those still coming in (a new screen's backdrops come at once); the sizes it replaces
        // stay until it is whole.
        const size_t bytes = RasterBytes(band.surface->w, band.height);
        ReturnFreedTextureMemory(cache_.MakeRoom(bytes + AssemblingBytes(), frameDrawn));
        TexturePtr texture(SDL_CreateTexture(renderer_, band.surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                             band.surface->w, band.height));
        if (!texture) {
            TextureFailed(band.key);
            return nullptr;
        }
        at = assembling_.insert_or_assign(band.key, Assembly{std::move(texture), 0, bytes}).first;
    } else if (at == assembling_.end() || at->second.rows != band.top) {
        // Its first bands went with the textures (the screen changed size): it cannot be whole,
        // and is asked for again once its last band is in.
        if (at != assembling_.end()) assembling_.erase(at);
        return nullptr;
    }
    Assembly& assembly = at->second;
    const SDL_Rect rows{0, band.top, band.surface->w, band.surface->h};
    SDL_UpdateTexture(assembly.texture.get(), &rows, band.surface->pixels, band.surface->pitch);
    assembly.rows += band.surface->h;
    band.surface.reset();
    if (assembly.rows < band.height) return nullptr;
    TexturePtr whole = std::move(assembly.texture);
    assembling_.erase(at);
    return whole;
}

size_t SpriteRasters::AssemblingBytes() const {
    size_t bytes = 0;
    for (const auto& [key, assembly] : assembling_) bytes += assembly.bytes;
    return bytes;
}

void SpriteRasters::MakeRoomFor(const std::string& file, int bucket, size_t bytes, bool frameDrawn) {
    // The new raster serves every size up to an octave below it (see GetInBackground): the smaller
    // ones drawn while it was made go at once, so a window popping in through four sizes holds two
    // at most.
    size_t dropped = 0;
    std::set<int>& kept = keptBuckets_[file];
    for (auto it = kept.lower_bound(bucket - int(kBucketsPerOctave)); it != kept.end() && *it < bucket;) {
        dropped += cache_.Remove(KeyOf(file, *it));
        it = kept.erase(it);
    }
    dropped += cache_.MakeRoom(bytes + AssemblingBytes(), frameDrawn);
    ReturnFreedTextureMemory(dropped);
}

const Raster* SpriteRasters::Make(const Sprite& sprite, const Plan& plan) {
    std::string error;
    ReturnFreedTextureMemory(cache_.MakeRoom(RasterBytes(plan.width, plan.height)));
    // With workers about, what is made here is small and cheap: reading the disk for it, or writing
    // it there, would cost the frame more than making it.
    SurfacePtr surface = RasteriseSvg(sprite.file, plan.width, plan.height, error, workers_ ? nullptr : fileCache_.get());
    if (!surface) {
        Failed(sprite.file.string(), error);
        return nullptr;
    }
    const Raster* made = Upload(plan.key, std::move(surface), plan.flat);
    if (made) keptBuckets_[sprite.file.string()].insert(plan.bucket);
    return made;
}

const Raster* SpriteRasters::Upload(const std::string& key, SurfacePtr surface, std::optional<SDL_Color> flat) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        TextureFailed(key);
        return nullptr;
    }
    return Keep(key, std::move(texture), surface->w, surface->h, flat);
}

const Raster* SpriteRasters::Keep(const std::string& key, TexturePtr texture, int width, int height,
                                  std::optional<SDL_Color> flat) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return &cache_.Insert(key, Raster{std::move(texture), width, height, flat.has_value(), flat.value_or(SDL_Color{})},
                          RasterBytes(width, height));
}

void SpriteRasters::TextureFailed(const std::string& key) {
    std::string file;
    int bucket = 0;
    SplitKey(key, file, bucket);
    Failed(file, std::string("cannot become a texture (") + SDL_GetError() + ")");
}

void SpriteRasters::Failed(const std::string& file, const std::string& error) {
    // A stand-in and the worker may both fail on one file: one line says it.
    if (failed_.insert(file).second) Log("Sprite " + file + " " + error + "; it is not drawn");
}

bool SpriteRasters::Detailed(const Sprite& sprite) {
    const std::string file = sprite.file.string();
    auto known = detailed_.find(file);
    if (known == detailed_.end()) {
        std::error_code error;
        const uintmax_t bytes = std::filesystem::file_size(sprite.file, error);
        known = detailed_.emplace(file, !error && bytes > kDetailedFileBytes).first;
    }
    return known->second;
}

std::optional<SDL_Color> SpriteRasters::FlatColour(const Sprite& sprite) {
    const std::string file = sprite.file.string();
    if (auto known = flat_.find(file); known != flat_.end()) return known->second;
    if (Detailed(sprite)) return flat_[file] = std::nullopt;
    const RasterSize size = FlatRasterSize(sprite.pixelSize);
    std::string error;
    SurfacePtr probe = RasteriseSvg(sprite.file, size.width, size.height, error);
    std::optional<SDL_Color> colour;
    if (probe && probe->format->BytesPerPixel == 4 && SDL_LockSurface(probe.get()) == 0) {
        const auto* row0 = static_cast<const Uint8*>(probe->pixels);
        const Uint32 first = *reinterpret_cast<const Uint32*>(row0);
        bool flat = true;
        for (int y = 0; y < probe->h && flat; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(row0 + size_t(y) * size_t(probe->pitch));
            flat = std::all_of(row, row + probe->w, [first](Uint32 pixel) { return pixel == first; });
        }
        if (flat) {
            SDL_Color c;
            SDL_GetRGBA(first, probe->format, &c.r, &c.g, &c.b, &c.a);
            colour = c;
        }
        SDL_UnlockSurface(probe.get());
    }
    flat_[file] = colour;
    return colour;
}

}  // namespace tessera
