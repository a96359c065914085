// test_world_content.cpp — the content validator for the map (tools/make_world.py): every
// trigger carries the component its tag needs, every restart zone has positions, every
// free-money group enough positions, every event of the table a marker at levels 0 and 1, the
// cash layouts and the templates the triggers and the world controller load by path exist,
// interactive triggers name operations the map's controllers have, and every restart position
// stands on a road inside the world.
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "game_fixture.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/traffic/traffic_car.h"
#include "gameplay/traffic/traffic_manager.h"
#include "gameplay/traffic/traffic_spawner.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/item_properties.h"
#include "gameplay/world/diamond_properties.h"
#include "gameplay/world/pickup_trigger.h"
#include "gameplay/world/interactive_trigger.h"
#include "gameplay/world/restart_car_positions.h"
#include "gameplay/world/destructible_prop.h"
#include "gameplay/world/locked_map_keeper.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "gameplay/world/shop_trigger_properties.h"
#include "gameplay/world/shop_enter_keeper.h"
#include "gameplay/world/distance_disable_object.h"
#include "gameplay/world/propcollision.h"
#include "gameplay/world/bomsphere.h"
#include "gameplay/world/speed_booster.h"
#include "gameplay/world/shop_icon_spawner.h"
#include "gameplay/world/static_geometry.h"
#include "platform/engine/templates.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace redline::test {

namespace {

// Walks a template tree, calling `f` with each object and its path.
void Walk(rl::GameObject* o, const std::string& path,
          const std::function<void(rl::GameObject*, const std::string&)>& f) {
  // The object is handed to `f` before its children, so a parent is reported first and paths grow
  // from the root down, for example "Freeroam", then "Freeroam/TrafficManager". The name of the
  // root is not added here; the caller passes it as the starting `path`, or an empty string when
  // it ignores paths.
  f(o, path);
  for (const auto& c : o->children()) Walk(c.get(), path + "/" + c->name(), f);
}

// Looks at the object's own components only, so a trigger collider on a child does not count. The
// cast accepts a collider of whatever shape, and one trigger among several solid colliders is
// enough.
bool HasTrigger(rl::GameObject* o) {
  for (const auto& c : o->components())
    if (auto* col = dynamic_cast<rl::Collider*>(c.get()); col && col->isTrigger()) return true;
  return false;
}

// Operations world triggers may name: the world controller's zones and the driving interface's
// zone, gravity, reverb, bonus and pick-up operations.
const std::set<std::string> kTriggerOperations = {
    "EnableCity",           "DisableCity",         "EnableOffroad",     "DisableOffroad",     "EnableAirport",
    "DisableAirport",       "EnablePort",          "DisablePort",       "EnterNoGravityZone", "ExitNoGravityZone",
    "AudioReverbZoneEnter", "AudioReverbZoneExit", "ActivateTerrain",   "DisableTerrain",     "ActivateCityProps",
    "DisableCityProps",     "CashBonusAreaEnter",  "CashBonusAreaExit", "RepairCarTrigger",   "DoubleScoreTrigger",
    "BurnedTires",          "TireTrigger"};

}  // namespace

// The fixture's template list is rebuilt on each call from the resource folders and the event
// table, so a new cash layout or event kind is walked without a change here.
class WorldContent : public GameTest {
 protected:
  // Every template of the world: the map, the off-road area, the cash layouts, the markers.
  std::vector<std::string> WorldTemplates() {
    auto& r = engine->resources();
    std::vector<std::string> out = {"Maps/Freeroam", "Misc/OffroadParent", "Events/FreeMoney"};
    for (const auto& p : r.List("CashParents/")) out.push_back(p);
    // The folder is put together from the level and the kind's type, the same scheme the marker
    // test below uses to load each marker by its number.
    for (const char* level : {"0", "1"})
      for (const auto& kind : GamePlayManager::kEventKinds)
        for (const auto& p : r.List(std::string("Events/EventStarters/") + level + "/" + kind.type)) out.push_back(p);
    return out;
  }
};

