/*
 * Checks how upgrade levels and a template's stock values become the numbers on the vehicle
 * controller. The fixture writes its own template for car "900", so the expected results don't
 * move when the game's cars are retuned. A test stores levels if it needs them, calls BuildCar to
 * put the car and controller into TheManager::handles, and then runs SetCarPerformance, which
 * writes its results to the controller and to TheManager::perf.
 */
#include <fstream>

#include "core/car_keeper.h"
#include "game_fixture.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "save/save_keys.h"

namespace redline::test {

// A car template with the stock values of the worked example, in its own content folder.
class PerformanceTest : public GameTest {
 protected:
  // The base SetUp has to run first because it creates dataDir. The template is on disk before the
  // new engine opens the folder: the temporary stream closes at the end of its statement. The base
  // TearDown removes the folder along with dataDir.
  void SetUp() override {
    GameTest::SetUp();
    content = dataDir / "content";
    std::filesystem::create_directories(content / "CarPrefabs");
    std::ofstream(content / "CarPrefabs" / "900_Car.json") << R"({
      "name": "900_Car",
      "components": [
        {"type": "StockCarProperties", "carID": "900", "requiredLevel": 2, "stockTorque": 300,
         "stockTopSpeed": 180, "stockHandling": 0.3, "stockGearDelay": 0.4, "stockOffroadAbility": 1.0},
        {"type": "CarKeeper", "updateEnginePitch": true, "enginePitch": [1.0, 1.1, 1.2, 1.3, 1.4, 1.5]}]})";
    // This engine replaces the one from the base fixture, so components and scenes have to be
    // registered again.
    engine = std::make_unique<rl::Engine>(content);
    Game::RegisterAll(*engine);
    engine->RegisterScene("Road", [](rl::Scene&) {});
    Load("Road");
    TheManager::currentCar.currentCarID = "900";
  }
  // The arguments are engine, transmission, turbo, tyre, suspension and nitro level, in that
  // order. Call it before SetCarPerformance.
  void Levels(int e, int t, int u, int r, int s, int n) {
    const std::pair<std::string_view, int> levels[] = {
        {keys::kCurrentEngineLevel, e}, {keys::kCurrentTransmissionLevel, t}, {keys::kCurrentTurboLevel, u},
        {keys::kCurrentTireLevel, r},   {keys::kCurrentSuspensionLevel, s},   {keys::kCurrentNitroLevel, n}};
    for (auto [name, v] : levels) SaveData::SetInt(keys::Car("900", name), v);
  }
  // Assembles just the template and a bare controller, without the wheels and cameras of a full
  // gameplay build, and publishes both handles for TheManager.
  rl::VehicleController* BuildCar() {
    rl::GameObject* car = rl::Instantiate("CarPrefabs/900_Car");
    TheManager::handles.carObject = car;
    auto* vc = car->AddComponent<rl::VehicleController>();
    TheManager::handles.carController = vc;
    return vc;
  }
  std::filesystem::path content;
};

TEST_F(PerformanceTest, WorkedExample) {
  Levels(5, 3, 2, 4, 6, 10);
  rl::VehicleController* vc = BuildCar();
  TheManager::SetCarPerformance();
  // Torque is divided by 1.4 and top speed by 1.2, as the stock test below shows. Here the
  // upgrades add 530 to the stock 300 and 22 to the stock 180: 830 / 1.4 = 592.86 and 202 / 1.2 =
  // 168.33.
  EXPECT_NEAR(vc->maxEngineTorque, 592.86f, 0.01f);
  EXPECT_NEAR(vc->maxSpeed, 168.33f, 0.01f);
  // Transmission and tyre levels count in sixtieths and suspension in seventieths: 0.3 + 3/60 +
  // 4/60 + 6/70 = 0.5024.
  EXPECT_NEAR(vc->steerHelperLinearVelStrength, 0.5024f, 1e-4f);
  EXPECT_NEAR(vc->gearShiftingDelay, 0.3f, 1e-5f);
  EXPECT_NEAR(vc->turboLevelMultiplier, 0.1429f, 1e-4f);
  EXPECT_NEAR(TheManager::perf.extraNos, 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(TheManager::perf.maxNosTank, 200);
  EXPECT_FLOAT_EQ(vc->brakeTorque, 6000);
  EXPECT_TRUE(vc->useTurbo);
  EXPECT_TRUE(vc->useNOS);
  EXPECT_EQ(vc->wheelDrive, rl::WheelDrive::All);
  EXPECT_FLOAT_EQ(vc->maxEngineSoundPitch, 1.5f) << "the pitch of engine level 5";
  EXPECT_FLOAT_EQ(vc->maxEngineSoundVolume, 1);

  TheManager::GetNormalizedPerformanceValues(true);
  EXPECT_NEAR(TheManager::perf.normalizedTorque, 0.33f, 1e-4f);
  EXPECT_NEAR(TheManager::perf.normalizedHandling, 0.3649f, 1e-4f);
  EXPECT_NEAR(TheManager::perf.normalizedOffroad, 0.1428f, 1e-4f);
}

// No level keys are written here, and the car behaves as at level 0: turbo and nitro are off, yet
// the tank still has its base size of 100.
TEST_F(PerformanceTest, NeverUpgradedCarDrivesOnStockValues) {
  rl::VehicleController* vc = BuildCar();
  TheManager::SetCarPerformance();
  EXPECT_NEAR(vc->maxEngineTorque, 300 / 1.4f, 1e-3f);
  EXPECT_NEAR(vc->maxSpeed, 150, 1e-3f);
  EXPECT_FLOAT_EQ(TheManager::perf.maxNosTank, 100);
  EXPECT_FALSE(vc->useTurbo);
  EXPECT_FALSE(vc->useNOS);
  EXPECT_EQ(vc->wheelDrive, rl::WheelDrive::All);
}

TEST_F(PerformanceTest, NitroTankSizesAndTheSteeringAssistLimit) {
  // Each pair of neighbours marks a step: the tank grows at level 8 and again at 15, then stays at
  // 300.
  const std::pair<int, float> tanks[] = {{0, 100}, {7, 100}, {8, 200}, {14, 200}, {15, 300}, {40, 300}};
  for (auto [level, tank] : tanks) EXPECT_FLOAT_EQ(TheManager::NosTankFor(level), tank) << level;
  Levels(0, 30, 0, 30, 30, 0);  // 0.3 + 30/70 + 30/60 + 30/60 > 1
  rl::VehicleController* vc = BuildCar();
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(vc->steerHelperLinearVelStrength, 1.0f);
}

// The template lists six pitches, for engine levels 0 to 5. Level 9 must leave the controller's
// pitch as it was and log a message instead of indexing past the end.
TEST_F(PerformanceTest, EngineLevelBeyondThePitchTableIsReportedNotRead) {
  Levels(9, 0, 0, 0, 0, 0);
  rl::VehicleController* vc = BuildCar();
  const float before = vc->maxEngineSoundPitch;
  // The capture has to exist before SetCarPerformance runs, or the message would be missed.
  rl::ScopedLogCapture log;
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(vc->maxEngineSoundPitch, before);
  EXPECT_TRUE(log.Contains("no engine pitch for engine level 9"));
}

}  // namespace redline::test
