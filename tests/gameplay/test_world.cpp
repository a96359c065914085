// test_world.cpp — the Freeroam world headless: the map start's world side (markers, free-money
// offers, a cash layout, traffic by mode), the zone switches, the day and night look, restart
// positions, the speed booster, pick-ups that remember being collected, merged scenery and the
// traffic cars' driving.
#include <cmath>

#include "core/the_manager.h"
#include "game_fixture.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/traffic/traffic_car.h"
#include "gameplay/traffic/traffic_manager.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/item_properties.h"
#include "gameplay/world/diamond_properties.h"
#include "gameplay/world/pickup_trigger.h"
#include "gameplay/world/static_geometry.h"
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
#include "platform/engine/templates.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/sky/sky.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline::test {

// Steps the Freeroam map in the engine and compares the live scene with what the save keys,
// traffic mode and hour ask for. Save values are written before OpenMap, because the map start
// reads them while the scene loads. The tests then advance frames and read state back through
// GamePlayManager, TheManager's handles and lookups by object name. The merged scenery test is the
// exception: it needs only the garage scene and builds its own object. The sky outlives a test, so
// the fixture saves it and puts it back.
class World : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A full copy, not a reference: tests move the shared sky's clock with SetHour, and a
    // reference would change along with it.
    savedSky = rl::Sky::Get();
  }
  void TearDown() override {
    rl::Sky::Get() = savedSky;
    GameTest::TearDown();
  }
  // The order matters: the mode and hour are set after the garage load and before the map load, so
  // the map start finds them. A second call in one test loads the scene again, so take the pointer
  // it returns and drop the earlier one.
  GamePlayManager* OpenMap(bool traffic, float hour = 12) {
    Load("MainGarage");  // first launch: the player's car and settings
    TheManager::scene.trafficMode = traffic;
    TheManager::visit.theGameHour = hour;
    Load("Freeroam");
    Frames(2);
    return GamePlayManager::Instance;
  }
  // Reads the object's own flag, not its parents', and counts an empty reference as off.
  // EXPECT_FALSE(On(x)) therefore also passes for an object that was never made; check the
  // reference too where that difference matters.
  static bool On(const rl::Ref<rl::GameObject>& o) { return o.get() && o->activeSelf(); }
  // Walks the scene afresh on each call and leaves out cars already marked destroyed. The pointers
  // are raw, so a list kept across many frames can go stale.
  std::vector<TrafficCar*> TrafficCars() {
    std::vector<TrafficCar*> out;
    for (rl::Component* c : engine->activeScene()->components())
      if (auto* t = dynamic_cast<TrafficCar*>(c); t && !t->destroyed()) out.push_back(t);
    return out;
  }
  rl::GameObject* Car() { return TheManager::handles.carObject.get(); }
  rl::Sky savedSky;
};

