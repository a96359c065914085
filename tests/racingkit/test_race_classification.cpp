// test_race_classification.cpp — the standings of the race scene: finished cars first in the
// order they finished, then the cars still racing by how far round they are, the leader first.
// The trackers are stopped after the green light and their progress set by hand, so each case
// states exactly where every car is.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kit_test_world.h"
#include "racingkit/race_classification.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"

namespace redline::racingkit::test {
namespace {

constexpr float kLap = TrackManager::kLapLength;

struct RaceAtTheGreenLight {
  KitWorld w{"RaceTrack"};
  UiManager* ui = w.scene().FindComponent<UiManager>();
  RaceClassification* results = w.scene().FindComponent<RaceClassification>();

  RaceAtTheGreenLight() {
    for (int f = 0; f < 60 * 20 && ui && !ui->running; ++f) w.engine.Frame(1.f / 60);
    // One frame of racing so the classification has its entries, then the trackers stop.
    w.engine.Frame(1.f / 60);
    if (ui)
      for (auto& t : ui->carControl)
        if (t) t->SetEnabled(false);
  }
  void Place(const std::array<float, 4>& progress) {
    for (size_t i = 0; i < 4; ++i) ui->carControl[i]->_progressDistance = progress[i];
    w.engine.Frame(1.f / 60);  // the classification counts the laps the progress passed
  }
};

TEST(RaceClassification, CarsStillRacingRankByProgressBehindTheFinishedInFinishingOrder) {
  RaceAtTheGreenLight race;
  ASSERT_TRUE(race.ui && race.results);
  ASSERT_TRUE(race.ui->running) << "no green light in 20 s";
  ASSERT_EQ(race.results->entries().size(), 4u);
  ASSERT_EQ(race.ui->totalLaps, 3);

  struct Case {
    const char* what;
    std::array<float, 4> progress;  // per car, summed over laps
    std::vector<size_t> order;      // car indices, first to last
    std::vector<int> finishOrder;   // per car (0: still racing)
  };
  // Progress only grows, so each case starts where the one before left every car.
  const std::vector<Case> cases = {
      {"all in lap 1", {100, 900, 400, 1500}, {3, 1, 2, 0}, {0, 0, 0, 0}},
      {"car 0 a lap ahead, car 2 passes car 1", {kLap + 50, 950, 1200, 1600}, {0, 3, 2, 1}, {0, 0, 0, 0}},
      {"car 2 finishes, the rest keep their order behind it",
       {2 * kLap + 10, 2 * kLap + 5, 3 * kLap + 1, 2 * kLap},
       {2, 0, 1, 3},
       {0, 0, 1, 0}},
      {"car 3 finishes second from last place",
       {2 * kLap + 20, 2 * kLap + 900, 3 * kLap + 2, 3 * kLap + 5},
       {2, 3, 1, 0},
       {0, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    race.Place(c.progress);
    EXPECT_EQ(race.results->Order(), c.order) << race.results->Report();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(race.results->entries()[i].finishOrder, c.finishOrder[i]) << "car " << i;
  }
  EXPECT_FALSE(race.results->allFinished());
  EXPECT_NE(race.results->Report().find("race: not finished\nP1 car 2 "), std::string::npos) << race.results->Report();
}

}  // namespace
}  // namespace redline::racingkit::test
