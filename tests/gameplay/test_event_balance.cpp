// test_event_balance.cpp — every timed course of the Freeroam map at every level, driven headless by a
// route-following driver with the new player's car (010) from the marker: a Time Trial along its
// checkpoints (every lap), a Street Show along its arena's loop through the boxes in its way. Each must
// finish with a share of its time left that shrinks with the level: 20 % at level 0 down to 5 % at
// level 5. The drive times go to event_drive_times.out (one "Kind/number/level seconds" a line, in the
// test's working folder), from which tools/event_drive_times.json is refreshed (see README).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "controls/drive_inputs.h"
#include "gameplay/events/checkpoint_keeper.h"
#include "gameplay/world/event_properties.h"
#include "map_fixture.h"
#include "route_driver.h"
#include "platform/engine/templates.h"

namespace redline::test {

namespace {

constexpr int kLevels = 6;

struct Course {
  std::string kind;
  int number = 0, level = 0;
};

void PrintTo(const Course& c, std::ostream* os) { *os << c.kind << " " << c.number << " at level " << c.level; }

std::vector<Course> AllTimedCourses() {
  std::vector<Course> out;
  for (int level = 0; level < kLevels; ++level) {
    for (int n = 0; n < 7; ++n) out.push_back({"TimeTrial", n, level});
    for (int n = 0; n < 5; ++n) out.push_back({"StreetShow", n, level});
  }
  return out;
}

// The share of the limit that must be left, from 20 % at level 0 to 5 % at level 5.
float RequiredSpare(int level) { return 0.20f - 0.03f * float(level); }

std::string Name(const testing::TestParamInfo<Course>& info) {
  return info.param.kind + "_" + std::to_string(info.param.number) + "_level" + std::to_string(info.param.level);
}

}  // namespace

class EventBalance : public MapTest, public testing::WithParamInterface<Course> {};

TEST_P(EventBalance, CourseCanBeWonWithTimeToSpare) {
  const Course& c = GetParam();
  for (rl::GameObject* traffic : engine->activeScene()->FindObjectsWithTag("trafficCar")) traffic->SetActive(false);

  const std::string markerPath =
      "Events/EventStarters/" + std::to_string(c.level) + "/" + c.kind + "/" + std::to_string(c.number);
  rl::GameObject* marker = rl::Instantiate(markerPath);
  ASSERT_NE(marker, nullptr) << markerPath;
  rl::GameObject* trigger = marker->child(0);
  const EventProperties& record = *trigger->GetComponent<EventProperties>();
  const rl::Vec3 start = trigger->transform().position();
  const float startYaw = trigger->transform().eulerAngles().y;
  const float limit = record.time;
  const int lap = record.lap;
  const int required = record.requiredPointsToComplete;
  marker->SetActive(false);  // the markers hide during an event

  const bool show = c.kind == "StreetShow";
  const std::string coursePath = "Events/" + std::to_string(c.level) + (show ? "/StreetShows/" : "/TimeTrials/") +
                                 std::to_string(c.number) + "_" + c.kind;
  rl::GameObject* course = rl::Instantiate(coursePath);
  ASSERT_NE(course, nullptr) << coursePath;
  auto* keeper = course->GetComponent<CheckPointKeeper>();
  ASSERT_NE(keeper, nullptr);
  std::vector<rl::Vec3> route;
  const int laps = show ? 1 : std::max(1, lap);
  for (int lap = 0; lap < laps; ++lap)
    for (size_t k = (show ? 1 : 0); k < keeper->checkpoints.size(); ++k)
      route.push_back(keeper->checkpoints[k]->transform().position());
  if (show) {
    // Round the loop twice if the first time round does not reach the target.
    const size_t one = route.size();
    for (size_t k = 0; k < one; ++k) route.push_back(route[k]);
  }
  struct Box {
    rl::Vec3 at;  // kept: the car's trigger handler may take a box away when it is hit
    bool good, hit;
  };
  std::vector<Box> boxes;
  if (show) {
    for (const auto& child : course->children())
      if (child->name() == "pointbox" || child->name() == "antibox")
        boxes.push_back({child->transform().position(), child->name() == "pointbox", false});
  }

  // The Street Show starts on its first checkpoint, the Time Trial on the marker.
  const rl::Vec3 from = show ? keeper->checkpoints[0]->transform().position() : start;
  const float fromYaw = show ? keeper->checkpoints[0]->transform().eulerAngles().y : startYaw;
  Teleport({from.x, 0.05f, from.z}, fromYaw);
  Frames(2);

  RouteDriver driver(route, from);
  const double t0 = engine->time().time;
  int score = 0;
  bool won = false;
  double elapsed = 0;
  while (elapsed < limit * 1.6 + 20) {
    driver.Drive(car()->transform(), std::fabs(vc()->forwardSpeed()));
    engine->Frame(1.f / 60);
    elapsed = engine->time().time - t0;
    if (std::getenv("REDLINE_BALANCE_TRACE") && int(elapsed * 60) % 120 == 0)
      std::printf("t %.1f at %.1f %.1f speed %.1f next %zu\n", elapsed, car()->transform().position().x,
                  car()->transform().position().z, vc()->forwardSpeed(), driver.next());
    if (show) {
      for (auto& b : boxes) {
        if (b.hit) continue;
        const rl::Vec3 local = car()->transform().InverseTransformPoint(b.at);
        if (std::fabs(local.x) < 1.9f && std::fabs(local.z) < 3.1f && std::fabs(local.y) < 2.f) {
          b.hit = true;
          score += b.good ? 300 : -300;
        }
      }
      if (score >= required) {
        won = true;
        break;
      }
      if (driver.done()) break;
    } else if (driver.done()) {
      won = true;
      break;
    }
  }
  RouteDriver::Inputs(0, 0, 0);
  const std::string key = c.kind + "/" + std::to_string(c.number) + "/" + std::to_string(c.level);
  if (FILE* out = std::fopen("event_drive_times.out", "a")) {
    std::fprintf(out, "%s %.2f %s\n", key.c_str(), won ? elapsed : -1.0, won ? "won" : "not-finished");
    std::fclose(out);
  }
  ASSERT_TRUE(won) << key << ": the driver did not " << (show ? "reach the target" : "finish") << " in " << elapsed
                   << " s (checkpoint " << driver.next() << " of " << route.size() << ", score " << score << " of "
                   << required << ")";
  const double spare = (limit - elapsed) / limit;
  EXPECT_GE(spare, RequiredSpare(c.level)) << key << ": driven in " << elapsed << " s of " << limit << " s";
  RecordProperty("drive_seconds", std::to_string(elapsed));
}

INSTANTIATE_TEST_SUITE_P(TimedCourses, EventBalance, testing::ValuesIn(AllTimedCourses()), Name);

}  // namespace redline::test
