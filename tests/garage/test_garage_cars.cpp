/*
 * Loads the garage scene and checks how its cars stand there: which one shows, in what pose and
 * stance, and with what performance bars. The scene takes its state from the save, so a test that
 * needs an owned car writes the keys first and loads afterwards. Checks then go through the
 * manager's car list or the shared car handle, which point at the same shown object. Physics
 * checks count frames from the load, so added frames would shift them.
 */
#include "core/stock_car_properties.h"
#include "game_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "save/save_keys.h"

namespace redline::test {

using GarageCars = GameTest;

TEST_F(GarageCars, EveryCarIsBuiltAndOnlyTheCurrentOneShows) {
  Load("MainGarage");
  MainGarageManager* g = MainGarageManager::Instance;
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->cars.size(), engine->resources().List("CarPrefabs/").size());
  EXPECT_TRUE(g->garageLoaded);
  int active = 0;
  for (auto& car : g->cars) {
    ASSERT_TRUE(car);
    // Counting the active cars catches a second visible car as well as none; looking at the
    // current car alone would miss the former.
    active += car->activeSelf() ? 1 : 0;
    EXPECT_EQ(car->GetComponent<rl::Rigidbody>()->constraints, 10) << "held along x and z";
    EXPECT_FLOAT_EQ(car->GetComponent<rl::VehicleController>()->steerInput, -0.5f) << "front wheels shown turned";
  }
  EXPECT_EQ(active, 1);
  // This test stores no car, so 010 is what the garage falls back on.
  EXPECT_EQ(g->cars[size_t(g->currentCarNumber)]->GetComponent<StockCarProperties>()->carID, "010");
  EXPECT_EQ(TheManager::handles.carObject.get(), g->cars[size_t(g->currentCarNumber)].get());
}

TEST_F(GarageCars, OwnedCarsShowTheirStanceOthersTheFactorys) {
  SaveData::SetInt(keys::kGameStatus, 1);
  SaveData::SetString(keys::kCurrentCarID, "020");
  SaveData::SetInt("020", 1);
  SaveData::SetString("020CurrentTireSizeID", "070");
  SaveData::SetString("020CurrentRimID", "030");
  SaveData::SetString("020CurrentTireType", "Standard");
  SaveData::SetFloat("020CurrentCamberValue", 8);
  SaveData::SetFloat("020CurrentSuspensionHeightValue", 0.02f);  // shown unclamped in the garage
  Load("MainGarage");
  MainGarageManager* g = MainGarageManager::Instance;
  auto byId = [&](const std::string& id) -> rl::GameObject* {
    for (auto& c : g->cars)
      if (c->GetComponent<StockCarProperties>()->carID == id) return c.get();
    return nullptr;
  };
  rl::GameObject* owned = byId("020");
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(owned->activeSelf());
  auto* vc = owned->GetComponent<rl::VehicleController>();
  EXPECT_FLOAT_EQ(vc->wheel(0)->camber, 8);
  EXPECT_FLOAT_EQ(vc->wheel(0)->suspensionDistance, 0.02f);
  auto* scp = owned->GetComponent<StockCarProperties>();
  ASSERT_TRUE(scp->rimsFirst[0]);
  EXPECT_FLOAT_EQ(scp->rimsFirst[0]->transform().localScale().y, 0.75f) << "tyre size 070";

  // Car 030 has no keys here, so its wheels must match the stock values its own properties carry.
  rl::GameObject* stock = byId("030");
  auto* stockScp = stock->GetComponent<StockCarProperties>();
  EXPECT_FLOAT_EQ(stock->GetComponent<rl::VehicleController>()->wheel(0)->camber, stockScp->stockCamber);
  EXPECT_FLOAT_EQ(stockScp->rimsFirst[0]->transform().localScale().y,
                  TheManager::CurrentRimSize(stockScp->stockTireSizeID));
  EXPECT_FALSE(SaveData::HasKey("030CurrentRimID")) << "showing a car writes nothing";
}

TEST_F(GarageCars, TheShownCarIsHeldStillForTenFrames) {
  Load("MainGarage");
  auto* body = TheManager::handles.carObject->GetComponent<rl::Rigidbody>();
  Frames(3);
  // Three frames have run and the next is the fourth, inside the hold of ten, so the push is
  // cancelled. Ten more make fourteen, and the same push then survives.
  body->SetVelocity({0, 3, 0});  // upwards: x and z are held by the display pose
  Frames(1);
  EXPECT_NEAR(glm::length(body->velocity()), 0, 0.2f) << "still being held";
  Frames(10);
  body->SetVelocity({0, 3, 0});
  Frames(1);
  EXPECT_GT(glm::length(body->velocity()), 1) << "the hold has ended";
}

// The performance bars of the first CARS view of a visit are the shown car's own, the same as
// after stepping away and back, not full.
TEST_F(GarageCars, TheFirstCarsViewShowsTheShownCarsPerformance) {
  Load("MainGarage");
  Frames(2);
  MainGarageManager* g = MainGarageManager::Instance;
  ASSERT_NE(g, nullptr);
  auto bars = [&] {
    std::vector<float> out;
    // A bar's fill is its horizontal scale, from 0 for empty to 1 for full.
    for (const auto& bar : {g->ui.accelerationBar, g->ui.handlingBar, g->ui.offroadBar})
      out.push_back(bar->transform().localScale().x);
    return out;
  };
  g->OpenCars();
  const std::vector<float> first = bars();
  // Stepping forward and back redraws the bars for the same car, giving a reference for the first
  // view.
  g->ShowroomStep(1);
  const std::vector<float> next = bars();
  g->ShowroomStep(-1);
  const std::vector<float> back = bars();
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(first[i], 0.99f) << "the stock car is not the best at everything";
    EXPECT_GT(first[i], 0.01f);
    EXPECT_FLOAT_EQ(first[i], back[i]);
  }
  EXPECT_NE(first, next) << "another car, other bars";
}

}  // namespace redline::test