TEST_F(WorldContent, EveryTriggerCarriesWhatItsTagNeeds) {
  auto& r = engine->resources();
  // Both sets live outside the template loop, so an id used once in the map and again in the
  // off-road area is still caught as a duplicate.
  std::set<std::string> itemIds, diamondIds;
  int triggers = 0, restartZones = 0;
  for (const std::string& path : WorldTemplates()) {
    auto t = r.Load<rl::Template>(path);
    ASSERT_NE(t, nullptr) << path;
    // Errors the template gathered while loading are reported without stopping, so the objects
    // that did load are still walked and checked.
    for (const auto& e : t->errors()) ADD_FAILURE() << e;
    // A failed ASSERT inside this lambda returns from the lambda alone: the rest of that object's
    // checks are skipped, and the walk carries on with the next object.
    Walk(t->root(), t->root()->name(), [&](rl::GameObject* o, const std::string& where) {
      const std::string& tag = o->tag();
      static const std::set<std::string> kTriggerTags = {"interactiveTrigger",
                                                         "restartZone",
                                                         "destructibleProp",
                                                         "item",
                                                         "diamond",
                                                         "lockedMap",
                                                         "ShopTrigger",
                                                         "event",
                                                         "speedCamera",
                                                         "jumpx",
                                                         "speedBoost",
                                                         "tnt",
                                                         "bigTnt",
                                                         "cash",
                                                         "detailArea",
                                                         "pickup"};
      // Objects with other tags, or none, are left out of both the checks and the count. The tags
      // speedBoost, tnt, bigTnt and cash have no branch below, so for them the trigger collider is
      // the whole requirement. A new tag must be added to this set before a branch for it can run.
      if (!kTriggerTags.count(tag)) return;
      SCOPED_TRACE(path + ": " + where + " (" + tag + ")");
      ++triggers;
      EXPECT_TRUE(HasTrigger(o)) << "a trigger collider";
      if (tag == "interactiveTrigger") {
        auto* it = o->GetComponent<InteractiveTrigger>();
        ASSERT_NE(it, nullptr);
        // A trigger may act on entering alone or on leaving alone, so one empty name is accepted;
        // only both empty fails. Each name that is given is then looked up in kTriggerOperations,
        // which has to grow with the operations the map uses.
        EXPECT_FALSE(it->voidEnterName.empty() && it->voidExitName.empty()) << "names no operation";
        for (const std::string& op : {it->voidEnterName, it->voidExitName})
          if (!op.empty()) {
            EXPECT_TRUE(kTriggerOperations.count(op)) << "unknown operation " << op;
          }
      } else if (tag == "restartZone") {
        ++restartZones;
        auto* rz = o->GetComponent<RestartCarPositions>();
        ASSERT_NE(rz, nullptr);
        ASSERT_FALSE(rz->restartPositions.empty()) << "a restart zone needs at least one position";
        // The list can have entries and still point nowhere, so each reference is tested as well
        // as the length.
        for (const auto& p : rz->restartPositions) EXPECT_NE(p.get(), nullptr);
      } else if (tag == "destructibleProp") {
        auto* dp = o->GetComponent<DestructibleProp>();
        ASSERT_NE(dp, nullptr);
        EXPECT_NE(dp->objectToInstantiate, nullptr) << "its broken version";
      } else if (tag == "item") {
        auto* ip = o->GetComponent<ItemProperties>();
        ASSERT_NE(ip, nullptr);
        EXPECT_FALSE(ip->itemType.empty());
        // `insert` reports false when the key is already there. The key joins type and id, so two
        // items of different types may carry the same number while two of one type may not.
        EXPECT_TRUE(itemIds.insert(ip->itemType + ip->itemID).second) << "item ids are unique";
      } else if (tag == "diamond") {
        auto* dp = o->GetComponent<DiamondProperties>();
        ASSERT_NE(dp, nullptr);
        // Diamonds have no type, so the id alone has to differ across all the templates walked.
        EXPECT_TRUE(diamondIds.insert(dp->diamondID).second) << "diamond ids are unique";
      } else if (tag == "lockedMap") {
        auto* lm = o->GetComponent<LockedMapKeeper>();
        ASSERT_NE(lm, nullptr);
        EXPECT_FALSE(lm->mapName.empty());
      } else if (tag == "ShopTrigger") {
        EXPECT_NE(o->GetComponent<ShopTriggerProperties>(), nullptr);
        // The object's name is compared exactly, so renaming one of these triggers in the map
        // breaks the link to its shop.
        EXPECT_TRUE(o->name() == "CarShop" || o->name() == "TuningShop") << "named after its shop scene";
      } else if (tag == "event" || tag == "speedCamera" || tag == "jumpx") {
        auto* ep = o->GetComponent<EventProperties>();
        ASSERT_NE(ep, nullptr);
        // A speed camera carries two components: the event record shared with the other markers,
        // and the keeper that holds the speed to beat. The jump below keeps its required distance
        // in the event record itself.
        if (tag == "speedCamera") {
          ASSERT_NE(o->GetComponent<SpeedCameraKeeper>(), nullptr);
          EXPECT_GT(o->GetComponent<SpeedCameraKeeper>()->requiredSpeed, 0);
        }
        if (tag == "jumpx") {
          EXPECT_GT(ep->requiredMeter, 0);
        }
      } else if (tag == "detailArea") {
        EXPECT_GT(o->childCount(), 0u) << "its detail is its first child";
      } else if (tag == "pickup") {
        auto* p = o->GetComponent<PickupTrigger>();
        ASSERT_NE(p, nullptr);
        // An empty operation fails here, unlike one empty name on an interactive trigger, because
        // the set has no empty entry.
        EXPECT_TRUE(kTriggerOperations.count(p->operation)) << p->operation;
      }
    });
  }
  // These floors keep the test from passing on nothing: if the walk found no tagged object, none
  // of the checks above would run. The first bound is strict, so 100 triggers fail and 101 pass.
  EXPECT_GT(triggers, 100);
  EXPECT_GE(restartZones, 2);
  EXPECT_GE(itemIds.size(), 3u);
  EXPECT_GE(diamondIds.size(), 5u);
}

