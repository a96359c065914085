// test_map_scoring.cpp — free-roam scoring on the map: jumps and drifts in metres, their praise
// texts, the cash bonus, the nitro refill and the car's best scores; a restart zone closing a
// drift; a car just placed scoring nothing until it has been driven.
#include "controls/desktop_driving.h"
#include "core/number_format.h"
#include "gameplay/world/restart_car_positions.h"
#include "map_fixture.h"

namespace redline::test {

using MapScoring = MapTest;

TEST_F(MapScoring, AJumpOverTenMetresIsAGoodJumpAndPaysTenCashAMetre) {
  ASSERT_TRUE(collision()->grounded);
  ASSERT_TRUE(collision()->firstTimeGrounded);
  DriveOff();
  const int cashBefore = Cash();
  Teleport({0, 22, 200});
  ASSERT_TRUE(FramesUntil([&] { return !collision()->grounded; }, 30)) << "no wheel touches at 22 m";
  EXPECT_NEAR(glm::distance(menu()->score.jumpedPoint, rl::Vec3(0, 22, 200)), 0, 0.5f) << "the take-off point";
  ASSERT_TRUE(FramesUntil([&] { return menu()->score.scoreToShow > 10.5f; }, 200));
  EXPECT_EQ(Text("scoreTypeLabel"), "GOOD JUMP!");
  EXPECT_TRUE(Find<rl::Label>("scoreTypeLabel")->gameObject()->activeInHierarchy()) << "the score popup is shown";
  EXPECT_TRUE(menu()->score.cashBonusActive);
  EXPECT_TRUE(engine->Find("cashBonusParent")->activeSelf());

  ASSERT_TRUE(FramesUntil([&] { return !menu()->score.jumpActivated; }, 300)) << "the jump closes on landing";
  const float best = SaveData::GetFloat(keys::Car("010", keys::kBestJump));
  EXPECT_GT(best, 18);
  EXPECT_LT(best, 23);
  EXPECT_EQ(Cash() - cashBefore, TheManager::Nearest(best * 10)) << "10 cash a metre of the jump";
  EXPECT_NEAR(menu()->stats.jumpKM, best / 1000, 1e-6);
  EXPECT_EQ(Text("bestScoreTextLabel"), "BEST JUMP!");
  EXPECT_EQ(Text("bestScoreLabel"), FormatN0(best));
  EXPECT_EQ(menu()->score.scoreToShow, 0);
}

TEST_F(MapScoring, APlacedCarScoresNothingUntilItHasBeenDriven) {
  MenuController& m = *menu();
  // The map's start placed the car: dropped from 22 m before it has moved, it is no jump.
  ASSERT_TRUE(m.score.heldUntilDriven);
  Teleport({0, 22, 200});
  ASSERT_TRUE(FramesUntil([&] { return collision()->grounded; }, 300));
  Frames(60);
  EXPECT_EQ(m.score.scoreToShow, 0);
  EXPECT_EQ(SaveData::GetFloat(keys::Car("010", keys::kBestJump)), 0);
  EXPECT_FALSE(engine->Find("bestScoreParent")->activeSelf()) << "no BEST JUMP! for a drop";
  // Pushed along without its driver's throttle it stays held.
  car()->GetComponent<rl::Rigidbody>()->SetVelocity({0, 0, 4});
  Frames(10);
  EXPECT_TRUE(m.score.heldUntilDriven);
  car()->GetComponent<rl::Rigidbody>()->SetVelocity(rl::Vec3(0));
  ASSERT_TRUE(FramesUntil([&] { return vc()->speed() < 1; }, 300));
  // Driven, the same drop is a jump.
  DriveOff();
  EXPECT_FALSE(m.score.heldUntilDriven);
  Teleport({0, 22, 200});
  ASSERT_TRUE(FramesUntil([&] { return m.score.scoreToShow > 10.5f; }, 200));
  ASSERT_TRUE(FramesUntil([&] { return !m.score.jumpActivated; }, 300));
  EXPECT_GT(SaveData::GetFloat(keys::Car("010", keys::kBestJump)), 18);
  // A reset puts the hold back on.
  m.ResetCar();
  EXPECT_TRUE(m.score.heldUntilDriven);
  EXPECT_EQ(m.score.scoreToShow, 0);
}

// Each closed drift adds to the map card's total drift (km) and a longer drift or jump raises
// the map's best score (whole metres): the records the garage's maps list shows.
TEST_F(MapScoring, ClosedScoresKeepTheMapCardsRecords) {
  MenuController& m = *menu();
  TheManager::scene.currentMapID = "010";
  SaveData::SetFloat(keys::MapTotalDrift("010"), 1.5f);
  struct Step {
    const char* type;
    float metres;
    int best;
    float totalDrift;
  } steps[] = {{"drift", 95.3f, 95, 1.5953f},
               {"jump", 40.6f, 95, 1.5953f},
               {"jump", 120.5f, 120, 1.5953f},
               {"drift", 20, 120, 1.6153f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.type) + " " + std::to_string(s.metres));
    m.score.scoreType = s.type;
    m.score.scoreToShow = s.metres;
    if (std::string(s.type) == "jump") m.FinishedJumpScore();
    else m.FinishedScore();
    EXPECT_EQ(SaveData::GetInt(keys::MapBestScore("010")), s.best);
    EXPECT_NEAR(SaveData::GetFloat(keys::MapTotalDrift("010")), s.totalDrift, 1e-5f);
  }
}

