// test_freeroam_map.cpp — what a new player meets first on the map: its edge holds the car,
// the speedometer speaks the chosen unit, and the nitro gauge matches the car's tank.
#include "core/number_format.h"
#include "game_fixture.h"
#include "gameplay/map_boundary.h"
#include "gameplay/menu_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "save/save_keys.h"

namespace redline::test {

using FreeroamMap = GameTest;

// ---- the edge ----------------------------------------------------------------------------

class MapEdge : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Without the real map in the scene, the bounds and the ray hits can come only from what a
    // test builds.
    engine->RegisterScene("Empty", [](rl::Scene&) {});
    Load("Empty");
  }
  rl::GameObject* Plane(const std::string& name, rl::GameObject* parent, rl::Vec3 at, rl::Vec2 size) {
    rl::GameObject* o = engine->activeScene()->CreateObject(name, parent);
    o->transform().SetPosition(at);
    // The plane is centred on `at`, with size.x along x and size.y along z: 50 by 50 at z = 900
    // reaches z = 925. It is only drawn and gets no collider here, so the area has to come from
    // renderers.
    o->AddComponent<rl::MeshRenderer>()->mesh = rl::MakePlane(size);
    return o;
  }
};

TEST_F(MapEdge, ThePlayableAreaIsTheGroundOrElseTheWholeMap) {
  rl::GameObject* map = engine->activeScene()->CreateObject("Map");
  EXPECT_FALSE(MapBoundary::PlayableArea(*map)) << "nothing drawn, no area";
  Plane("Skyline", map, {0, 0, 900}, {50, 50});
  auto whole = MapBoundary::PlayableArea(*map);
  ASSERT_TRUE(whole);
  EXPECT_NEAR(whole->max.z, 925, 1e-3f);
  Plane("Ground", map, {10, 0, 50}, {100, 200});
  // Both planes are in the map now, and the one named "Ground" decides alone. Joined with the
  // skyline, the area would still reach z = 925 instead of 150.
  auto ground = MapBoundary::PlayableArea(*map);
  ASSERT_TRUE(ground);
  EXPECT_NEAR(ground->min.x, -40, 1e-3f);
  EXPECT_NEAR(ground->max.x, 60, 1e-3f);
  EXPECT_NEAR(ground->min.z, -50, 1e-3f);
  EXPECT_NEAR(ground->max.z, 150, 1e-3f) << "the skyline beyond the ground is not playable";
}

TEST_F(MapEdge, WallsStandOnEveryEdgeOfTheArea) {
  // The area is flat, so the height of the walls cannot come from it; the ray at y = 25 checks
  // that they are tall enough.
  const rl::Bounds area{{-40, 0, -50}, {60, 0, 150}};
  rl::GameObject* boundary = MapBoundary::Build(*engine->activeScene(), area);
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(boundary->children().size(), 4u);
  // A frame runs first so that the physics world takes in the new walls before the rays are cast.
  Frames(1);
  const rl::PhysicsWorld& world = rl::PhysicsWorld::Of(*engine);
  struct Ray {
    rl::Vec3 from, direction;
    float edge;  // distance to the area's edge
  };
  // From inside, at car height and high up, towards each side and into each corner.
  const Ray rays[] = {
      {{10, 1, 50}, {1, 0, 0}, 50},
      {{10, 1, 50}, {-1, 0, 0}, 50},
      {{10, 1, 50}, {0, 0, 1}, 100},
      {{10, 1, 50}, {0, 0, -1}, 100},
      {{10, 25, 50}, {1, 0, 0}, 50},
      {{55, 1, 145}, {1, 0, 1}, 5 * 1.41421f},
      {{-35, 1, -45}, {-1, 0, -1}, 5 * 1.41421f},
  };
  for (const Ray& r : rays) {
    SCOPED_TRACE(testing::Message() << "from " << r.from.x << "," << r.from.y << "," << r.from.z);
    rl::RaycastHit hit;
    ASSERT_TRUE(world.Raycast(r.from, r.direction, 1000, &hit));
    // The corner rays start 5 from both edges, so they must hit at 5 times the root of 2, about
    // 7.07; a gap between two walls would let them through. Their direction is not of unit length,
    // yet the distance is expected in world units.
    EXPECT_NEAR(hit.distance, r.edge, 0.01f);
  }
}

// ---- units -------------------------------------------------------------------------------

