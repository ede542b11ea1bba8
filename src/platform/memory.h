#pragma once
// Handing freed memory back to the system, and holding on to less of it.

namespace tessera {

/// Gives the system back the pages of blocks the game has freed. The allocator keeps a freed big
/// block (a texture) between smaller live ones, so without this the process keeps the high-water
/// mark of every screen it ever showed. Costs a walk of the heap: call it after freeing megabytes,
/// not every frame.
void ReturnFreedMemory();

/// Lets the allocator keep one pool of memory for all threads instead of one per thread. A software
/// OpenGL starts a thread per core, and each would hold a pool of its own; the game allocates
/// little outside its main thread (the music worker, once), so the pools cost resident memory and
/// buy nothing. Call before any thread starts.
void ShareAllocatorPools();

}  // namespace tessera