TEST_F(MapScoring, PraiseTextsGrowWithTheDistance) {
  struct Row {
    const char* type;
    float metres;
    const char* text;  // expected praise after a previous "PREVIOUS"
  };
  const Row rows[] = {
      {"jump", 4, "JUMP"},
      {"jump", 10, "PREVIOUS"},
      {"jump", 10.01f, "GOOD JUMP!"},
      {"jump", 20.5f, "AWESOME JUMP!"},
      {"jump", 51, "AMAZING JUMP!"},
      {"jump", 101, "INSANE JUMP!"},
      {"jump", 201, "OUTRAGEOUS JUMP!"},
      {"jump", 501, "YOU ARE FLYING!"},
      {"drift", 4, "DRIFT"},
      {"drift", 12, "PREVIOUS"},
      {"drift", 20, "PREVIOUS"},
      {"drift", 20.5f, "GOOD DRIFT!"},
      {"drift", 51, "AWESOME DRIFT!"},
      {"drift", 101, "AMAZING DRIFT!"},
      {"drift", 201, "INSANE DRIFT!"},
      {"drift", 501, "OUTRAGEOUS DRIFT!"},
      {"drift", 1001, "WOW!!!"},
  };
  rl::Label* type = Find<rl::Label>("scoreTypeLabel");
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.metres));
    type->SetText("PREVIOUS");
    menu()->score.cashBonusActive = false;
    menu()->score.scoreToShow = row.metres;
    if (std::string(row.type) == "jump") menu()->JumpedScore();
    else menu()->DriftingScore();
    EXPECT_EQ(type->text(), row.text);
    EXPECT_EQ(Text("scoreLabel"), FormatN0(row.metres) + " m");
    const bool bonus = std::string(row.type) == "jump" ? row.metres > 10 : row.metres > 20;
    EXPECT_EQ(menu()->score.cashBonusActive, bonus) << "the cash bonus starts past 10 m of jump, 20 m of drift";
  }
  menu()->score.scoreToShow = 10.01f;
  menu()->JumpedScore();
  EXPECT_EQ(type->color(), (rl::Color{1, 0.92f, 0.016f, 1})) << "good is yellow";
  menu()->score.scoreToShow = 0;
}

TEST_F(MapScoring, CashBonusPaysTwoAMetreOfDriftBeyondItsStartAndTenAMetreOfJump) {
  MenuController& m = *menu();
  // A drift: the bonus starts at 20.2 m, the drift ends at 95.3 m: (95.3 - 20.2) x 2 = 150.2.
  int cash = Cash();
  m.score.scoreType = "drift";
  m.score.scoreToShow = 20.2f;
  m.DriftingScore();
  ASSERT_TRUE(m.score.cashBonusActive);
  EXPECT_FLOAT_EQ(m.score.bonusStartedScore, 20.2f);
  m.score.scoreToShow = 95.3f;
  m.CashBonusArea();
  EXPECT_EQ(Text("bonusCashLabel"), "150");
  m.FinishedScore();
  EXPECT_EQ(Cash() - cash, 150);
  EXPECT_FALSE(m.score.cashBonusActive);
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::Car("010", keys::kBestDrift)), 95.3f)
      << "a new best drift is stored at once";
  EXPECT_NEAR(m.stats.driftKM, 0.0953, 1e-6);
  Frames(70);
  EXPECT_FALSE(engine->Find("cashBonusParent")->activeSelf()) << "the bonus panel goes 1 s after paying";

  // A 34.6 m jump pays 346.
  cash = Cash();
  m.score.scoreType = "jump";
  m.score.scoreToShow = 34.6f;
  m.JumpedScore();
  m.CashBonusArea();
  m.FinishedJumpScore();
  EXPECT_EQ(Cash() - cash, 346);
}

