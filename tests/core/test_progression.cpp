/*
 * Checks the player's progress and several small TheManager helpers: leagues by cups, prices,
 * level points, the current car's values, lens flares, the brake material and tween replay. Tests
 * of pure functions use TEST, while those that need the save store, materials or scene objects use
 * the GameTest fixture. Most of the latter set TheManager's static state or a saved key, make one
 * call and read back what changed. Where a table of cases runs in a loop, the starting state is
 * set again wherever an earlier case would otherwise affect the next.
 */
#include "game_fixture.h"
#include "platform/render/material.h"
#include "save/save_keys.h"

namespace redline::test {

TEST(Progression, LeaguesFollowTheCupTable) {
  struct Case {
    int cups;
    const char* league;
  };
  // The lower bound belongs to the higher league: 4 cups are still UNRANKED and 5 are NOVICE, 1999
  // are RACER and 2000 are PRO. Negative cups fall into the lowest league and there is no upper
  // end.
  const Case cases[] = {{-3, "UNRANKED"},   {0, "UNRANKED"},  {4, "UNRANKED"},   {5, "NOVICE"},
                        {49, "NOVICE"},     {50, "ROOKIE"},   {1999, "RACER"},   {2000, "PRO"},
                        {7899, "CHAMPION"}, {7900, "LEGEND"}, {100000, "LEGEND"}};
  for (const auto& c : cases) EXPECT_EQ(TheManager::currentLeague(c.cups), c.league) << c.cups;
  EXPECT_EQ(TheManager::currentEventLevel("ROOKIE"), 2);
  EXPECT_EQ(TheManager::currentEventLevel("LEGEND"), 10);
  // An unknown league gives -1, which no real league shares, so callers can tell it from a low
  // level.
  EXPECT_EQ(TheManager::currentEventLevel("nobody"), -1);
}

TEST(Progression, NearestRoundsHalvesToEven) {
  // The halves are exact in binary, so these are true ties: 2.5 goes down to 2 and 3.5 up to 4.
  // Rounding halves away from zero would give 3 for the first and 13 for 12.5.
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {12.5f, 12}, {13.5f, 14}, {0.49f, 0}};
  for (auto [x, n] : cases) EXPECT_EQ(TheManager::Nearest(x), n) << x;
}

TEST_F(GameTest, PricesScaleWithTheCurrentCarLevel) {
  // Neither price function takes a level; both read it from this shared field. At level 3 a part
  // costs twelve times the paint of the same base price, and level 0 makes parts free, so the
  // level has to be set before a price is asked for.
  TheManager::currentCar.currentCarLevel = 3;
  EXPECT_EQ(TheManager::partPrice(100), 3600);
  EXPECT_EQ(TheManager::paintPrice(100), 300);
  TheManager::currentCar.currentCarLevel = 0;
  EXPECT_EQ(TheManager::partPrice(100), 0);
}

TEST_F(GameTest, LevelPointsUseTheCarMultiplierWithHalvesToEven) {
  TheManager::currentCar.currentCarID = "010";
  TheManager::visit.currentPlayerName.clear();
  struct Case {
    float multiplier;
    float attraction;
    float points;
    int added;
  };
  // 10 points at 1.25 make 12.5, which goes down to 12, and at 1.35 make 13.5, which goes up to
  // 14. An attraction of 50 adds half again, 10 to 15, and a multiplier of 0 gives nothing however
  // many points come in.
  const Case cases[] = {{1.25f, 0, 10, 12}, {1.35f, 0, 10, 14}, {1.0f, 50, 10, 15}, {0, 0, 100, 0}};
  for (const auto& c : cases) {
    // AddLevelPoints adds to the stored total, so each case starts again from 100.
    SaveData::SetInt(keys::kLevelPoint, 100);
    SaveData::SetFloat("010CurrentCarPointMultiplier", c.multiplier);
    SaveData::SetFloat("010CurrentCarAttraction", c.attraction);
    TheManager::AddLevelPoints(c.points);
    EXPECT_EQ(SaveData::GetInt(keys::kLevelPoint), 100 + c.added) << c.multiplier << " " << c.attraction;
  }
}

TEST_F(GameTest, StoredSettingsAndTheRewardedVideoClock) {
  SaveData::SetInt(keys::kCurrentGearShiftingType, 1);
  SaveData::SetInt(keys::kCurrentGraphicsLevel, 2);
  SaveData::SetInt(keys::kCup, 60);
  EXPECT_EQ(TheManager::currentGearShiftingType(), 1);
  EXPECT_EQ(TheManager::currentGraphicsLevel(), 2);
  // The three calls chain: 60 cups lie in ROOKIE, from 50 up, and ROOKIE is event level 2.
  EXPECT_EQ(TheManager::currentEventLevel(TheManager::currentLeague(TheManager::currentCup())), 2);
  EXPECT_FALSE(TheManager::shouldRewardedVideoEnabled()) << "no time has passed yet";
  // An empty scene is enough to let the engine's clock move; the check above has to come before
  // any frame runs.
  engine->RegisterScene("Empty", [](rl::Scene&) {});
  Load("Empty");
  Frames(1);
  EXPECT_TRUE(TheManager::shouldRewardedVideoEnabled()) << "true from the first frame";
}

