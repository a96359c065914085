#include "core/car_keeper.h"
#include "core/stock_car_properties.h"
#include "game_fixture.h"
#include "garage/camera_orbit.h"
#include "garage/shop_manager.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace redline::test {

class GarageNavigation : public GameTest {
 protected:
  MainGarageManager* Garage() {
    Load("MainGarage");
    Frames(2);
    return MainGarageManager::Instance;
  }
};

// From every editor the back button climbs exactly one level a press, and the last press
// returns to the showroom.
TEST_F(GarageNavigation, BackClimbsOneLevelPerPressFromEachEditor) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  const std::vector<std::vector<std::string>> paths = {
      {"Paint", "PaintMain", "Main"}, {"Vinyls", "VinylsMain", "Main"},
      {"Metal", "MetalMain", "Main"}, {"Leds", "Main"},
      {"WindowTint", "Main"},         {"Rims", "Main"},
      {"TuningStance", "Main"},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.front());
    g->OpenCars();
    g->OpenVisual();
    g->currentCustomizationMenu = path.front();
    for (size_t i = 1; i < path.size(); ++i) {
      g->BackButton();
      EXPECT_EQ(g->currentMenu, "Visual");
      EXPECT_EQ(g->currentCustomizationMenu, path[i]);
    }
    g->BackButton();
    EXPECT_EQ(g->currentMenu, "Garage") << "the last press leaves customisation";
    EXPECT_TRUE(g->ui.selectCarParent->activeSelf());
    EXPECT_FALSE(g->ui.backButtonObject->activeSelf());
  }
  // The parts menu: a kind's chooser, then the menu itself.
  g->OpenParts();
  g->OpenHoods();
  EXPECT_EQ(g->currentCustomizationMenu, "Chooser");
  g->BackButton();
  EXPECT_EQ(g->currentMenu, "Parts");
  EXPECT_EQ(g->currentCustomizationMenu, "Main");
  g->BackButton();
  EXPECT_EQ(g->currentMenu, "Garage") << "the last press leaves the parts";
  EXPECT_TRUE(g->ui.selectCarParent->activeSelf());
  EXPECT_FALSE(g->ui.backButtonObject->activeSelf());
  // The look view has no level to climb.
  g->LookButton();
  g->BackButton();
  EXPECT_EQ(g->currentMenu, "LookCar");
  g->GoBack();
  EXPECT_EQ(g->currentMenu, "Garage");
}

// Backing out of a stance preview puts the stored stance back.
TEST_F(GarageNavigation, BackingOutOfStanceRestoresTheStoredOne) {
  MainGarageManager* g = Garage();
  g->OpenCars();
  g->OpenVisual();
  g->currentCustomizationMenu = "TuningStance";
  TheManager::SetSuspension(9, 0.4f);
  g->BackButton();
  auto* vc = TheManager::handles.carController.get();
  ASSERT_NE(vc, nullptr);
  EXPECT_FLOAT_EQ(vc->wheel(0)->camber, SaveData::GetFloat("010CurrentCamberValue"));
  EXPECT_FLOAT_EQ(vc->wheel(0)->suspensionDistance, SaveData::GetFloat("010CurrentSuspensionHeightValue"));
  EXPECT_EQ(g->currentCustomizationMenu, "Main");
}

TEST_F(GarageNavigation, ShowroomArrowsStopAtBothEnds) {
  MainGarageManager* g = Garage();
  g->OpenCars();
  const int n = int(g->cars.size());
  ASSERT_GE(n, 12) << "the fleet";
  EXPECT_FALSE(g->ui.leftArrowCars->isEnabled());
  EXPECT_TRUE(g->ui.rightArrowCars->isEnabled());
  for (int i = 0; i < n + 3; ++i) g->ShowroomStep(1);
  EXPECT_EQ(g->currentCarNumber, n - 1);
  EXPECT_FALSE(g->ui.rightArrowCars->isEnabled());
  EXPECT_TRUE(g->ui.leftArrowCars->isEnabled());
  int active = 0;
  for (auto& c : g->cars) active += c->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  // A single car: both arrows off.
  g->cars.resize(1);
  g->currentCarNumber = 0;
  g->SetActiveArrows();
  EXPECT_FALSE(g->ui.leftArrowCars->isEnabled());
  EXPECT_FALSE(g->ui.rightArrowCars->isEnabled());
}

