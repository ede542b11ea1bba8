#pragma once
// Handing freed memory back to the system, and holding on to less of it.

namespace tessera {

/// Gives the system back the pages of blocks the game has freed. The allocator keeps a freed big
/// block (a texture) between smaller live ones, so without this the process keeps the high-water
/// mark of every screen it ever showed. Costs a walk of the heap: call it after freeing megabytes,
/// not every frame.
void ReturnFreedMemory();

/// Sets the allocator up to hold no more than the game uses. One pool of memory for all threads
/// instead of one per thread: a software OpenGL starts a thread per core, each would hold a pool of
/// its own, and the game allocates little outside its main thread. And big blocks (pictures being
/// rasterised, texture uploads) always mapped on their own, so they go back to the system the
/// moment they are freed: by default the allocator raises that threshold after each big block it
/// frees and keeps the next ones in its heap. Call before any thread starts.
void KeepAllocatorLean();

}  // namespace tessera