TEST_F(WorldContent, MapHoldsWhatTheWorldControllerLooksFor) {
  auto t = engine->resources().Load<rl::Template>("Maps/Freeroam");
  ASSERT_NE(t, nullptr);
  rl::GameObject* map = t->root();
  for (const char* name :
       {"CarStartPosition", "Sun", "eventsParent", "freeMoneySpawnpositions", "TrafficManager", "areasToDisableAtStart",
        "cityParent", "airportParent", "portParent", "cityDetailsParent", "cityAirportConnection",
        "cityOffroadConnection", "airportOffroadConnection", "portCityConnection"})
    EXPECT_NE(map->FindChild(name), nullptr) << name;
  // The off-road area has its own template, Misc/OffroadParent, which the other tests load beside
  // the map. A copy inside the map would put it there from the start.
  EXPECT_EQ(map->FindChild("offroadParent"), nullptr) << "the off-road area is made on first need";
  EXPECT_NE(map->FindDescendant("detailAreas"), nullptr);

  // Four free-money groups, each with at least three positions (the three picks must differ).
  rl::GameObject* groups = map->FindChild("freeMoneySpawnpositions");
  ASSERT_NE(groups, nullptr);
  // The count is exact, so adding a fifth group to the map means changing this test too, while a
  // group may hold more than three positions.
  ASSERT_EQ(groups->childCount(), 4u);
  for (const auto& g : groups->children()) EXPECT_GE(g->childCount(), 3u) << g->name();

  // Traffic lanes: a connected network the traffic cars can always leave a lane from.
  auto* tm = map->FindChild("TrafficManager")->GetComponent<TrafficManager>();
  ASSERT_NE(tm, nullptr);
  EXPECT_GE(tm->nodes.size(), 16u);
  EXPECT_GE(tm->roads.size(), 20u);
  EXPECT_FALSE(tm->cars.empty());
  // The entries of `cars` are resource paths, not objects, so a misspelt one shows up only when it
  // is loaded. Each has to resolve to a template that carries the TrafficCar component.
  for (const auto& car : tm->cars) {
    auto ct = engine->resources().Load<rl::Template>(car);
    ASSERT_NE(ct, nullptr) << car;
    EXPECT_NE(ct->GetComponent<TrafficCar>(), nullptr) << car;
  }
}

