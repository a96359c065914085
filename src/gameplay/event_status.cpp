// event_status.cpp — counting event levels and the completed ones.
#include "gameplay/event_status.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

EventStatus* EventStatus::Instance = nullptr;

namespace {
float Fraction(int done, int count) { return count > 0 ? std::clamp(float(done) / float(count), 0.f, 1.f) : 0.f; }
}  // namespace

void EventStatus::Awake() {
  // A new visit's statistics take over from the last visit's, which is being destroyed.
  if (!Instance || Instance->destroyed()) Instance = this;
}

void EventStatus::Start() { GetEventsStatus(); }

void EventStatus::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EventStatus::GetEventsStatus() {
  struct Kind {
    const char* name;
    int* count;
    int* completed;
    float* percentage;
  };
  const Kind kinds[] = {
      {"DriftExtreme", &driftEventCount, &driftEventCompletedCount, &driftEventCompletedPercentage},
      {"Parkour", &parkourEventCount, &parkourEventCompletedCount, &parkourEventCompletedPercentage},
      {"SpeedCamera", &speedCameraEventCount, &speedCameraEventCompletedCount, &speedCameraEventCompletedPercentage},
      {"TimeTrial", &timeTrialEventCount, &timeTrialEventCompletedCount, &timeTrialEventCompletedPercentage},
      {"JumpX", &jumpXEventCount, &jumpXEventCompletedCount, &jumpXEventCompletedPercentage},
      {"StreetShow", &streetShowEventCount, &streetShowEventCompletedCount, &streetShowEventCompletedPercentage},
  };
  rl::Resources& r = engine().resources();
  totalEventCount = totalEventCompletedCount = 0;
  for (const Kind& k : kinds) {
    *k.count = *k.completed = 0;
    // One template per event and level; the level is done once the event's stored level is
    // above it. An event without a template beyond its stored level counts as all done.
    for (int p = 0; p < kLevels; ++p) {
      const std::string folder = "Events/EventStarters/" + std::to_string(p) + "/" + k.name;
      for (const std::string& path : r.List(folder)) {
        const std::string eventNo = path.substr(path.find_last_of('/') + 1);
        ++*k.count;
        if (SaveData::GetInt(keys::Event(k.name, eventNo)) > p) ++*k.completed;
      }
    }
    *k.percentage = Fraction(*k.completed, *k.count);
    totalEventCount += *k.count;
    totalEventCompletedCount += *k.completed;
  }
  totalEventCompletedPercentage = Fraction(totalEventCompletedCount, totalEventCount);
}

}  // namespace redline
