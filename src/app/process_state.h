// process_state.h — puts the game's process-wide state back as a freshly started process has
// it: TheManager's records, the scene loader's target, the controllers' instance pointers and
// start values, the touch controls' shared inputs and sensitivities, the lens flares' pivots,
// the drive inputs, the rewarded-video timer and the input kind in use.
//
// The game itself never needs it (a process starts once); tests and tools that run several
// games in one process call it before each, with no scene loaded.
#pragma once

namespace redline {

void ResetProcessState();

}  // namespace redline