TEST_F(World, MapStartPlacesMarkersOffersAndOneCashLayout) {
  SaveData::SetInt(keys::Event("TimeTrial", 3), 1);  // completed once: its level-1 marker
  SaveData::SetInt(keys::Event("JumpX", 0), 7);      // no template at level 7: no marker
  GamePlayManager* gpm = OpenMap(false);
  ASSERT_NE(gpm, nullptr);
  ASSERT_NE(Car(), nullptr);
  EXPECT_EQ(TheManager::scene.currentEventParent.get(), gpm->eventsParent.get());
  int starters = 0, offers = 0;
  bool levelOneTimeTrial = false, jumpZero = false;
  // Reads the reward straight from a level's template, with -1 when there is no such template.
  // Comparing a marker's reward with it shows which level the marker was made from.
  auto prize = [&](const char* level) {
    auto t = engine->resources().Load<rl::Template>(std::string("Events/EventStarters/") + level + "/TimeTrial/3");
    return t ? t->root()->child(0)->GetComponent<EventProperties>()->cashReward : -1;
  };
  const int levelOnePrize = prize("1");
  ASSERT_NE(levelOnePrize, prize("0")) << "the levels' prizes differ, so the prize tells the level";
  std::vector<std::string> offerNumbers;
  // The event's data sits on a marker's first child. The childCount test keeps child(0) from being
  // asked of an empty marker, which then fails the null check by name.
  for (const auto& m : gpm->eventsParent->children()) {
    auto* ep = m->childCount() ? m->child(0)->GetComponent<EventProperties>() : nullptr;
    ASSERT_NE(ep, nullptr) << m->name();
    if (ep->eventType == "FreeMoney") {
      ++offers;
      offerNumbers.push_back(ep->eventNo);
      continue;
    }
    ++starters;
    if (ep->eventType == "TimeTrial" && ep->eventNo == "3") levelOneTimeTrial = ep->cashReward == levelOnePrize;
    if (ep->eventType == "JumpX" && ep->eventNo == "0") jumpZero = true;
  }
  // The terms add up to 36, less the one marker JumpX 0 doesn't get: 35. Free-money offers are not
  // in this sum, since the loop leaves them before counting.
  EXPECT_EQ(starters, 7 + 5 + 10 + 4 + 5 + 5 - 1);
  EXPECT_TRUE(levelOneTimeTrial) << "the level-1 template of TimeTrial 3";
  EXPECT_FALSE(jumpZero);
  ASSERT_EQ(offers, 12) << "three offers in each of four groups";
  // Offers are read in the order of the parent's children, three to a group: group 2 is entries 6,
  // 7 and 8. The first two numbers are fixed and the third may be either, so the check holds
  // whichever is picked.
  for (size_t g = 0; g < 4; ++g) {
    EXPECT_EQ(offerNumbers[g * 3], "0");
    EXPECT_EQ(offerNumbers[g * 3 + 1], "1");
    EXPECT_TRUE(offerNumbers[g * 3 + 2] == "0" || offerNumbers[g * 3 + 2] == "1");
  }
  ASSERT_NE(gpm->cashParent.get(), nullptr);
  // rfind with position 0 can match only at the start, so this is a "begins with" test that lets
  // the layout's name end in anything.
  EXPECT_EQ(gpm->cashParent->name().rfind("CashParent", 0), 0u);
  EXPECT_GE(gpm->cashParent->childCount(), 20u);
  // The car stands on the road, in the city, with the city's zone on and the far ones off.
  EXPECT_TRUE(On(gpm->cityParent));
  EXPECT_FALSE(On(gpm->airportParent));
  EXPECT_FALSE(On(gpm->portParent));
  // Null rather than switched off: this area isn't made until the first EnableOffroad.
  EXPECT_EQ(gpm->offroadParent.get(), nullptr);
  Frames(60);
  EXPECT_LT(std::abs(Car()->transform().position().y), 1.0f) << "on the ground, not through it";
}

