#include "platform/sdl/render_to_png.h"

#include <sys/stat.h>

#include "platform/draw_list.h"
#include "platform/sdl/sdl_test_support.h"

namespace tessera::testing {
namespace {

using RenderToPngTest = ScratchTest;

// A FIFO kept `tessera shot --out` and a scenario's `shot` waiting for ever for a reader; a device
// would have taken the picture and kept nothing.
TEST_F(RenderToPngTest, WritesOnlyARegularFileOrANewOne) {
    ASSERT_EQ(::mkfifo((scratch / "fifo.png").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", scratch / "null.png");
    for (const char* name : {"fifo.png", "null.png"}) {
        std::string error;
        EXPECT_FALSE(RenderToPng(DrawList{}, 10, 10, scratch / name, error, kAssets)) << name;
        EXPECT_EQ(error, "Cannot write " + (scratch / name).string() +
                             ": it is not a regular file (a FIFO, a device or a socket).");
    }
    std::string error;
    EXPECT_TRUE(RenderToPng(DrawList{}, 10, 10, scratch / "new.png", error, kAssets)) << error;
    EXPECT_TRUE(RenderToPng(DrawList{}, 10, 10, scratch / "new.png", error, kAssets)) << "written over: " << error;
}

}  // namespace
}  // namespace tessera::testing
