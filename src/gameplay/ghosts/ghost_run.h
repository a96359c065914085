// ghost_run.h — one recorded Time Trial run: which course it was driven on, the car's pose at a
// fixed rate and the run time at every checkpoint passed. The recorder fills it, the codec
// (ghost_codec.h) turns it into bytes for the save, the replayer drives the see-through car by it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace redline {

struct GhostRun {
  // Poses a second. Samples are taken on physics steps (50 a second), every fifth one.
  static constexpr int kSampleRate = 10;

  struct Pose {
    rl::Vec3 position{0};                    // world, metres
    rl::Quat rotation = rl::IdentityQuat();  // world
  };

  // Which run this is: an event, its level, and the course it was driven on (CourseSignature of
  // the course's checkpoints and laps), so a record is only ever replayed on the same course.
  std::string eventType;  // "TimeTrial"
  std::string eventNo;    // "0".."6"
  int level = 0;          // the event's stored level when it was driven
  uint32_t course = 0;
  std::string carID;  // the car it was driven with ("010")

  int sampleRate = kSampleRate;
  std::vector<Pose> poses;    // poses[i] at i / sampleRate seconds after GO!
  std::vector<float> splits;  // seconds after GO! at each checkpoint passed, laps included
  float totalTime = 0;        // seconds from GO! to the finish (the last split)

  // Seconds the poses cover.
  float duration() const { return poses.empty() ? 0.f : float(poses.size() - 1) / float(sampleRate); }
};

// The time against the ghost at a checkpoint as the dashboard shows it: `seconds` is this run's
// time there minus the ghost's, so ahead is negative ("-1.24"), behind positive ("+0.36"), and
// a tie "0.00". Hundredths, rounded to the nearest.
std::string GhostSplitText(float seconds);

// A number that names a course: its checkpoints' positions (to the centimetre) and its laps.
uint32_t CourseSignature(const std::vector<rl::Vec3>& checkpoints, int laps);

}  // namespace redline