TEST_F(World, TrafficDrivesInTrafficModeOnly) {
  OpenMap(false);
  EXPECT_TRUE(TrafficCars().empty());
  EXPECT_EQ(engine->Find("TrafficManager"), nullptr) << "free mode destroys the traffic manager";

  GamePlayManager* gpm = OpenMap(true);
  ASSERT_NE(gpm->trafficSpawnerObject.get(), nullptr);
  EXPECT_EQ(gpm->trafficSpawnerObject->parent(), Car()) << "the spawner rides with the car";
  std::vector<TrafficCar*> cars = TrafficCars();
  ASSERT_GE(cars.size(), 10u);
  auto* manager = engine->activeScene()->FindComponent<TrafficManager>();
  ASSERT_NE(manager, nullptr);
  for (TrafficCar* c : cars) EXPECT_EQ(c->gameObject()->parent(), manager->carsParent()) << "one parent";
  std::vector<rl::Vec3> before;
  for (TrafficCar* c : cars) before.push_back(c->transform().position());
  Frames(300);
  int moved = 0;
  for (size_t i = 0; i < cars.size(); ++i) {
    const rl::Vec3 p = cars[i]->transform().position();
    // Adds 1 for a car now over 20 m from where it began, in a straight line. A car that waited at
    // a junction or came back round doesn't count, which is why only half of them must pass.
    moved += glm::distance(p, before[i]) > 20;
    EXPECT_LT(std::abs(p.y), 0.5f);
    // On a lane: 2.5 m off a grid line every 100 m, in x or in z (or turning in a junction).
    const float offX = std::abs(std::fmod(std::abs(p.x), 100.f) - 0.f);
    const float offZ = std::abs(std::fmod(std::abs(p.z), 100.f) - 0.f);
    // Distance to the nearest multiple of 100 on either axis. At x = -197.5, offX is 97.5 and 100
    // - offX is 2.5, so the car is on a lane; at x = 50, z = 50 the smallest value is 50 and the
    // check fails.
    const bool nearLine = std::min({offX, 100 - offX, offZ, 100 - offZ}) < 8;
    EXPECT_TRUE(nearLine) << p.x << " " << p.z;
  }
  EXPECT_GE(moved, static_cast<int>(cars.size()) / 2) << "most cars drive on";
  int casts = 0;
  for (TrafficCar* c : cars) casts += c->groundCasts();
  // One cast per car per frame would give 300 for each car, 3000 for ten cars. A smaller total
  // shows that some frames went by without a cast.
  EXPECT_LT(casts, static_cast<int>(cars.size()) * 300) << "distant cars cast no rays";

  // A minute on, the traffic still flows: no junction has locked up.
  Frames(3600);
  float speeds = 0;
  // The cars are looked up again instead of reusing the older list, which may be out of date after
  // 3600 frames. If none were left, 0 / 0 would be NaN and the comparison below would fail.
  for (TrafficCar* c : TrafficCars()) speeds += c->speed();
  EXPECT_GT(speeds / static_cast<float>(TrafficCars().size()), 4.f) << "mean speed, m/s";

  // Leaving the city switches its traffic off; coming back switches it on.
  gpm->EnableAirport();
  gpm->DisableCity();
  EXPECT_FALSE(manager->carsActive());
  gpm->EnableCity();
  EXPECT_TRUE(manager->carsActive());
}

TEST_F(World, TrafficBrakesForThePlayerAndIsKnockedAboutByACrash) {
  OpenMap(true);
  auto* manager = engine->activeScene()->FindComponent<TrafficManager>();
  ASSERT_NE(manager, nullptr);
  std::vector<TrafficCar*> cars = TrafficCars();
  ASSERT_FALSE(cars.empty());
  // Park every other car far away, put one on a long lane and the player 30 m ahead in it.
  TrafficCar* car = cars[0];
  // Cars switched off drop out of the manager's Cars() list, so only the player can be what makes
  // the remaining car brake.
  for (size_t i = 1; i < cars.size(); ++i) cars[i]->gameObject()->SetActive(false);
  int lane = -1;
  // Takes the first lane over 80 m, which keeps the player's spot at 30 m on the lane with road to
  // spare behind it. The -1 stays if there is none, and the assertion stops the test before it is
  // used as an index.
  for (size_t l = 0; l < manager->lanes().size(); ++l)
    if (manager->lanes()[l].length > 80) {
      lane = static_cast<int>(l);
      break;
    }
  ASSERT_GE(lane, 0);
  // Starts at the lane's beginning and already at cruise speed, so the car has 30 m in which to
  // notice the player and stop.
  car->Place(*manager, lane, 0, car->cruiseSpeed);
  const rl::Vec3 ahead = manager->LanePoint(lane, 30) + rl::Vec3(0, 0.6f, 0);
  Car()->transform().SetPosition(ahead);
  // Clears any speed left from the map start; otherwise the player could drift out of the lane
  // while the traffic car approaches.
  Car()->GetComponent<rl::Rigidbody>()->SetVelocity(rl::Vec3(0));
  Frames(240);
  const float gap = glm::distance(car->transform().position(), Car()->transform().position());
  EXPECT_LT(car->speed(), car->cruiseSpeed * 0.1f) << "stopped (or creeping) behind the player";
  // The gap is measured between the two cars' origins, not their bumpers, so it has to exceed a
  // car's length. For a length of 4 m, the car must stop between 5 and 15 m away.
  EXPECT_GT(gap, car->length + 1);
  EXPECT_LT(gap, 15);
  EXPECT_FALSE(car->crashed());

  // The player reverses into it: the traffic car becomes a free body.
  Car()->GetComponent<rl::Rigidbody>()->SetVelocity(-manager->lanes()[lane].direction * 12.f);
  // One frame at a time, so the loop ends on the frame of the crash and the body is checked right
  // after it. After 240 frames it gives up and the next check fails.
  for (int i = 0; i < 240 && !car->crashed(); ++i) Frames(1);
  EXPECT_TRUE(car->crashed());
  EXPECT_FALSE(car->gameObject()->GetComponent<rl::Rigidbody>()->isKinematic);
}