TEST_F(MapScoring, ClosingAScoreRefillsNitroByHalfItsLengthWithoutOverfilling) {
  MenuController& m = *menu();
  // A tank of 100 with 90 in it leaves room for 10. The 4 m jump adds 4 / 2 = 2 and gives 92. The
  // 400 m drift would add 200, but only the 8 that still fit are added.
  TheManager::perf.maxNosTank = 100;
  vc()->NoS = 90;
  m.score.scoreType = "jump";
  m.score.scoreToShow = 4;  // a hop too short for the popup still counts
  m.FinishedJumpScore();
  EXPECT_FLOAT_EQ(vc()->NoS, 92);
  EXPECT_EQ(Text("extraNosLabel"), "+2");
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::Car("010", keys::kBestJump)), 4);
  m.score.scoreType = "drift";
  m.score.scoreToShow = 400;
  m.FinishedScore();
  EXPECT_FLOAT_EQ(vc()->NoS, 100) << "clamped to the room left in the tank";
}

TEST_F(MapScoring, ARealDriftIsMeasuredAndARestartZoneClosesItAndPaysItsBonus) {
  Teleport({70, 0.05f, 20});
  Frames(30);
  DesktopDriving::Hold(DriveInput::Gas, 1);
  ASSERT_TRUE(FramesUntil([&] { return vc()->speed() > 70; }, 900));
  // Hold a slide with the handbrake and full lock until the drift passes 25 m.
  DesktopDriving::Hold(DriveInput::Gas, 0.6f);
  DesktopDriving::Hold(DriveInput::Steer, 1);
  DesktopDriving::Hold(DriveInput::Handbrake, 1);
  ASSERT_TRUE(FramesUntil([&] { return menu()->score.scoreToShow > 25; }, 240));
  ASSERT_TRUE(menu()->score.driftActivated);
  EXPECT_EQ(menu()->score.scoreType, "drift");
  EXPECT_TRUE(menu()->score.cashBonusActive);
  EXPECT_EQ(Text("scoreTypeLabel"), "GOOD DRIFT!");
  const float metres = menu()->score.scoreToShow;
  const int bonus = menu()->score.bonusCashTemp;
  EXPECT_GT(bonus, 0);
  const int cash = Cash();

  // A restart zone around the car: two positions, the nearer one is used.
  const rl::Vec3 here = car()->transform().position();
  rl::GameObject* zone = Trigger("restartZone", "restartZone", here, rl::Vec3(30, 10, 30));
  rl::GameObject* far = engine->activeScene()->CreateObject("farPosition");
  far->transform().SetPosition({0, 0, 900});
  rl::GameObject* near = engine->activeScene()->CreateObject("nearPosition");
  near->transform().SetPosition({0, 0, 300});
  auto* positions = zone->AddComponent<RestartCarPositions>();
  positions->restartPositions = {rl::Ref<rl::GameObject>(far), rl::Ref<rl::GameObject>(near)};
  ASSERT_TRUE(FramesUntil([&] { return menu()->restartingCar; }, 10));
  EXPECT_FALSE(menu()->score.cashBonusActive);
  EXPECT_GE(Cash() - cash, bonus) << "the drift's bonus is paid when the zone closes it";
  EXPECT_NEAR(menu()->stats.driftKM, metres / 1000, 0.005);
  EXPECT_LT(menu()->score.scoreToShow, 1) << "closed; a slide that goes on starts again from 0";
  EXPECT_TRUE(collision()->touched);
  DesktopDriving::ReleaseAll();
  Frames(70);  // 1 s: the car is put back 3 m above the nearer position
  EXPECT_NEAR(car()->transform().position().z, 300, 1);
  EXPECT_NEAR(car()->transform().position().x, 0, 1);
  EXPECT_TRUE(menu()->score.heldUntilDriven) << "put back, it scores nothing until driven";
  ASSERT_TRUE(FramesUntil([&] { return collision()->grounded; }, 200));
  EXPECT_FALSE(menu()->restartingCar) << "cleared once the car stands on its wheels";
}

}  // namespace redline::test
