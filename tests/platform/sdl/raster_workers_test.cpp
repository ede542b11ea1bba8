#include "platform/sdl/raster_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <set>

namespace tessera {
namespace {

SurfacePtr SmallPicture() { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32)); }

std::set<std::string> KeysOf(const std::vector<RasterWorkers::Finished>& finished) {
    std::set<std::string> keys;
    for (const RasterWorkers::Finished& done : finished) keys.insert(done.key);
    return keys;
}

// A window growing through sizes asks for each in turn: while the worker is busy, a newer size of
// the same file replaces the queued one, and another file's picture keeps its place.
TEST(RasterWorkers, ANewerSizeOfAFileReplacesTheQueuedOne) {
    RasterWorkers workers(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    workers.Request("busy", "other", 0, [released](std::string&) {
        released.wait();
        return SmallPicture();
    });
    const auto picture = [](std::string&) { return SmallPicture(); };
    workers.Request("frame@1", "frame", 0, picture);
    workers.Request("frame@2", "frame", 0, picture);
    workers.Request("frame@3", "frame", 0, picture);
    workers.Request("button@1", "button", 0, picture);
    workers.Request("button@1", "button", 0, picture);  // asked again while queued: once
    release.set_value();
    const std::vector<RasterWorkers::Finished> finished = workers.FinishAll();
    EXPECT_EQ(KeysOf(finished), (std::set<std::string>{"busy", "frame@3", "button@1"}));
    EXPECT_EQ(finished.size(), 3u);
}

// A frame drawing a sprite whose picture is finished but not yet taken asks for it again: it is
// not made twice.
TEST(RasterWorkers, APictureFinishedButNotTakenIsNotMadeAgain) {
    RasterWorkers workers(1);
    std::atomic<int> made = 0;
    const auto picture = [&made](std::string&) {
        ++made;
        return SmallPicture();
    };
    workers.Request("frame@1", "frame", 0, picture);
    while (made == 0) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // it waits to be taken
    workers.Request("frame@1", "frame", 0, picture);
    EXPECT_EQ(workers.FinishAll().size(), 1u);
    EXPECT_EQ(made, 1);
    workers.Request("frame@1", "frame", 0, picture);
    EXPECT_EQ(workers.FinishAll().size(), 1u) << "once taken, it may be asked for again";
}

// A big picture comes in bands of rows, in order, each handed over as it is made: together they
// are the whole picture.
TEST(RasterWorkers, ABigPictureComesInBandsThatMakeItUp) {
    RasterWorkers workers(2);
    const std::filesystem::path frame = std::filesystem::path(TESSERA_SOURCE_ASSETS) / "sprites" / "window_frame.svg";
    workers.Request("frame@4", "frame", frame, 1200, 1400);
    const std::vector<RasterWorkers::Finished> bands = workers.FinishAll();
    ASSERT_GT(bands.size(), 1u);
    int rows = 0;
    for (const RasterWorkers::Finished& band : bands) {
        ASSERT_TRUE(band.surface) << band.error;
        EXPECT_EQ(band.key, "frame@4");
        EXPECT_EQ(band.top, rows) << "in order, none missing";
        EXPECT_EQ(band.height, 1400);
        EXPECT_EQ(band.surface->w, 1200);
        EXPECT_LE(size_t(band.surface->w) * size_t(band.surface->h) * 4, RasterWorkers::kBandBytes);
        rows += band.surface->h;
        EXPECT_EQ(band.last, rows == 1400);
    }
    EXPECT_EQ(rows, 1400);

    // Another picture holding most of the bytes that may be in flight holds back the full bands,
    // and the short last one waits its turn behind them.
    std::promise<void> go;
    std::shared_future<void> going = go.get_future().share();
    workers.Request("big", "big", RasterWorkers::kBytesInFlight - RasterWorkers::kBandBytes / 2,
                    [going](std::string&) {
                        going.wait();
                        return SmallPicture();
                    });
    workers.Request("frame@4 again", "frame", frame, 1200, 1400);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // time for a band to slip ahead
    go.set_value();
    rows = 0;
    for (const RasterWorkers::Finished& band : workers.FinishAll()) {
        if (band.key != "frame@4 again") continue;
        EXPECT_EQ(band.top, rows) << "in order";
        rows += band.surface ? band.surface->h : 0;
    }
    EXPECT_EQ(rows, 1400);

    // A newer size replaces all the bands of one not begun.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    workers.Request("busy", "other", 0, [released](std::string&) {
        released.wait();
        return SmallPicture();
    });
    workers.Request("busy too", "another", 0, [released](std::string&) {
        released.wait();
        return SmallPicture();
    });
    workers.Request("frame@3", "frame", frame, 1010, 1178);
    workers.Request("frame@2", "frame", frame, 849, 990);
    release.set_value();
    EXPECT_EQ(KeysOf(workers.FinishAll()), (std::set<std::string>{"busy", "busy too", "frame@2"}));
}

// Pictures not taken yet hold back the queue by their bytes; waiting for all of them still ends,
// with every picture asked for.
TEST(RasterWorkers, FinishingAllTakesThePicturesThatHoldBackTheQueue) {
    RasterWorkers workers(2);
    const size_t big = size_t(5) << 20;  // two of these are more than may wait at once
    std::set<std::string> asked;
    for (int i = 0; i < 4; ++i) {
        const std::string key = "picture " + std::to_string(i);
        asked.insert(key);
        workers.Request(key, key, big, [](std::string&) { return SmallPicture(); });
    }
    EXPECT_EQ(KeysOf(workers.FinishAll()), asked);
    EXPECT_TRUE(workers.TakeFinished().empty());
}

// Where no thread can be started (a browser page without shared memory) the queue is worked on
// the calling thread as the finished pictures are taken: a few milliseconds a turn, so a frame
// never makes a whole screenful; waiting for all still makes every one.
TEST(RasterWorkers, WithoutThreadsTheQueueIsWorkedInShortTurnsOnTheCallingThread) {
    RasterWorkers workers(RasterWorkers::kInTurns);
    const std::thread::id caller = std::this_thread::get_id();
    int made = 0;
    bool elsewhere = false;
    const auto slowPicture = [&](std::string&) {
        ++made;
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return SmallPicture();
    };
    std::set<std::string> asked;
    for (int i = 0; i < 10; ++i) {
        asked.insert("sprite " + std::to_string(i));
        workers.Request("sprite " + std::to_string(i), "sprite " + std::to_string(i), 0, slowPicture);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(made, 0) << "nothing is made until the pictures are taken";
    // Two 3 ms pictures outlast a turn: a turn makes one or two, never the whole queue.
    std::set<std::string> taken = KeysOf(workers.TakeFinished());
    EXPECT_GE(taken.size(), 1u);
    EXPECT_LE(taken.size(), 2u);
    for (int turn = 0; turn < 20 && taken.size() < asked.size(); ++turn) taken.merge(KeysOf(workers.TakeFinished()));
    EXPECT_EQ(taken, asked);
    EXPECT_FALSE(elsewhere) << "every picture is made on the calling thread";

    // Pictures held back by the bytes waiting to be taken: waiting for all takes them as it goes.
    for (int i = 0; i < 4; ++i)
        workers.Request("big " + std::to_string(i), "big " + std::to_string(i), size_t(5) << 20,
                        [](std::string&) { return SmallPicture(); });
    EXPECT_EQ(workers.FinishAll().size(), 4u);
    EXPECT_FALSE(elsewhere);
}

}  // namespace
}  // namespace tessera