// The manager offers two views: Cars() reflects a change at once, while CarsThisFrame() keeps the
// same list until the next frame. Code reading the frame's list can therefore meet a car that was
// switched off in the meantime.
TEST_F(World, TrafficCarsLookOutForTheCarsOfTheFrame) {
  OpenMap(true);
  auto* manager = engine->activeScene()->FindComponent<TrafficManager>();
  ASSERT_NE(manager, nullptr);
  Frames(1);
  // Held by value, so it still shows the list from before the car is switched off.
  const std::vector<TrafficCar*> all = manager->Cars();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(manager->CarsThisFrame(), all);
  all[0]->gameObject()->SetActive(false);
  EXPECT_EQ(manager->Cars().size(), all.size() - 1) << "at once";
  EXPECT_EQ(manager->CarsThisFrame().size(), all.size()) << "the frame's list holds to its end";
  Frames(1);
  EXPECT_EQ(manager->CarsThisFrame(), manager->Cars()) << "the next frame's list";
  EXPECT_EQ(manager->CarsThisFrame().size(), all.size() - 1);
}

// One long sequence in which each step starts from the zones the previous one left on. Moving or
// dropping a call changes what the later expectations mean.
TEST_F(World, ZoneSwitchesFollowTheTable) {
  GamePlayManager* gpm = OpenMap(false);
  const float far = gpm->defaultCameraFar;
  ASSERT_GT(far, 0);

  // City to airport: the airport and its road on, then the city off with a far view.
  gpm->EnableAirport();
  EXPECT_TRUE(On(gpm->airportParent));
  EXPECT_TRUE(On(gpm->cityAirportConnection));
  EXPECT_TRUE(On(gpm->airportOffroadConnection));
  EXPECT_FALSE(On(gpm->portCityConnection));
  gpm->DisableCity();
  EXPECT_FALSE(On(gpm->cityParent));
  EXPECT_FALSE(On(gpm->cityDetailsParent));
  EXPECT_FLOAT_EQ(gpm->cameraFar(), far * 3);
  gpm->DisableCity();  // only while the city is on: nothing changes
  EXPECT_FLOAT_EQ(gpm->cameraFar(), far * 3);

  // The off-road area is made from its template the first time, once.
  gpm->EnableOffroad();
  ASSERT_NE(gpm->offroadParent.get(), nullptr);
  // Remembered to compare by address: switching the area off and on again must bring back this
  // same object, not build a second one.
  rl::GameObject* offroad = gpm->offroadParent.get();
  EXPECT_TRUE(On(gpm->offroadParent));
  EXPECT_TRUE(On(gpm->cityOffroadConnection));
  gpm->DisableOffroad();
  gpm->EnableOffroad();
  EXPECT_EQ(gpm->offroadParent.get(), offroad);

  // Back in the city with the off-road area and the airport both on: disabling the city applies
  // the off-road settings and then the airport's, so the far clip ends at x 3.
  gpm->EnableCity();
  EXPECT_FLOAT_EQ(gpm->cameraFar(), far);
  gpm->DisableCity();
  EXPECT_FLOAT_EQ(gpm->cameraFar(), far * 3);
  gpm->DisableAirport();
  EXPECT_FALSE(On(gpm->airportParent));
  EXPECT_TRUE(On(gpm->airportOffroadConnection)) << "the off-road area is still on";
  // With city and airport both off, nothing needs the road between them. The airport's other road
  // stayed on because the area at its far end is on.
  EXPECT_FALSE(On(gpm->cityAirportConnection));

  // Port: its road to the city stays on when the port goes off.
  gpm->EnableCity();
  gpm->EnablePort();
  EXPECT_TRUE(On(gpm->portParent));
  gpm->DisablePort();
  EXPECT_FALSE(On(gpm->portParent));
  EXPECT_TRUE(On(gpm->portCityConnection));
  // The airport is still off, yet this road is on again because the city is: one active end is
  // enough.
  EXPECT_TRUE(On(gpm->cityAirportConnection));
}

