// event_status.h — the map's event completion statistics: how many event levels exist (one
// marker template per event and level, "Events/EventStarters/<level>/<kind>/<event>", levels
// 0 to 5) and how many of them the player has completed (the event's stored level is above
// that level). Computed once when its object starts; the free-money cash offer reads
// totalEventCompletedPercentage.
#pragma once
#include "platform/engine/component.h"

namespace redline {

class EventStatus : public rl::Component {
 public:
  static EventStatus* Instance;
  static constexpr int kLevels = 6;  // level folders 0..5

  int driftEventCount = 0, parkourEventCount = 0, speedCameraEventCount = 0, timeTrialEventCount = 0,
      jumpXEventCount = 0, streetShowEventCount = 0, totalEventCount = 0;
  int driftEventCompletedCount = 0, parkourEventCompletedCount = 0, speedCameraEventCompletedCount = 0,
      timeTrialEventCompletedCount = 0, jumpXEventCompletedCount = 0, streetShowEventCompletedCount = 0,
      totalEventCompletedCount = 0;
  float driftEventCompletedPercentage = 0, parkourEventCompletedPercentage = 0, speedCameraEventCompletedPercentage = 0,
        timeTrialEventCompletedPercentage = 0, jumpXEventCompletedPercentage = 0,
        streetShowEventCompletedPercentage = 0,
        totalEventCompletedPercentage = 0;  // fractions 0..1

  // Counts again from the content and the store.
  void GetEventsStatus();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace redline
