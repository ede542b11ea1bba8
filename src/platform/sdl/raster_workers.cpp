#include "platform/sdl/raster_workers.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "platform/sdl/svg_raster.h"
#include "platform/threads.h"

namespace tessera {

namespace {
constexpr int kMaxThreads = 3;
size_t BytesOf(int width, int height) { return size_t(width) * size_t(height) * 4; }
}  // namespace

int RasterWorkers::DefaultThreads() {
    if (!kThreadsAvailable) return kInTurns;
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMaxThreads);
}

RasterWorkers::RasterWorkers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void RasterWorkers::Request(const std::string& key, const std::string& group, const std::filesystem::path& file,
                            int width, int height, Urgency urgency, RasterFileCache* cache) {
    const int bandRows = std::max(1, int(kBandBytes / BytesOf(std::max(width, 1), 1)));
    if (height <= bandRows) {
        Request(key, group, BytesOf(width, height),
                [file, width, height, cache](std::string& error) {
                    return RasteriseSvg(file, width, height, error, cache);
                },
                urgency);
        return;
    }
    std::vector<Job> bands;
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        bands.push_back({key, group, BytesOf(width, rows),
                         [file, width, height, top, rows, cache](std::string& error) {
                             return RasteriseSvgRows(file, width, height, top, rows, error, cache);
                         },
                         top, height, top + rows == height});
    }
    Enqueue(std::move(bands), urgency);
}

void RasterWorkers::Request(const std::string& key, const std::string& group, size_t bytes, Maker make,
                            Urgency urgency) {
    std::vector<Job> whole;
    whole.push_back({key, group, bytes, std::move(make)});
    Enqueue(std::move(whole), urgency);
}

void RasterWorkers::Enqueue(std::vector<Job> bands, Urgency urgency) {
    {
        std::lock_guard lock(mutex_);
        const std::string& key = bands.front().key;
        if (wanted_.count(key)) return;
        wanted_.insert(key);
        const std::string& group = bands.front().group;
        // A picture of the group whose first band is still queued has not begun: this one takes
        // its place. One that has begun is finished first.
        auto notBegun = [&](const Job& queued) { return queued.group == group && queued.top == 0; };
        auto same = std::find_if(queue_.begin(), queue_.end(), notBegun);
        auto at = queue_.end();
        if (same != queue_.end()) {
            const std::string replaced = same->key;
            wanted_.erase(replaced);
            at = queue_.erase(same, std::find_if(same, queue_.end(), [&](const Job& j) { return j.key != replaced; }));
        } else if (urgency == Urgency::First) {
            at = queue_.begin();
        }
        queue_.insert(at, std::make_move_iterator(bands.begin()), std::make_move_iterator(bands.end()));
    }
    wake_.notify_all();
}

std::vector<RasterWorkers::Finished> RasterWorkers::TakeFinished(size_t maxBytes) {
    std::vector<Finished> taken;
    {
        std::unique_lock lock(mutex_);
        if (threads_.empty()) RunTurn(lock, kTurnSeconds);
        size_t bytes = 0;
        auto end = finished_.begin();
        for (; end != finished_.end() && (end == finished_.begin() || bytes + end->bytes <= maxBytes); ++end)
            bytes += end->bytes;
        taken.assign(std::make_move_iterator(finished_.begin()), std::make_move_iterator(end));
        finished_.erase(finished_.begin(), end);
        bytesInFlight_ -= bytes;
        for (const Finished& done : taken)
            if (done.last) wanted_.erase(done.key);
    }
    if (!taken.empty()) wake_.notify_all();
    return taken;
}

void RasterWorkers::Forget() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    wanted_.clear();
    for (const Finished& done : finished_) bytesInFlight_ -= done.bytes;
    finished_.clear();
    ++generation_;
}

std::vector<RasterWorkers::Finished> RasterWorkers::FinishAll() {
    std::vector<Finished> all;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Pictures not taken hold back the queue by their bytes: they are taken as they come.
        if (threads_.empty()) RunTurn(lock, std::numeric_limits<double>::infinity());
        idle_.wait(lock, [this] { return running_ == 0 && NextJob() == queue_.end(); });
        for (Finished& done : finished_) {
            bytesInFlight_ -= done.bytes;
            if (done.last) wanted_.erase(done.key);
            all.push_back(std::move(done));
        }
        finished_.clear();
        if (queue_.empty()) return all;
        wake_.notify_all();
    }
}

std::deque<RasterWorkers::Job>::iterator RasterWorkers::NextJob() {
    // A job held back by the bytes in flight holds back the later jobs of its group too: the
    // bands of a picture come in order, and a small last band does not slip ahead.
    std::set<std::string_view> heldBack;
    for (auto job = queue_.begin(); job != queue_.end(); ++job) {
        if (runningGroups_.count(job->group) || heldBack.count(job->group)) continue;
        if (bytesInFlight_ == 0 || bytesInFlight_ + job->bytes <= kBytesInFlight) return job;
        heldBack.insert(job->group);
    }
    return queue_.end();
}

void RasterWorkers::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // One picture of a file at a time: a window growing through sizes keeps its newest size
        // queued (replacing the older ones) instead of rasterising them all at once.
        auto next = queue_.end();
        wake_.wait(lock, [&] {
            next = NextJob();
            return stopping_ || next != queue_.end();
        });
        if (stopping_) return;
        Run(lock, next);
    }
}

void RasterWorkers::RunTurn(std::unique_lock<std::mutex>& lock, double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    for (auto next = NextJob(); next != queue_.end(); next = NextJob()) {
        Run(lock, next);
        if (std::chrono::duration<double>(Clock::now() - began).count() >= seconds) return;
    }
}

void RasterWorkers::Run(std::unique_lock<std::mutex>& lock, std::deque<Job>::iterator next) {
    Job job = std::move(*next);
    queue_.erase(next);
    runningGroups_.insert(job.group);
    const size_t bytes = job.bytes;
    bytesInFlight_ += bytes;
    const uint64_t generation = generation_;
    ++running_;
    lock.unlock();
    Finished done{job.key, nullptr, {}, bytes, job.top, job.height, job.last};
    done.surface = job.make(done.error);
    if (done.surface && done.height == 0) done.height = done.surface->h;
    lock.lock();
    --running_;
    runningGroups_.erase(job.group);
    if (generation != generation_ || !done.surface) {
        bytesInFlight_ -= bytes;  // nothing is held for it any more
        done.bytes = 0;
    }
    if (generation == generation_ && !done.surface && !done.last) {
        // The rest of a picture that cannot be made need not be tried.
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == job.key; }),
                     queue_.end());
        done.last = true;
    }
    // Still wanted until taken: a frame drawing the sprite before then would ask again.
    if (generation == generation_) finished_.push_back(std::move(done));
    idle_.notify_all();
    wake_.notify_all();  // a job of the group just finished may start now
}

}  // namespace tessera
