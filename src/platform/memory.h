#pragma once
// Handing freed memory back to the system.

namespace tessera {

/// Gives the system back the pages of blocks the game has freed. The allocator keeps a freed big
/// block (a texture) between smaller live ones, so without this the process keeps the high-water
/// mark of every screen it ever showed. Costs a walk of the heap: call it after freeing megabytes,
/// not every frame.
void ReturnFreedMemory();

}  // namespace tessera
