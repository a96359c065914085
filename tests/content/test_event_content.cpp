// test_event_content.cpp — the events of the Freeroam map (tools/make_events.py): every marker of
// every kind, number and level loads with a record that pays; every staged marker has its course at
// the same level, each course enough checkpoints standing on the ground of the world, every Street
// Show a target its boxes can reach; no staged marker reaches into a traffic lane; the checkpoint
// triggers, the timer, the gate blockers, the smoke and the icons are there with what the flow uses.
#include <cmath>
#include <string>
#include <vector>

#include "core/car_parts.h"
#include "gameplay/events/checkpoint_keeper.h"
#include "gameplay/events/checkpoint_rotator.h"
#include "gameplay/events/event_icon_card.h"
#include "gameplay/events/event_icon_keeper.h"
#include "gameplay/events/event_icon_spawner.h"
#include "gameplay/events/timer_object.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/traffic/traffic_manager.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/interactive_trigger.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "gameplay/map_fixture.h"
#include "platform/engine/templates.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"

namespace redline::test {

namespace {

constexpr int kLevels = 6;

bool IsStaged(const std::string& kind) {
  return kind == "TimeTrial" || kind == "Parkour" || kind == "StreetShow" || kind == "DriftExtreme";
}

rl::Collider* TriggerOf(rl::GameObject* o) {
  for (const auto& c : o->components())
    if (auto* col = dynamic_cast<rl::Collider*>(c.get()); col && col->isTrigger()) return col;
  return nullptr;
}

void CollectNamed(rl::GameObject* o, const std::string& name, std::vector<rl::GameObject*>& out) {
  if (o->name() == name) out.push_back(o);
  for (const auto& c : o->children()) CollectNamed(c.get(), name, out);
}

}  // namespace

class EventContent : public GameTest {};

TEST_F(EventContent, EveryMarkerOfEveryLevelLoadsAndStagedOnesHaveTheirCourse) {
  auto& r = engine->resources();
  int markers = 0, courses = 0;
  for (int level = 0; level < kLevels; ++level)
    for (const auto& kind : GamePlayManager::kEventKinds)
      for (int n = 0; n < kind.count; ++n) {
        const std::string type = kind.type;
        const std::string path = "Events/EventStarters/" + std::to_string(level) + "/" + type + "/" + std::to_string(n);
        SCOPED_TRACE(path);
        auto t = r.Load<rl::Template>(path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->root()->name(), type + std::to_string(n)) << "scripts go to a marker by this name";
        ASSERT_GT(t->root()->childCount(), 0u);
        rl::GameObject* trigger = t->root()->child(0);
        auto* ep = trigger->GetComponent<EventProperties>();
        ASSERT_NE(ep, nullptr);
        EXPECT_EQ(ep->eventType, type);
        EXPECT_EQ(ep->eventNo, std::to_string(n));
        EXPECT_GT(ep->cashReward, 0);
        EXPECT_NE(TriggerOf(trigger), nullptr);
        auto* spawner = trigger->GetComponent<EventIconSpawner>();
        ASSERT_NE(spawner, nullptr);
        EXPECT_NE(r.Load<rl::Template>("Events/Icons/" + spawner->iconNameToSpawn), nullptr);
        ++markers;
        if (type == "SpeedCamera") {
          EXPECT_NE(trigger->GetComponent<SpeedCameraKeeper>(), nullptr);
        }
        if (!IsStaged(type)) continue;
        EXPECT_EQ(trigger->tag(), "event");
        EXPECT_GT(ep->loseCash, 0);
        EXPECT_LT(ep->loseCash, ep->cashReward) << "a win pays more than the stake";
        if (type == "DriftExtreme") continue;  // its courses come with the Drift-X flow
        const std::string course = "Events/" + std::to_string(level) +
                                   (type == "TimeTrial" ? "/TimeTrials/"
                                    : type == "Parkour" ? "/Parkours/"
                                                        : "/StreetShows/") +
                                   std::to_string(n) + "_" + type;
        auto c = r.Load<rl::Template>(course);
        ASSERT_NE(c, nullptr) << course;
        auto* keeper = c->root()->GetComponent<CheckPointKeeper>();
        ASSERT_NE(keeper, nullptr) << course;
        ASSERT_GE(keeper->checkpoints.size(), 2u) << course;
        for (size_t k = 0; k < keeper->checkpoints.size(); ++k) {
          ASSERT_NE(keeper->checkpoints[k].get(), nullptr) << course << " checkpoint " << k;
          EXPECT_EQ(keeper->checkpoints[k]->name(), "Checkpoint" + std::to_string(k));
        }
        if (type != "Parkour") {
          EXPECT_GT(ep->time, 0) << "timed kinds have a limit";
        }
        if (type == "TimeTrial") {
          EXPECT_GE(ep->lap, 0);
        }
        if (type == "StreetShow") {
          std::vector<rl::GameObject*> good, bad;
          CollectNamed(c->root(), "pointbox", good);
          CollectNamed(c->root(), "antibox", bad);
          EXPECT_GT(ep->requiredPointsToComplete, 0);
          EXPECT_LE(ep->requiredPointsToComplete, 300 * int(good.size())) << "the target is reachable";
          for (auto* box : good) {
            EXPECT_EQ(box->tag(), "pointbox");
            EXPECT_NE(TriggerOf(box), nullptr);
          }
          for (auto* box : bad) {
            EXPECT_EQ(box->tag(), "antibox");
            EXPECT_NE(TriggerOf(box), nullptr);
          }
        }
        if (type != "TimeTrial") {
          auto* shadows = c->root()->GetComponent<MeshShadowEditor>();
          ASSERT_NE(shadows, nullptr) << "the flow sets the course's shadows by hand";
          EXPECT_TRUE(shadows->callManually);
          EXPECT_FALSE(shadows->castShadows);
        }
        if (type == "Parkour") {
          int falls = 0, hints = 0;
          std::vector<InteractiveTrigger*> zones;
          c->root()->GetComponentsInChildren(zones, true);
          for (auto* z : zones) {
            falls += z->voidEnterName == "FalledFromParkour";
            hints +=
                z->voidEnterName == "ActivateReturnParkourAdvisor" && z->voidExitName == "DisableReturnParkourAdvisor";
          }
          EXPECT_GT(falls, 0) << "a Parkour has fall zones";
          EXPECT_GT(hints, 0) << "and hint zones";
        }
        ++courses;
      }
  EXPECT_EQ(markers, 6 * (7 + 5 + 10 + 4 + 5 + 5));
  EXPECT_EQ(courses, 6 * (7 + 5 + 5));
}

TEST_F(EventContent, TemplatesTheFlowLoadsCarryWhatItUses) {
  auto& r = engine->resources();
  for (const char* path : {"Events/CheckpointCollider", "Events/CheckpointColliderParkour", "Events/DriftCheckpoint"}) {
    SCOPED_TRACE(path);
    auto t = r.Load<rl::Template>(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->root()->name(), "checkpointCollider");
    EXPECT_EQ(t->root()->tag(), "checkpoint");
    EXPECT_NE(TriggerOf(t->root()), nullptr);
    auto* cr = t->root()->GetComponent<CheckpointRotator>();
    ASSERT_NE(cr, nullptr);
    EXPECT_NE(cr->mainSprite.get(), nullptr);
    EXPECT_NE(cr->panelObject.get(), nullptr);
  }
  auto timer = r.Load<rl::Template>("TimerObject");
  ASSERT_NE(timer, nullptr);
  EXPECT_NE(timer->root()->GetComponent<TimerObject>(), nullptr);
  auto gates = r.Load<rl::Template>("Misc/AllGatesLocked");
  ASSERT_NE(gates, nullptr);
  EXPECT_GT(gates->root()->childCount(), 0u);
  auto smoke = r.Load<rl::Template>("Misc/EngineCrashedSmoke");
  ASSERT_NE(smoke, nullptr);
  EXPECT_NE(smoke->root()->GetComponent<rl::ParticleSystem>(), nullptr);
  for (const char* kind : {"TimeTrial", "Parkour", "StreetShow", "DriftExtreme", "JumpX", "SpeedCamera", "FreeMoney"}) {
    SCOPED_TRACE(kind);
    auto icon = r.Load<rl::Template>(std::string("Events/Icons/") + kind);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(EventIconSpawner::DifficultyLabel(icon->root()), nullptr) << "child 0 / 0 / 0 is the level badge";
    auto* keeper = icon->root()->GetComponent<EventIconKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_NE(keeper->eventNameLabel.get(), nullptr);
    EXPECT_NE(keeper->eventPurposeLabel.get(), nullptr);
    EXPECT_NE(keeper->eventCashLabel.get(), nullptr);
    EXPECT_NE(icon->root()->GetComponent<EventIconCard>(), nullptr);
  }
  auto free = r.Load<rl::Template>("Events/Icons/FreeMoney");
  EXPECT_GE(free->root()->childCount(), 5u) << "children 3 and 4: the cash and diamond emblems";
}

class EventCourseGround : public MapTest {};

TEST_F(EventCourseGround, EveryCheckpointStandsOnTheGroundOfTheWorld) {
  auto* physics = rl::PhysicsWorld::Find(*engine);
  ASSERT_NE(physics, nullptr);
  for (rl::GameObject* traffic : engine->activeScene()->FindObjectsWithTag("trafficCar")) traffic->SetActive(false);
  int checked = 0;
  for (int level = 0; level < kLevels; ++level)
    for (const char* kind : {"TimeTrial", "Parkour", "StreetShow"}) {
      const int count = std::string(kind) == "TimeTrial" ? 7 : 5;
      for (int n = 0; n < count; ++n) {
        const std::string k = kind;
        const std::string path = "Events/" + std::to_string(level) +
                                 (k == "TimeTrial" ? "/TimeTrials/"
                                  : k == "Parkour" ? "/Parkours/"
                                                   : "/StreetShows/") +
                                 std::to_string(n) + "_" + k;
        SCOPED_TRACE(path);
        rl::GameObject* course = rl::Instantiate(path);
        ASSERT_NE(course, nullptr);
        Frames(1);
        auto* keeper = course->GetComponent<CheckPointKeeper>();
        ASSERT_NE(keeper, nullptr);
        for (size_t i = 0; i < keeper->checkpoints.size(); ++i) {
          const rl::Vec3 p = keeper->checkpoints[i]->transform().position();
          EXPECT_TRUE(std::fabs(p.x) < 1500 && p.z > -1100 && p.z < 1500) << "inside the world's edge";
          rl::RaycastHit hit;
          ASSERT_TRUE(physics->Raycast(p + rl::Vec3(0, 2, 0), {0, -1, 0}, 6, &hit))
              << "checkpoint " << i << " at " << p.x << ", " << p.y << ", " << p.z << " has ground under it";
          EXPECT_NEAR(hit.point.y, p.y, 0.5f) << "checkpoint " << i << " stands on the surface, not under "
                                              << (hit.gameObject() ? hit.gameObject()->name() : "?");
          ++checked;
        }
        engine->Destroy(course);
        Frames(1);
      }
    }
  EXPECT_GT(checked, 17 * 6 * 2);
}

TEST_F(EventContent, NoStagedMarkerReachesIntoATrafficLane) {
  auto& r = engine->resources();
  auto map = r.Load<rl::Template>("Maps/Freeroam");
  ASSERT_NE(map, nullptr);
  rl::GameObject* tmObject = map->root()->FindDescendant("TrafficManager");
  ASSERT_NE(tmObject, nullptr);
  auto* tm = tmObject->GetComponent<TrafficManager>();
  ASSERT_NE(tm, nullptr);
  ASSERT_FALSE(tm->roads.empty());
  for (int level = 0; level < kLevels; ++level)
    for (const auto& kind : GamePlayManager::kEventKinds) {
      if (!IsStaged(kind.type)) continue;  // speed cameras and Jump-X are driven through on purpose
      for (int n = 0; n < kind.count; ++n) {
        const std::string path =
            "Events/EventStarters/" + std::to_string(level) + "/" + kind.type + "/" + std::to_string(n);
        SCOPED_TRACE(path);
        auto marker = r.Load<rl::Template>(path);
        ASSERT_NE(marker, nullptr);
        rl::GameObject* trigger = marker->root()->child(0);
        const rl::Vec3 c = trigger->transform().position();
        // The trigger's reach across the road: half its narrow side.
        const float reach = 1.75f;
        for (const auto& [a, b] : tm->roads) {
          const rl::Vec2 p0 = tm->nodes[size_t(a)], p1 = tm->nodes[size_t(b)];
          const rl::Vec2 d = p1 - p0;
          const float len = glm::length(d);
          const rl::Vec2 u = d / len;
          const rl::Vec2 q(c.x - p0.x, c.z - p0.y);
          const float along = glm::dot(q, u);
          if (along < -tm->laneOffset * 2 || along > len + tm->laneOffset * 2) continue;
          const float across = std::fabs(u.x * q.y - u.y * q.x);
          // Both lanes of a road lie within two lane offsets of its centre line.
          EXPECT_GE(across - reach, 2 * tm->laneOffset)
              << "marker at " << c.x << ", " << c.z << " reaches a lane of road " << a << "-" << b;
        }
      }
    }
}

}  // namespace redline::test
