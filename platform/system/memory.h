// Giving freed memory back to the system, so that a large picture read once (a settings
// dialog's natural-size picture, a puzzle built again) does not stay in the process's memory.
#pragma once

// From now on each block of 256 KB or more has pages of its own, returned as soon as it is
// freed (the allocator would otherwise keep ever larger ones in its heap after the first frees).
void KeepLargeBlocksApart();

// Returns the free pages of the heap.
void ReturnFreeMemory();
