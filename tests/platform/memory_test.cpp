#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace tessera {
namespace {

[[maybe_unused]] long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Blocks freed under a live one stay with the allocator until they are handed back; handing them
// back must return their pages to the system (it once compiled to nothing).
TEST(Memory, FreedBlocksGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "needs the C library's own allocator";
#else
    std::vector<void*> blocks;
    for (int i = 0; i < 512; ++i) {
        blocks.push_back(std::malloc(64 * 1024));  // under the size the allocator maps on its own
        std::memset(blocks.back(), 1, 64 * 1024);
    }
    void* pin = std::malloc(64);  // keeps the freed blocks below the top of the heap
    for (void* block : blocks) std::free(block);
    const long before = ResidentKilobytes();
    ReturnFreedMemory();
    const long after = ResidentKilobytes();
    std::free(pin);
    EXPECT_LT(after, before - 16 * 1024) << "32 MB were freed; at least half of it goes back";
#endif
}

}  // namespace
}  // namespace tessera
