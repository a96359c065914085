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

// A steady driver: steers at the next waypoint (turning in towards the one after it as it gets near),
// brakes early enough to make the corner at the waypoint at a speed that suits its angle.
class RouteDriver {
 public:
  RouteDriver(std::vector<rl::Vec3> route, const rl::Vec3& start) : route_(std::move(route)), start_(start.x, start.z) {}

  size_t next() const { return next_; }
  bool done() const { return next_ >= route_.size(); }

  // One frame: reads the car, passes waypoints it reached, sets the inputs.
  void Drive(const rl::Transform& car, float speedMs) {
    const rl::Vec2 p(car.position().x, car.position().z);
    while (!done() && glm::distance(p, Flat(next_)) < kReach) ++next_;
    if (done()) {
      Inputs(0, 1, 0);
      return;
    }
    const rl::Vec2 target = Flat(next_);
    const float distance = glm::distance(p, target);
    // Pure pursuit: aim a speed-dependent distance ahead along the route from where the car is.
    const rl::Vec2 from = next_ > 0 ? Flat(next_ - 1) : start_;
    rl::Vec2 seg = target - from;
    const float segLength = std::max(glm::length(seg), 0.01f);
    seg /= segLength;
    float along = std::clamp(glm::dot(p - from, seg), 0.f, segLength);
    float ahead = std::max(7.f, 0.7f * speedMs);
    rl::Vec2 aim = from + seg * along;
    size_t i = next_;
    rl::Vec2 cursor = aim;
    while (ahead > 0 && i == next_) {  // never past the waypoint it must reach
      const rl::Vec2 to = Flat(i);
      const float d = glm::distance(cursor, to);
      if (d >= ahead) {
        cursor += (to - cursor) / std::max(d, 0.01f) * ahead;
        ahead = 0;
      } else {
        ahead -= d;
        cursor = to;
        ++i;
      }
    }
    aim = cursor;
    const rl::Vec3 f = car.forward();
    const rl::Vec2 forward = glm::normalize(rl::Vec2(f.x, f.z));
    const rl::Vec2 to = glm::normalize(aim - p);
    // Positive: the aim is to the car's right (x right, z ahead).
    const float across = forward.y * to.x - forward.x * to.y;
    const float bearing = std::atan2(across, glm::dot(forward, to)) * 57.2958f;
    const float steer = std::clamp(bearing / 20.f, -1.f, 1.f);
    // The corner at the waypoint and the speed for it, then how fast it may go now to get there.
    float corner = kTopSpeed;
    if (next_ + 1 < route_.size()) {
      const rl::Vec2 a = glm::normalize(target - from);
      const rl::Vec2 b = glm::normalize(Flat(next_ + 1) - target);
      const float angle = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f)) * 57.2958f;
      corner = std::max(8.f, kTopSpeed * (1 - angle / 110.f));
    }
    float wanted = std::sqrt(corner * corner + 2 * kBraking * std::max(0.f, distance - kReach));
    wanted = std::min(wanted, kTopSpeed);
    if (std::fabs(bearing) > 35) wanted = std::min(wanted, 6.f);  // well off line: slow to turn
    if (speedMs < wanted - 0.5f)
      Inputs(1, 0, steer);
    else if (speedMs > wanted + 1.5f)
      Inputs(0, 1, steer);
    else
      Inputs(0.3f, 0, steer);
  }

  static void Inputs(float gas, float brake, float steer) {
    DriveInputs::SetScript(DriveInput::Gas, gas);
    DriveInputs::SetScript(DriveInput::Brake, brake);
    DriveInputs::SetScript(DriveInput::Steer, steer);
  }

 private:
  static constexpr float kReach = 6.5f;     // m: inside the 14 m wide checkpoint trigger
  static constexpr float kTopSpeed = 34.f;  // m/s
  static constexpr float kBraking = 5.5f;   // m/s², a braking the car makes without locking up

  rl::Vec2 Flat(size_t i) const { return {route_[i].x, route_[i].z}; }

  std::vector<rl::Vec3> route_;
  rl::Vec2 start_;
  size_t next_ = 0;
};

std::string Name(const testing::TestParamInfo<Course>& info) {
  return info.param.kind + "_" + std::to_string(info.param.number) + "_level" + std::to_string(info.param.level);
}

}  // namespace

class EventBalance : public MapTest, public testing::WithParamInterface<Course> {};

TEST_P(EventBalance, CourseCanBeWonWithTimeToSpare) {
  const Course& c = GetParam();
  for (rl::GameObject* traffic : engine->activeScene()->FindObjectsWithTag("trafficCar")) traffic->SetActive(false);

  const std::string markerPath = "Events/EventStarters/" + std::to_string(c.level) + "/" + c.kind + "/" +
                                 std::to_string(c.number);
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
  ASSERT_TRUE(won) << key << ": the driver did not " << (show ? "reach the target" : "finish") << " in "
                   << elapsed << " s (checkpoint " << driver.next() << " of " << route.size() << ", score " << score
                   << " of " << required << ")";
  const double spare = (limit - elapsed) / limit;
  EXPECT_GE(spare, RequiredSpare(c.level)) << key << ": driven in " << elapsed << " s of " << limit << " s";
  RecordProperty("drive_seconds", std::to_string(elapsed));
}

INSTANTIATE_TEST_SUITE_P(TimedCourses, EventBalance, testing::ValuesIn(AllTimedCourses()), Name);

}  // namespace redline::test
