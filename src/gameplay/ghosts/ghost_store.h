// ghost_store.h — the ghost records in the save: one per Time Trial and level, the best finished
// run there.
//
// A record is stored under GhostKey(event type, number, level) as the Base64 text of its bytes
// (ghost_codec.h), beside the event's other keys, and written in one batch with nothing else.
// Reading checks it whole: a record that cannot be read (damaged, cut short, another version) or
// that belongs elsewhere (another event or level, or a course that has changed since) is
// ignored with one log line, and the run it would have been is simply not shown.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/ghosts/ghost_run.h"

namespace redline {

// "GhostTimeTrial" + number + "Level" + level, e.g. "GhostTimeTrial3Level0".
std::string GhostKey(std::string_view eventType, std::string_view eventNo, int level);

// The record stored for this event at this level, when there is one and it was driven on
// `course`.
std::optional<GhostRun> LoadGhost(std::string_view eventType, std::string_view eventNo, int level, uint32_t course);

// The ghost to race on an attempt at `level`: the record of that level, or else the fastest
// record of the same event at another level (0 to `maxLevel`) driven on the same course.
std::optional<GhostRun> FindGhost(std::string_view eventType, std::string_view eventNo, int level, uint32_t course,
                                  int maxLevel = 5);

// Stores `run` as its level's record when there is no usable record there or `run` is faster.
// Returns whether it was stored.
bool StoreGhostIfBest(const GhostRun& run);

// The setting: whether ghosts are shown ("GhostsOff" 1 turns them off).
bool GhostsEnabled();
void SetGhostsEnabled(bool enabled);

}  // namespace redline
