// ghost_store.cpp — reading, checking and storing ghost records (see ghost_store.h).
#include "gameplay/ghosts/ghost_store.h"

#include "gameplay/ghosts/ghost_codec.h"
#include "platform/engine/log.h"
#include "save/base64.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

std::string GhostKey(std::string_view eventType, std::string_view eventNo, int level) {
  return keys::Ghost(eventType, eventNo, level);
}

namespace {
// The record under its key, checked whole; what is wrong is logged when `log` is set.
std::optional<GhostRun> Read(std::string_view eventType, std::string_view eventNo, int level, uint32_t course,
                             bool log) {
  const std::string key = GhostKey(eventType, eventNo, level);
  if (!SaveData::HasKey(key)) return std::nullopt;
  auto ignore = [&](const std::string& what) -> std::optional<GhostRun> {
    if (log) rl::LogWarning("ghost: the record " + key + " " + what + "; it is ignored");
    return std::nullopt;
  };
  const auto bytes = Base64Decode(SaveData::GetString(key));
  if (!bytes) return ignore("is not Base64 text");
  std::string why;
  std::optional<GhostRun> run = DecodeGhost(*bytes, &why);
  if (!run) return ignore("is " + why);
  if (run->eventType != eventType || run->eventNo != eventNo || run->level != level)
    return ignore("holds a run of " + run->eventType + " " + run->eventNo + " at level " + std::to_string(run->level));
  if (run->course != course) return ignore("was driven on another course");
  if (run->splits.empty()) return ignore("has no checkpoint times");
  return run;
}
}  // namespace

std::optional<GhostRun> LoadGhost(std::string_view eventType, std::string_view eventNo, int level, uint32_t course) {
  return Read(eventType, eventNo, level, course, /*log=*/true);
}

std::optional<GhostRun> FindGhost(std::string_view eventType, std::string_view eventNo, int level, uint32_t course,
                                  int maxLevel) {
  if (auto own = LoadGhost(eventType, eventNo, level, course)) return own;
  // Records of other levels are only candidates: one of another course is no fault.
  std::optional<GhostRun> best;
  for (int l = 0; l <= maxLevel; ++l) {
    if (l == level) continue;
    if (auto run = Read(eventType, eventNo, l, course, /*log=*/false);
        run && (!best || run->totalTime < best->totalTime))
      best = std::move(run);
  }
  return best;
}

bool StoreGhostIfBest(const GhostRun& run) {
  if (run.poses.empty() || run.splits.empty()) return false;
  // (What is wrong with a record was said when it was read for the attempt.)
  if (auto old = Read(run.eventType, run.eventNo, run.level, run.course, /*log=*/false);
      old && old->totalTime <= run.totalTime)
    return false;
  const std::vector<uint8_t> bytes = EncodeGhost(run);
  SaveData::Batch batch;
  SaveData::SetString(GhostKey(run.eventType, run.eventNo, run.level), Base64Encode(bytes));
  return true;
}

bool GhostsEnabled() { return SaveData::GetInt(keys::kGhostsOff) != 1; }
void SetGhostsEnabled(bool enabled) { SaveData::SetInt(keys::kGhostsOff, enabled ? 0 : 1); }

}  // namespace redline