TEST_F(FreeroamMap, TheSpeedometerShowsTheStoredUnit) {
  Load("MainGarage");
  Frames(2);
  struct Case {
    const char* stored;
    const char* unit;
    float factor;
  };
  // Anything but the two stored values is kilometres.
  const Case cases[] = {{"Mile", "MPH", 0.621371f}, {"KM", "KPH", 1}, {"", "KPH", 1}};
  // Miles come first, so the kilometre cases also prove that the shared factor goes back to 1 on
  // loading.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The unit is stored before the map loads, since loading is what brings it into the shared
    // units.
    SaveData::SetString(keys::kDistanceUnit, c.stored);
    Load("Freeroam");
    Frames(2);
    EXPECT_FLOAT_EQ(TheManager::units.mileMultiplier, c.factor);
    EXPECT_EQ(TheManager::units.currentSpeedUnit, c.unit);
    auto* unit = Find<rl::Label>("speedUnitLabel");
    auto* speed = Find<rl::Label>("speedLabel");
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(unit->text(), c.unit);
    // At 100 km/h on the flat.
    auto* body = TheManager::handles.carObject->GetComponent<rl::Rigidbody>();
    // Velocity is in metres per second: 100 / 3.6 is about 27.8.
    body->SetVelocity({0, 0, 100 / 3.6f});
    Frames(1);
    const float kmh = TheManager::handles.carController->speed();
    EXPECT_NEAR(kmh, 100, 2);
    // The label is compared with the speed read after the frame, not with 100, because the physics
    // step may change it a little. In miles, 100 km/h shows as 62.
    EXPECT_EQ(speed->text(), FormatF0(kmh * c.factor));
    EXPECT_EQ(SaveData::GetString(keys::kDistanceUnit), c.stored) << "the stored choice is kept";
  }
}

TEST_F(FreeroamMap, TheGaragesUnitButtonsSetTheSharedUnit) {
  Load("MainGarage");
  Frames(2);
  MainGarageManager* garage = MainGarageManager::Instance;
  ASSERT_NE(garage, nullptr);
  // No scene is loaded between the button and the check, so the shared unit must change at once.
  garage->UseMile();
  EXPECT_FLOAT_EQ(TheManager::units.mileMultiplier, 0.621371f);
  EXPECT_EQ(TheManager::units.currentSpeedUnit, "MPH");
  garage->UseKM();
  EXPECT_FLOAT_EQ(TheManager::units.mileMultiplier, 1);
  EXPECT_EQ(TheManager::units.currentSpeedUnit, "KPH");
}

// ---- nitro -------------------------------------------------------------------------------

TEST_F(FreeroamMap, TheNitroGaugeMatchesTheCarsTankAndStartsFull) {
  Load("MainGarage");
  Frames(2);
  struct Case {
    int nitroLevel;
    bool gauge;
    float tank;
    int segments;
  };
  // Each segment stands for 100 units of tank. At level 0 the gauge is hidden, yet the car still
  // has a tank of 100 and the first segment is set up and full.
  const Case cases[] = {{0, false, 100, 1}, {1, true, 100, 1}, {8, true, 200, 2}, {15, true, 300, 3}};
  const char* const names[] = {"nosTankRate", "nosTankRateTwo", "nosTankRateThree"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "nitro level " << c.nitroLevel);
    // The level is saved before the load because the car's tank is set up with the map. The car
    // and the gauge are looked up anew in each round for the same reason.
    SaveData::SetInt(keys::Car("010", keys::kCurrentNitroLevel), c.nitroLevel);
    Load("Freeroam");
    Frames(2);
    const rl::VehicleController* car = TheManager::handles.carController.get();
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->maxNoS, c.tank);
    EXPECT_FLOAT_EQ(car->NoS, c.tank) << "the tank starts full";
    rl::GameObject* gauge = engine->Find("nosParent");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->activeSelf(), c.gauge);
    for (int i = 0; i < 3; ++i) {
      auto* segment = Find<rl::Sprite>(names[i]);
      ASSERT_NE(segment, nullptr) << names[i];
      // The segment's parent is what gets switched on or off, so an unused segment disappears
      // together with its surroundings; its fill must be 0 as well.
      EXPECT_EQ(segment->gameObject()->parent()->activeSelf(), i < c.segments) << names[i];
      EXPECT_FLOAT_EQ(segment->fillAmount(), i < c.segments ? 1.f : 0.f) << names[i];
    }
  }
  // 180 units left of a 200 tank: the first segment full, the second at 0.8.
  TheManager::handles.carController->NoS = 180;
  // The gauge follows the tank on the next frame. Segments fill in turn: of 180 units the first
  // takes 100 and shows 1, and the second takes the other 80 and shows 0.8.
  Frames(1);
  EXPECT_FLOAT_EQ(Find<rl::Sprite>("nosTankRate")->fillAmount(), 1);
  EXPECT_NEAR(Find<rl::Sprite>("nosTankRateTwo")->fillAmount(), 0.8f, 1e-3f);
}

}  // namespace redline::test
