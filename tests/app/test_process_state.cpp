// One reset puts every process-wide static back as a new process starts it, so that games run
// one after another in one process (tests, tools) do not see each other's leftovers.
#include "controls/input_in_use.h"
#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "controls/steering.h"
#include "core/car_lens_flares.h"
#include "game_fixture.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "garage/shop_manager.h"

namespace redline::test {

using ProcessState = GameTest;

TEST_F(ProcessState, OneResetClearsWhatAPlayedMapLeaves) {
  Load("MainGarage");
  Load("Freeroam");
  ASSERT_NE(MenuController::Instance, nullptr);
  ASSERT_NE(GamePlayManager::Instance, nullptr);
  ASSERT_NE(MenuController::defMinFOV, 0.f) << "the map takes its camera's start values";
  ASSERT_TRUE(MainGarageManager::hourSet);
  GasButton::pressed = NOSButton::pressed = true;
  ArrowsControlButton::sensitivity = AccelerometerInputSetter::sensitivity = 3;
  ArrowsControlButton::rightInput = 1;
  FrontLens::pivot = FrontLens::pivotLeft = RearLensFlare::pivot = engine->Find("CarStartPosition");
  SceneLoaderManager::sceneNameToLoad = "Freeroam";
  InputInUse::Set(InputKind::Touch);
  TheManager::visit.mainGarageOpenedCount = 7;

  ResetProcessState();
  EXPECT_EQ(MenuController::Instance, nullptr);
  EXPECT_EQ(GamePlayManager::Instance, nullptr);
  EXPECT_EQ(MainGarageManager::Instance, nullptr);
  EXPECT_EQ(ShopManager::Instance, nullptr);
  EXPECT_EQ(MenuController::defMinFOV, 0.f);
  EXPECT_EQ(MenuController::defMaxFOV, 0.f);
  EXPECT_FALSE(MainGarageManager::hourSet);
  EXPECT_FALSE(GasButton::pressed);
  EXPECT_FALSE(NOSButton::pressed);
  EXPECT_EQ(ArrowsControlButton::sensitivity, 1.f);
  EXPECT_EQ(AccelerometerInputSetter::sensitivity, 1.f);
  EXPECT_EQ(ArrowsControlButton::rightInput, 0.f);
  EXPECT_FALSE(FrontLens::pivot || FrontLens::pivotLeft || FrontLens::pivotRight || RearLensFlare::pivot);
  EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, "");
  EXPECT_EQ(InputInUse::kind(), InputKind::Keys);
  EXPECT_EQ(TheManager::visit.mainGarageOpenedCount, 0);

  // A fresh engine after the reset opens the garage as a first opening again.
  engine = std::make_unique<rl::Engine>(REDLINE_SOURCE_CONTENT_DIR);
  Game::RegisterAll(*engine);
  Load("MainGarage");
  EXPECT_EQ(TheManager::visit.mainGarageOpenedCount, 1);
  EXPECT_TRUE(engine->Find("faderstart")->activeSelf()) << "the first opening's fader";
}

}  // namespace redline::test
