// process_memory.h — what memory the game's process holds, and giving back what it has freed.
//
// The resident figure alone mixes three things: the game's own heap, pages of shared libraries
// read from disk as their code runs (a software GL driver's compiler grows this as it meets new
// shader states), and freed heap pages the allocator keeps for later. A sample tells them apart,
// so a leak (the heap grows) is not mistaken for a cache or a driver warming up.
#pragma once

namespace rl {

struct ProcessMemory {
  double residentMb = 0;   // every resident page
  double anonymousMb = 0;  // resident pages of the process's own (heap, stacks, driver buffers)
  double fileMb = 0;       // resident pages read from files (program and library code, data)
  double heapMb = 0;       // what malloc has handed out and not had back

  // The figures of this process now (zeros where the system does not tell).
  static ProcessMemory Sample();
};

// Hands the heap's free pages back to the system; returns the milliseconds it took. Freed
// memory otherwise stays resident, spread over the allocator's arenas, after a scene's assets
// or a screen's passing buffers are let go. Walks the whole heap: meant for now and then
// (scene changes, every few seconds), not for every frame.
double ReturnFreeMemory();

}  // namespace rl
