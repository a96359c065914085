// process_memory.cpp — reading /proc/self/status and glibc's allocator figures.
#include "platform/device/process_memory.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rl {

ProcessMemory ProcessMemory::Sample() {
  ProcessMemory m;
  double shmemMb = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // Lines such as "RssAnon:     12345 kB".
    std::istringstream in(line);
    std::string key;
    double kb = 0;
    if (!(in >> key >> kb)) continue;
    const double mb = kb / 1024.0;
    if (key == "VmRSS:") m.residentMb = mb;
    else if (key == "RssAnon:") m.anonymousMb = mb;
    else if (key == "RssFile:") m.fileMb = mb;
    else if (key == "RssShmem:") shmemMb = mb;
  }
  // Shared memory (the window's image shared with the X server) counts with the process's own.
  m.anonymousMb += shmemMb;
#if defined(__GLIBC__)
  const struct mallinfo2 heap = mallinfo2();
  m.heapMb = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
#endif
  return m;
}

double ReturnFreeMemory() {
  const auto start = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace rl