TEST_F(GameTest, CurrentCarValuesComeFromTheStoreAndTheTemplate) {
  SaveData::SetString(keys::kCurrentCarID, "030");
  SaveData::SetString("030CurrentRimID", "050");
  SaveData::SetString("030CurrentTireSizeID", "020");
  SaveData::SetString("030CurrentTireType", "Standard");
  // The key says name but holds the id: "004" comes back as currentVinylID.
  SaveData::SetString("030CurrentVinylName", "004");
  SaveData::SetString("030CurrentVinylType", "Camouflage");
  TheManager::GetCurrentCarValues(true);
  EXPECT_EQ(TheManager::currentCar.currentCarID, "030");
  EXPECT_EQ(TheManager::currentCar.currentCarLevel, 3);
  EXPECT_EQ(TheManager::currentCar.currentRimID, "050");
  EXPECT_EQ(TheManager::currentCar.currentTireSizeID, "020");
  EXPECT_EQ(TheManager::currentCar.currentVinylID, "004");
  EXPECT_EQ(TheManager::currentCar.currentVinylType, "Camouflage");
  // Without the stored id the caller's choice stands; a car never bought reads empty parts.
  TheManager::currentCar.currentCarID = "050";
  TheManager::GetCurrentCarValues(false);
  // The level comes from the car's template, so it is known even for a car with no saved keys.
  EXPECT_EQ(TheManager::currentCar.currentCarLevel, 6);
  EXPECT_EQ(TheManager::currentCar.currentRimID, "");
}

}  // namespace redline::test

namespace redline::test {

TEST_F(GameTest, LensFlaresFollowTheBrakeAndTheGearDirection) {
  engine->RegisterScene("Empty", [](rl::Scene&) {});
  Load("Empty");
  rl::GameObject* brake = engine->activeScene()->CreateObject("brake");
  rl::GameObject* reverse = engine->activeScene()->CreateObject("reverse");
  // The handles are filled by hand, so the flares can be tested without building a car.
  TheManager::handles.brakeLensFlares = brake;
  TheManager::handles.reverseLensFlares = reverse;
  struct Case {
    int direction;
    bool active;
    bool brakeOn, reverseOn;
  };
  const Case cases[] = {{1, true, true, false},
                        {1, false, false, false},
                        {-1, true, false, true},
                        {-1, false, false, false},
                        {0, true, true, false}};
  // Neutral only hides the reverse flares: the brake flares keep what they had (on, from above).
  brake->SetActive(true);
  for (const auto& c : cases) {
    // Both flares are lit first so that the neutral row can tell "left as it was" from "switched
    // off".
    if (c.direction == 0) brake->SetActive(true), reverse->SetActive(true);
    TheManager::SetActiveLensFlares(c.active, c.direction);
    EXPECT_EQ(brake->activeSelf(), c.brakeOn) << c.direction << c.active;
    EXPECT_EQ(reverse->activeSelf(), c.reverseOn) << c.direction << c.active;
  }
  // Without a car the direction is neutral.
  reverse->SetActive(true);
  TheManager::SetActiveLensFlares(true);
  EXPECT_FALSE(reverse->activeSelf());
  // The handles are static and outlive this test's scene, so they are let go before its objects
  // are destroyed.
  TheManager::handles.brakeLensFlares.reset();
  TheManager::handles.reverseLensFlares.reset();
}

TEST_F(GameTest, BrakeMaterialIntensityIsTwiceTheEmission) {
  engine->RegisterScene("Empty", [](rl::Scene&) {});
  Load("Empty");
  SaveData::SetString("CurrentCarID", "010");
  TheManager::GetMaterials();
  ASSERT_NE(TheManager::materials.brakeLightMat, nullptr);
  TheManager::SetBrakeMaterial(0.5f);
  EXPECT_FLOAT_EQ(TheManager::materials.brakeLightMat->GetFloat("_Intensity"), 1.0f);
  // Emission above 1 is doubled as well, not capped: 1.5 gives 3.
  TheManager::SetBrakeMaterial(1.5f);
  EXPECT_FLOAT_EQ(TheManager::materials.brakeLightMat->GetFloat("_Intensity"), 3.0f);
}

}  // namespace redline::test

#include "platform/ui/panel.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"

namespace redline::test {

TEST_F(GameTest, TweenUtilitiesReplayTheNamedTweenFromItsStart) {
  engine->RegisterScene("Empty", [](rl::Scene&) {});
  Load("Empty");
  rl::GameObject* panel = engine->activeScene()->CreateObject("panel");
  auto* widget = panel->AddComponent<rl::Panel>();
  auto* fade = panel->AddComponent<rl::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.5f;
  auto* grow = panel->AddComponent<rl::TweenScale>();
  grow->from = {0.5f, 0.5f, 0.5f};
  grow->to = {1, 1, 1};
  grow->duration = 0.5f;
  Frames(60);
  EXPECT_FLOAT_EQ(widget->alpha(), 1);
  EXPECT_FALSE(fade->enabled()) << "a finished tween switches itself off";
  TheManager::AlphaTweener(panel);
  EXPECT_TRUE(fade->enabled());
  // The start value is applied within the call, before any frame runs, so the panel never shows a
  // frame at its old alpha.
  EXPECT_FLOAT_EQ(widget->alpha(), 0) << "replayed from its start";
  // At 60 frames a second, 15 frames are 0.25 s, half of the 0.5 s fade; the wide bounds accept
  // any alpha near the middle.
  Frames(15);
  EXPECT_GT(widget->alpha(), 0.3f);
  EXPECT_LT(widget->alpha(), 0.7f);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1) << "only the named tween replays";
  TheManager::ScaleTweener(panel);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
  // The capture starts only now, so the message must come from ColorTweener: the panel has no
  // colour tween, and the call logs that and returns.
  rl::ScopedLogCapture log;
  TheManager::ColorTweener(panel);
  EXPECT_TRUE(log.Contains("has no such tween"));
}

}  // namespace redline::test