// Markers are numbered from 0 without gaps: a kind with a count of 3 needs the templates 0, 1 and
// 2 in its folder at both levels. Raising a count in the table therefore calls for new markers at
// level 0 and at level 1.
TEST_F(WorldContent, EveryEventOfTheTableHasAMarkerAtLevelsZeroAndOne) {
  auto& r = engine->resources();
  for (int level : {0, 1})
    for (const auto& kind : GamePlayManager::kEventKinds)
      for (int n = 0; n < kind.count; ++n) {
        const std::string path =
            "Events/EventStarters/" + std::to_string(level) + "/" + kind.type + "/" + std::to_string(n);
        SCOPED_TRACE(path);
        auto t = r.Load<rl::Template>(path);
        ASSERT_NE(t, nullptr);
        ASSERT_GT(t->root()->childCount(), 0u) << "the record sits on the root's child";
        auto* ep = t->root()->child(0)->GetComponent<EventProperties>();
        ASSERT_NE(ep, nullptr);
        // The record repeats the type and number found in its path. A marker copied from number 1
        // to number 2 with its eventNo left at "1" loads without trouble but fails here, since "2"
        // is expected.
        EXPECT_EQ(ep->eventType, kind.type);
        EXPECT_EQ(ep->eventNo, std::to_string(n));
        EXPECT_GT(ep->cashReward, 0);
      }
  // Free money has one marker outside the numbered folders, so it is recognised by its eventName
  // instead of by type and number.
  auto fm = r.Load<rl::Template>("Events/FreeMoney");
  ASSERT_NE(fm, nullptr);
  ASSERT_GT(fm->root()->childCount(), 0u);
  auto* ep = fm->root()->child(0)->GetComponent<EventProperties>();
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(ep->eventName, "FreeMoney");
}

TEST_F(WorldContent, CashLayoutsAndTemplatesLoadedByPathExist) {
  auto& r = engine->resources();
  for (int i = 0; i < 5; ++i) {
    auto t = r.Load<rl::Template>("CashParents/" + std::to_string(i));
    ASSERT_NE(t, nullptr) << i;
    int notes = 0;
    // The comparison adds 1 for each object tagged cash and 0 for the others, at whatever depth
    // the notes are nested. The path is not used, so the walk starts from an empty one.
    Walk(t->root(), "", [&](rl::GameObject* o, const std::string&) { notes += o->tag() == "cash"; });
    EXPECT_GE(notes, 20) << "layout " << i;
  }
  for (const char* path :
       {"Misc/SpeedBooster", "Misc/TntEffect", "Misc/PointBoxRigidbody", "Misc/AntiBoxRigidbody", "Misc/GravitySound",
        "Misc/OffroadParent", "Misc/TrafficSpawner", "Misc/CarShopIcon", "Misc/TuningShopIcon", "Misc/BrokenCrate"})
    EXPECT_NE(r.Load<rl::Template>(path), nullptr) << path;
  // For these two, existing is not enough: the component has to be found on the template itself.
  EXPECT_NE(r.Load<rl::Template>("Misc/SpeedBooster")->GetComponent<SpeedBooster>(), nullptr);
  EXPECT_NE(r.Load<rl::Template>("Misc/TrafficSpawner")->GetComponent<TrafficSpawner>(), nullptr);
  for (const char* tex : {"Misc/MainBuildingAtlasDay", "Misc/MainBuildingAtlasNight"})
    EXPECT_NE(r.Load<rl::Texture>(tex), nullptr) << tex;
  EXPECT_NE(r.Load<rl::Material>("MapMaterials/mainBuilding"), nullptr);
}