// Fire(true) runs the enter operation and Fire(false) the exit one; the result says whether an
// operation was run.
TEST_F(World, InteractiveTriggersRunOperationsByName) {
  GamePlayManager* gpm = OpenMap(false);
  rl::GameObject* t = engine->Find("CityAirport2EnableAirport");
  ASSERT_NE(t, nullptr);
  auto* it = t->GetComponent<InteractiveTrigger>();
  ASSERT_NE(it, nullptr);
  EXPECT_TRUE(it->Fire(true));
  EXPECT_TRUE(On(gpm->airportParent));
  EXPECT_FALSE(it->Fire(false)) << "no exit operation";
  // Changed after the trigger has already fired once, so this also shows that the name is looked
  // up at each firing and not remembered from the first.
  it->voidEnterName = "NoSuchOperation";
  EXPECT_FALSE(it->Fire(true)) << "an unknown name does nothing";
  // The scenario runner and buttons reach the same table.
  EXPECT_TRUE(engine->Invoke("DisableAirport"));
  EXPECT_FALSE(On(gpm->airportParent));
}

TEST_F(World, DetailAreasStartHiddenAndTheLookFollowsTheSky) {
  GamePlayManager* gpm = OpenMap(false, 12);
  ASSERT_FALSE(gpm->detailAreas.empty());
  // The flag tested is the first child's, not that of the area object holding it.
  for (const auto& a : gpm->detailAreas) EXPECT_FALSE(a->child(0)->activeSelf());
  ASSERT_FALSE(gpm->nightObjects.empty());
  // The test keeps this one reference throughout, and later sees the shader and texture change
  // through it. That works because loading the same path gives the material the map itself
  // switches.
  auto building = engine->resources().Load<rl::Material>("MapMaterials/mainBuilding");
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->shader(), "Lit");
  EXPECT_EQ(building->mainTexture(), engine->resources().Load<rl::Texture>("Misc/MainBuildingAtlasDay"));
  for (const auto& o : gpm->nightObjects) EXPECT_FALSE(o->activeSelf());

  rl::Sky::Get().SetHour(22);
  // The look follows on the next frame, not inside SetHour, so a frame has to pass before the
  // checks.
  Frames(1);
  EXPECT_TRUE(gpm->nightTime);
  EXPECT_EQ(building->shader(), "Unlit");
  EXPECT_EQ(building->mainTexture(), engine->resources().Load<rl::Texture>("Misc/MainBuildingAtlasNight"));
  for (const auto& o : gpm->nightObjects) EXPECT_TRUE(o->activeSelf());
  rl::Sky::Get().SetHour(9);
  Frames(1);
  EXPECT_FALSE(gpm->nightTime);
  EXPECT_EQ(building->shader(), "Lit");
}

TEST_F(World, RestartPositionsPickTheNearestAndTheFirstOnATie) {
  OpenMap(false);
  rl::GameObject* zone = engine->Find("RestartZonePlaza");
  ASSERT_NE(zone, nullptr);
  auto* rz = zone->GetComponent<RestartCarPositions>();
  ASSERT_NE(rz, nullptr);
  ASSERT_EQ(rz->restartPositions.size(), 2u);
  rl::GameObject* a = rz->restartPositions[0].get();
  rl::GameObject* b = rz->restartPositions[1].get();
  EXPECT_EQ(rz->Nearest(b->transform().position() + rl::Vec3(1, 0, 0)), b);
  EXPECT_EQ(rz->Nearest(a->transform().position()), a);
  // Halfway between the two, neither is nearer, so only the order of the list can decide.
  const rl::Vec3 middle = (a->transform().position() + b->transform().position()) * 0.5f;
  EXPECT_EQ(rz->Nearest(middle), a) << "equal distances: the one listed first";
  rz->restartPositions.clear();
  // An empty list gives null, which a caller has to expect.
  EXPECT_EQ(rz->Nearest(middle), nullptr);
}