// The drag's pitch stays between 357.1 (-2.9) and 49.9 degrees; exactly 150 keeps the last stop.
TEST_F(GarageNavigation, OrbitPitchIsLimited) {
  MainGarageManager* g = Garage();
  CameraRotateAroundObject* orbit = g->orbit.get();
  ASSERT_NE(orbit, nullptr);
  rl::Transform& t = orbit->gameObject()->transform();
  const struct {
    float pitch, expected;
  } cases[] = {{60, 49.9f}, {85, 49.9f}, {300, 357.1f}, {356, 357.1f}, {20, 20}, {358, 358}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    t.SetLocalEulerAngles({c.pitch, 30, 0});
    orbit->ApplyPitchLimit();
    EXPECT_NEAR(t.localEulerAngles().x, c.expected, 0.05f);
    EXPECT_NEAR(t.localEulerAngles().y, 30, 0.05f);
  }
  orbit->xStop = 49.9f;
  t.SetLocalEulerAngles({150, 0, 0});
  orbit->ApplyPitchLimit();
  EXPECT_FLOAT_EQ(orbit->xStop, 49.9f) << "150 picks neither limit";

  // A long upward drag while touched pitches the pivot to the limit and no further.
  t.SetLocalEulerAngles({10, 0, 0});
  orbit->Press(0, 0);
  orbit->SetTouch(0, -5);  // 30 x 5 = 150 degrees of pitch asked for
  Frames(120);
  EXPECT_NEAR(t.localEulerAngles().x, 49.9f, 0.2f);
  orbit->SetTouch(3, -5);  // and a sideways drag turns it round
  Frames(120);
  EXPECT_NEAR(t.localEulerAngles().y, 150, 1.0f);
}

TEST_F(GarageNavigation, TheBankIsMadeOnceAndKeptAcrossScenes) {
  MainGarageManager* g = Garage();
  g->OpenMarket();
  ShopManager* first = ShopManager::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TheManager::scene.marketParent.get(), first->gameObject());
  EXPECT_EQ(first->offers.size(), 3u);
  g->CloseMarket();
  EXPECT_FALSE(first->isOpen());
  Load("MainGarage");
  Frames(2);
  MainGarageManager::Instance->OpenMarket();
  EXPECT_EQ(ShopManager::Instance, first) << "the same bank in the next scene";
  EXPECT_TRUE(first->isOpen());
}

// A bank opened in the garage (a purchase one short) stays open past the music's intro; one left
// open from the scene before is closed as the visit begins.
TEST_F(GarageNavigation, TheBankStaysOpenTenSecondsIntoAVisitAndOneLeftOverIsClosed) {
  MainGarageManager* g = Garage();
  g->NotEnoughCash();
  ShopManager* bank = ShopManager::Instance;
  ASSERT_NE(bank, nullptr);
  ASSERT_TRUE(bank->isOpen());
  Frames(600);
  EXPECT_TRUE(bank->isOpen()) << "10 s into the visit";
  Load("MainGarage");  // the next visit, with the bank still open
  Frames(2);
  EXPECT_FALSE(bank->isOpen());
}

// Every car's engine pitch table covers every engine level the upgrade menu can sell.
TEST_F(GarageNavigation, EveryCarHasAnEnginePitchForEveryEngineLevel) {
  MainGarageManager* g = Garage();
  for (const std::string& path : engine->resources().List("CarPrefabs/")) {
    auto t = engine->resources().Load<rl::Template>(path);
    ASSERT_NE(t, nullptr) << path;
    auto* keeper = t->GetComponent<CarKeeper>();
    ASSERT_NE(keeper, nullptr) << path;
    if (keeper->updateEnginePitch) {
      EXPECT_GE(int(keeper->enginePitch.size()), g->engineMaxLevel + 1) << path;
    }
    EXPECT_FALSE(t->GetComponent<StockCarProperties>()->displayName.empty()) << path;
  }
}

// Miles: the factor reaches the maps, and the browsed car's three records are scaled by it.
// Miles scale the total drive; best drift and jump stay in metres, as on the main menu and in
// the map.
TEST_F(GarageNavigation, MilesScaleTheShowroomRecordsAndReachTheMaps) {
  SaveData::SetInt("015", 1);
  SaveData::SetFloat("015TotalDrive", 100);
  SaveData::SetFloat("015BestDrift", 1000);
  SaveData::SetFloat("015BestJump", 50);
  MainGarageManager* g = Garage();
  g->UseMile();
  EXPECT_FLOAT_EQ(TheManager::units.mileMultiplier, 0.621371f);
  EXPECT_EQ(TheManager::units.currentDistanceUnit, "MI");
  g->OpenCars();
  g->ShowroomStep(1);
  g->ShowroomStep(1);
  ASSERT_EQ(g->currentCarID, "015");
  EXPECT_EQ(g->ui.totalDriveLabel->text(), "62");
  EXPECT_EQ(g->ui.bestDriftLabel->text(), "1,000");
  EXPECT_EQ(g->ui.bestJumpLabel->text(), "50");
  EXPECT_EQ(engine->Find("bestDriftUnitLabel")->GetComponent<rl::Label>()->text(), "M");
  g->UseKM();
  EXPECT_FLOAT_EQ(TheManager::units.mileMultiplier, 1);
}

}  // namespace redline::test