// Every restart position stands on a driving surface inside the world's edge: the topmost flat
// ground quad under it is a road, the plaza, the quay, the pier or a dirt track (not the bare field
// around the zones), no solid box or ramp stands within a car's reach of it, and it lies outside
// every restart zone (or the car would be put back again at once); and no zone covers a road.
TEST_F(WorldContent, EveryRestartPositionStandsOnARoadInsideTheWorld) {
  // A flat rectangle in world coordinates, with x0 and z0 as its low edges and `y` as its height.
  // The colour is what tells a road from other ground, as a quad carries no other mark of its
  // kind.
  struct Quad {
    float x0, z0, x1, z1, y;
    rl::Color color;
  };
  // A solid's footprint: a rectangle of half extents `half` turned by `yaw` degrees, from `bottom` up.
  struct Block {
    rl::Vec3 centre;
    rl::Vec2 half;
    float yaw, bottom;
    std::string where;
    // Distance in plan from `p` to the nearest edge of the turned rectangle, 0 when `p` is inside
    // it; height plays no part. With half extents 2 and 1, no yaw and the centre at the origin, a
    // point at x 5, z 5 is 3 and 4 beyond the edges, so the result is 5.
    float DistanceTo(const rl::Vec3& p) const {
      const float c = std::cos(glm::radians(yaw)), s = std::sin(glm::radians(yaw));
      const float dx = p.x - centre.x, dz = p.z - centre.z;
      // The offset is turned into the block's own axes before the half extents are taken off. At a
      // yaw of 90 degrees half.x is measured along the world's z, and half.y along its x.
      const float lx = std::abs(dx * c - dz * s) - half.x, lz = std::abs(dx * s + dz * c) - half.y;
      // Negative values mean the point is within the block on that axis and must become 0. Without
      // the clamp the centre of a 10 by 10 block would give -5 and -5, a distance of about 7, and
      // a car inside it would seem clear.
      return std::hypot(std::max(lx, 0.f), std::max(lz, 0.f));
    }
  };
  // Centre and half extents of a restart zone, compared along the world axes with no turn taken
  // into account.
  struct Zone {
    rl::Vec3 centre, half;
    std::string name;
  };
  // All four lists are filled from both templates before anything is compared, so a zone of the
  // off-road area is also held against the roads and solids of the main map, and the other way
  // round.
  std::vector<Quad> ground;
  std::vector<Block> solids;
  std::vector<Zone> zones;
  std::vector<std::pair<std::string, rl::Vec3>> positions;
  auto& r = engine->resources();
  for (const char* path : {"Maps/Freeroam", "Misc/OffroadParent"}) {
    auto t = r.Load<rl::Template>(path);
    ASSERT_NE(t, nullptr) << path;
    Walk(t->root(), t->root()->name(), [&](rl::GameObject* o, const std::string& where) {
      const rl::Vec3 at = o->transform().position();
      if (auto* g = o->GetComponent<StaticGeometry>()) {
        // Quads are packed as eight floats: x0, z0, x1, z1, y and the colour. Only geometry
        // without collision counts as ground. The bound drops an incomplete last record: 20 floats
        // give two quads, and the last four are ignored.
        for (size_t i = 0; !g->collide && i + 8 <= g->quads.size(); i += 8) {
          const float* q = &g->quads[i];
          ground.push_back({q[0] + at.x, q[1] + at.z, q[2] + at.x, q[3] + at.z, q[4] + at.y, {q[5], q[6], q[7], 1}});
        }
        // Boxes take ten floats each: centre, full size, yaw and three more that are not needed
        // here. The sizes are halved for the footprint, and half the height comes off the centre
        // to find the bottom, so a box centred at height 3 and 2 tall starts at 2.
        for (size_t i = 0; g->collide && i + 10 <= g->boxes.size(); i += 10) {
          const float* b = &g->boxes[i];
          solids.push_back(
              {at + rl::Vec3(b[0], b[1], b[2]), {b[3] / 2, b[5] / 2}, b[6], at.y + b[1] - b[4] / 2, where});
        }
        // A wedge has the same ten-float stride, but its second value is already taken as the
        // bottom, so no half height is subtracted.
        for (size_t i = 0; g->collide && i + 10 <= g->wedges.size(); i += 10) {
          const float* w = &g->wedges[i];
          solids.push_back({at + rl::Vec3(w[0], w[1], w[2]), {w[3] / 2, w[5] / 2}, w[6], at.y + w[1], where});
        }
      }
      if (o->tag() != "restartZone") return;
      auto* box = o->GetComponent<rl::BoxCollider>();
      ASSERT_NE(box, nullptr) << where;
      zones.push_back({at + box->center(), box->size() * 0.5f, where});
      auto* rz = o->GetComponent<RestartCarPositions>();
      ASSERT_NE(rz, nullptr) << where;
      // Null references are skipped so that they are not dereferenced; the trigger test above is
      // the one that reports them.
      for (const auto& p : rz->restartPositions)
        if (p) positions.emplace_back(where + "/" + p->name(), p->transform().position());
    });
  }
  ASSERT_GE(positions.size(), 5u);
  // No restart zone lies over a carriageway: a car driving the roads is never put back.
  const rl::Color kAsphalt{0.2f, 0.21f, 0.23f, 1};
  // Each zone is tested against each ground quad in plan. Colours are floats, so they match within
  // 0.01 per channel, close enough to keep asphalt at 0.2 red apart from the plaza at 0.27.
  for (const auto& z : zones)
    for (const auto& q : ground) {
      const bool asphalt = std::abs(q.color.r - kAsphalt.r) < 0.01f && std::abs(q.color.g - kAsphalt.g) < 0.01f &&
                           std::abs(q.color.b - kAsphalt.b) < 0.01f;
      // Two ranges overlap when each starts before the other ends, and this must hold on both
      // axes. The comparisons are strict, so a zone reaching x 15 beside a road that begins at x
      // 15 only touches it and passes.
      const bool overlaps = q.x0 < z.centre.x + z.half.x && q.x1 > z.centre.x - z.half.x &&
                            q.z0 < z.centre.z + z.half.z && q.z1 > z.centre.z - z.half.z;
      EXPECT_FALSE(asphalt && overlaps) << z.name << " lies over the road " << q.x0 << ", " << q.z0 << " .. " << q.x1
                                        << ", " << q.z1;
    }
  // The generator's driving surfaces: asphalt, the plaza, the quay, the pier, dirt, and the road paint.
  const std::vector<rl::Color> kDrivable = {{0.2f, 0.21f, 0.23f, 1}, {0.27f, 0.28f, 0.3f, 1},  {0.5f, 0.5f, 0.48f, 1},
                                            {0.42f, 0.36f, 0.3f, 1}, {0.47f, 0.37f, 0.25f, 1}, {0.92f, 0.92f, 0.9f, 1},
                                            {0.95f, 0.78f, 0.2f, 1}};
  auto same = [](const rl::Color& a, const rl::Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
  };
  constexpr float kCarReach = 3.0f;  // m from the car's centre to a corner, with a little room
  for (const auto& [name, p] : positions) {
    SCOPED_TRACE(name + " at " + std::to_string(p.x) + ", " + std::to_string(p.z));
    EXPECT_TRUE(p.x > -690 && p.x < 1490 && p.z > -1090 && p.z < 1490) << "inside the world's edge";
    EXPECT_TRUE(p.y > 0.2f && p.y < 2.0f) << "just above the ground, y " << p.y;
    // Picks the highest quad containing the position, edges included. At equal height the one
    // gathered later wins because of the >=. The pointer stays valid since `ground` no longer
    // grows at this point.
    const Quad* top = nullptr;
    for (const auto& q : ground)
      if (p.x >= q.x0 && p.x <= q.x1 && p.z >= q.z0 && p.z <= q.z1 && (!top || q.y >= top->y)) top = &q;
    // Fatal because `top` is dereferenced below; a failure here ends the test, leaving later
    // positions unchecked.
    ASSERT_NE(top, nullptr) << "nothing but the bare field under it";
    bool drivable = false;
    for (const auto& c : kDrivable) drivable = drivable || same(top->color, c);
    EXPECT_TRUE(drivable) << "the ground under it is " << top->color.r << ", " << top->color.g << ", " << top->color.b;
    // Solids that begin 2 m up or higher are ignored, as a car can stand beneath them. For the
    // others the distance must exceed kCarReach, so exactly 3 m still counts as blocked.
    for (const auto& s : solids)
      if (s.bottom < 2.0f) {
        EXPECT_GT(s.DistanceTo(p), kCarReach) << "blocked by " << s.where << " at " << s.centre.x << ", " << s.centre.z;
      }
    for (const auto& z : zones) {
      // The zone is widened by the car's reach on every axis, and being clear on one axis is
      // enough. With a half width of 10, a position 12.5 from the centre in x is still within the
      // 13 that counts as inside, if y and z are inside too.
      const rl::Vec3 d = glm::abs(p - z.centre);
      EXPECT_FALSE(d.x < z.half.x + kCarReach && d.y < z.half.y + kCarReach && d.z < z.half.z + kCarReach)
          << "inside restart zone " << z.name;
    }
  }
}

}  // namespace redline::test
