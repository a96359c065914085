// race_classification.h — every car's lap times and the finishing order, shown on the results
// board when the player has finished and printed on request.
//
// From the green light (the race frame's `running`) it watches each car's tracker: the game
// time at which its lap count goes up is a lap done. A car has finished when it has done
// `totalLaps`; the order is the order of finishing, then (for cars still racing) by laps done
// and progress. The board reads "PROVISIONAL RESULTS" while anyone is still racing and
// "FINAL RESULTS" once all have finished; each row names the position, the driver, the race
// time (or "LAP n" while racing), the best lap and the gap to the winner.
//
// Operation (by name): PrintRaceReport — writes the lap times and the order to standard output.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace rl {
class Label;
}

namespace redline::racingkit {

class UiManager;

class RaceClassification : public rl::Component {
 public:
  struct Entry {
    std::string name;
    std::vector<double> laps;  // seconds of each lap done
    double finishTime = -1;    // race seconds when it finished, -1 while racing
    int finishOrder = 0;       // 1 for the winner, 0 while racing
  };

  rl::Ref<UiManager> race;
  std::vector<std::string> names;  // the drivers, car by car
  rl::Ref<rl::Label> resultsTitle;
  std::array<rl::Ref<rl::Label>, 4> resultRows;

  const std::vector<Entry>& entries() const { return entries_; }
  // Car indices from first to last.
  std::vector<size_t> Order() const;
  bool allFinished() const;
  // "1:02.35"
  static std::string FormatTime(double seconds);
  // The report PrintRaceReport writes.
  std::string Report() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  std::vector<Entry> entries_;
  std::vector<double> lastLapStart_;
  std::vector<int> lapsSeen_;
  int finishedCount_ = 0;
  bool started_ = false;
};

}  // namespace redline::racingkit
