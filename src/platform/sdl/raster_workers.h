#pragma once
// Rasterises SVG files (and makes other pictures, such as texts) on worker threads, so a frame
// that meets a sprite at a new size asks for it and goes on: a window frame at 1080x1920 takes
// longer to rasterise than a whole frame may last. Only pictures are made here; textures are made
// from them on the thread that owns the renderer. A big picture comes in bands of rows, each
// handed over as it is made, so it is never held whole beside the texture it becomes.
//
// Where there are no threads (a browser page without shared memory) the same queue is worked on
// the calling thread instead, a turn of a few milliseconds each time the finished pictures are
// taken, so a frame still never waits for a whole big picture.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace tessera {

class RasterFileCache;

/// Makes pictures off the main thread (or in turns between frames), so a new screen does not stall a frame.
class RasterWorkers {
public:
    /// One picture, or one band of it, made and waiting to become a texture.
    struct Finished {
        /// The key it was asked under.
        std::string key;
        SurfacePtr surface;  ///< null when the file could not be rasterised
        /// Why it could not be made; empty when it was.
        std::string error;
        size_t bytes = 0;  ///< what the picture counts while it waits to be taken
        int top = 0;     ///< the first row of the whole picture this one holds
        int height = 0;  ///< rows of the whole picture
        bool last = true;  ///< no more bands of the key follow (also when it failed)
    };

    /// Pictures bigger than this come in bands of about this size.
    static constexpr size_t kBandBytes = size_t(1) << 20;
    /// Pictures being made or waiting to become textures may hold this much together (one picture
    /// may always be made, however big): a band for each worker, and a new screen's backdrops are
    /// made one after another, not all at once beside the textures they become.
    static constexpr size_t kBytesInFlight = size_t(3) << 20;

    /// A worker count that starts no thread: the jobs are worked in turns inside TakeFinished.
    static constexpr int kInTurns = -1;
    /// Starts `threads` workers; with none (0 or kInTurns), works the jobs in turns.
    explicit RasterWorkers(int threads);
    /// Drops what is queued and waits for the pictures being made.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    /// Whether a request waits its turn or goes ahead of the queue (a stand-in a screen needs now).
    enum class Urgency { InTurn, First };
    /// Asks for `file` rasterised to fit `width` x `height` under `key`, unless that key is queued,
    /// being made, or made and not taken yet. A queued request of the same `group` (the same file)
    /// not begun yet is replaced: a window growing through sizes wants only its newest. `First`
    /// goes ahead of the queue. The bands of a picture come in order, one after another. With a
    /// `cache` (which outlives the workers), pictures kept there are read back and those made kept.
    void Request(const std::string& key, const std::string& group, const std::filesystem::path& file, int width,
                 int height, Urgency urgency = Urgency::InTurn, RasterFileCache* cache = nullptr);
    /// Makes a picture that `make` makes (null with a reason in its argument when it cannot), as
    /// Request does; `bytes` is about what it will hold.
    using Maker = std::function<SurfacePtr(std::string& error)>;
    /// The same, for a picture made in code (a text at a new size) rather than read from a file.
    void Request(const std::string& key, const std::string& group, size_t bytes, Maker make,
                 Urgency urgency = Urgency::InTurn);
    /// The pictures finished and not taken yet, in the order they finished, as many as hold
    /// `maxBytes` together (the first whatever its size). Without worker threads, first works the
    /// queue for one turn: jobs begun within kTurnSeconds (at least one).
    std::vector<Finished> TakeFinished(size_t maxBytes = SIZE_MAX);
    /// How long a turn on the calling thread starts new jobs: with the frame's own work it stays
    /// inside a 60 Hz frame on a phone.
    static constexpr double kTurnSeconds = 0.004;
    /// Forgets what is queued and throws away what is being made (the sizes asked for are stale).
    void Forget();
    /// Waits until every picture asked for is made and returns those not taken yet.
    std::vector<Finished> FinishAll();

    /// A worker for each core the main thread and the graphics driver leave, and no more than a
    /// screenful of new sprites needs; kInTurns where the program cannot start threads.
    static int DefaultThreads();

private:
    struct Job {
        std::string key, group;
        size_t bytes = 0;
        Maker make;
        int top = 0, height = 0;  ///< the band's place; height 0: the picture's own, in one piece
        bool last = true;
    };
    /// Queues the bands of one picture, as Request says.
    void Enqueue(std::vector<Job> bands, Urgency urgency);
    void Work();
    /// Makes the picture of the queued `next` with the mutex released, and files it as finished.
    void Run(std::unique_lock<std::mutex>& lock, std::deque<Job>::iterator next);
    /// Without worker threads: makes queued pictures until the time is up (at least one) or none
    /// may start. Called with the mutex held.
    void RunTurn(std::unique_lock<std::mutex>& lock, double seconds);
    /// The first queued job that may start now: none of its group is being made, and the pictures
    /// in flight leave room for it. Called with the mutex held.
    std::deque<Job>::iterator NextJob();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::set<std::string> wanted_;  ///< keys queued, being made or finished and not taken
    std::set<std::string> runningGroups_;
    std::vector<Finished> finished_;
    uint64_t generation_ = 0;  ///< raised by Forget: pictures begun before it are thrown away
    size_t bytesInFlight_ = 0;  ///< of pictures being made or finished and not taken
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tessera