TEST_F(World, SpeedBoosterPushesTheCarForward) {
  OpenMap(false);
  auto* body = Car()->GetComponent<rl::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Lets the car settle after the map start, so its drop onto the road isn't mistaken for the
  // booster's push.
  Frames(30);
  const float before = glm::length(body->velocity());
  rl::GameObject* booster = rl::Instantiate("Misc/SpeedBooster", nullptr);
  ASSERT_NE(booster, nullptr);
  // Hands over the body directly, so the push begins without the car having to drive into the
  // booster.
  booster->GetComponent<SpeedBooster>()->carRigidbody = body;
  Frames(30);
  const rl::Vec3 v = body->velocity();
  // 50 kN on 1500 kg is about 33 m/s², so half a second adds some 16 m/s. The limit of 5 leaves
  // room for drag and tyre friction.
  EXPECT_GT(glm::length(v), before + 5) << "0.5 s of 50 kN on a car of about a tonne and a half";
  EXPECT_GT(glm::dot(v, Car()->transform().forward()), 0) << "along the car's own forward axis";
  engine->Destroy(booster);
  Frames(1);
}

// The keys are stored before the map opens, because collected objects are removed as the map
// starts.
TEST_F(World, CollectedItemsAndDiamondsStayGone) {
  SaveData::SetInt(keys::DiamondCollected("", "3"), 1);
  SaveData::SetInt(keys::Collectible("", "CollectibleMap", "1"), 1);
  OpenMap(false);
  EXPECT_EQ(engine->Find("Diamond3"), nullptr);
  EXPECT_EQ(engine->Find("CollectibleMap1"), nullptr);
  rl::GameObject* d2 = engine->Find("Diamond2");
  ASSERT_NE(d2, nullptr);
  auto* dp = d2->GetComponent<DiamondProperties>();
  ASSERT_NE(dp, nullptr);
  EXPECT_EQ(dp->diamondID, "2");
  // The key is spelled out in full since saves depend on it: with another spelling, diamonds
  // already collected would come back.
  EXPECT_EQ(dp->Key(), "DiamondCollected2");
  ASSERT_NE(engine->Find("CollectibleMap0"), nullptr);
  EXPECT_EQ(engine->Find("CollectibleMap0")->GetComponent<ItemProperties>()->Key(), "CollectibleMap0");
}

TEST_F(World, StaticGeometryMergesPiecesPerCell) {
  Load("MainGarage");
  rl::GameObject* o = engine->activeScene()->CreateObject("Batch");
  // Kept inactive so that waking doesn't build from empty lists; Build is called by hand once the
  // fields are filled.
  o->SetActive(false);  // filled by hand before it wakes
  auto* g = o->AddComponent<StaticGeometry>();
  g->cell = 100;
  g->collide = true;
  // Three boxes in one cell, one in the next; a quad spanning both cells.
  g->boxes = {10, 5, 10, 4, 10, 4, 0, 1, 1, 1, 30,  5, 10, 4, 10, 4, 45, 1, 1, 1,
              50, 5, 50, 4, 10, 4, 0, 1, 1, 1, 150, 5, 10, 4, 10, 4, 0,  1, 1, 1};
  g->quads = {50, 0, 150, 20, 0.01f, 0.5f, 0.5f, 0.5f};
  g->Build();
  // With cells of 100, the boxes at x = 10, 30 and 50 share the first cell and the one at 150
  // falls in the second.
  EXPECT_EQ(g->cellCount(), 2u);
  // Ten triangles a box is five faces of two, one fewer than a closed box has. The quad is cut at
  // the cell border and gives two triangles to each side, 44 in all.
  EXPECT_EQ(g->triangleCount(), 4u * 10 + 2 * 2);
  ASSERT_EQ(o->childCount(), 2u);
  for (const auto& c : o->children()) {
    EXPECT_NE(c->GetComponent<rl::MeshRenderer>(), nullptr);
    EXPECT_NE(c->GetComponent<rl::MeshCollider>(), nullptr);
  }
  // Every face points out of its box: the top of the first box faces up.
  auto mesh = o->child(0)->GetComponent<rl::MeshRenderer>()->mesh;
  // With four vertices a face, index 16 is the first vertex of the fifth face, here the top. It
  // depends on the first box coming first in the first cell's mesh, so a change to the order of
  // boxes or faces needs a new index.
  EXPECT_GT(mesh->normals[16].y, 0.99f);
}

}  // namespace redline::test
