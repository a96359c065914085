// test_map_hud.cpp — the driving HUD and its small operations: gear label, nitro gauge, rev
// needle, wrong-way warning, headlights and their flares, locked areas and shop entrances, the
// double-drift boost, a burst tyre pair and new tyres, messages.
#include "controls/desktop_driving.h"
#include "core/car_keeper.h"
#include "core/scene_loader_manager.h"
#include "map_fixture.h"
#include "platform/input/input_router.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"

namespace redline::test {

using MapHud = MapTest;

// Each bar covers 100 units and fills before the next one starts. The upgrade level decides how
// many bars are visible, the units held decide how full they are. The saved levels 1, 8 and 15
// stand for one, two and three visible bars.
TEST_F(MapHud, NitroGaugeShowsOneBarPerHundredUnits) {
  EXPECT_FALSE(engine->Find("nosParent")->activeSelf()) << "no nitro upgrade, no gauge";
  struct Row {
    int level;
    bool two, three;
  };
  for (const Row& row : {Row{1, false, false}, Row{8, true, false}, Row{15, true, true}}) {
    SCOPED_TRACE(row.level);
    // The level goes into the save before the map is opened again, so the HUD is built with the
    // upgrade already in place.
    SaveData::SetInt(keys::Car("010", keys::kCurrentNitroLevel), row.level);
    OpenMap();
    EXPECT_TRUE(engine->Find("nosParent")->activeSelf());
    EXPECT_EQ(engine->Find("nosTankRateTwo")->activeInHierarchy(), row.two);
    EXPECT_EQ(engine->Find("nosTankRateThree")->activeInHierarchy(), row.three);
  }
  // The loop ended on level 15, so three bars are visible here. 180 units split into 100 for the
  // first bar (fill 1), 80 for the second (fill 0.8) and nothing for the third.
  vc()->NoS = 180;
  Frames(1);
  EXPECT_FLOAT_EQ(Find<rl::Sprite>("nosTankRate")->fillAmount(), 1);
  EXPECT_NEAR(Find<rl::Sprite>("nosTankRateTwo")->fillAmount(), 0.8f, 1e-4);
  EXPECT_FLOAT_EQ(Find<rl::Sprite>("nosTankRateThree")->fillAmount(), 0);
}

// The nitro button says when the car has no nitro fitted, and in every steering layout it stays
// clear of the brake pedal.
TEST_F(MapHud, TheNitroButtonSaysItNeedsTheUpgradeAndKeepsClearOfTheBrake) {
  Frames(1);
  EXPECT_TRUE(engine->Find("nosNeedsUpgrade")->activeInHierarchy()) << "the stock car has no nitro";
  // Setting the flag on the car is enough: the hint follows it on the next frame, without
  // reopening the map.
  vc()->useNOS = true;
  Frames(1);
  EXPECT_FALSE(engine->Find("nosNeedsUpgrade")->activeInHierarchy());
  rl::InputRouter router(*engine);
  // The rectangles are worked out for the engine's current screen size and the input router's own
  // scale mode, so the check uses the same scaling as the router.
  const rl::UiLayout layout({float(engine->screen().width), float(engine->screen().height)}, router.scaleMode());
  for (const char* layoutOp : {"ActivateArrowsController", "ActivateSteeringController"}) {
    SCOPED_TRACE(layoutOp);
    ASSERT_TRUE(engine->Invoke(layoutOp));
    Frames(1);
    const rl::UiRect nos = layout.ScreenRect(*engine->Find("nosButton"));
    const rl::UiRect brake = layout.ScreenRect(*engine->Find("brakeButton"));
    // Two rectangles overlap only if their spans cross on both axes. The comparisons are strict,
    // so buttons that merely share an edge still pass.
    const bool overlap = nos.min.x < brake.max().x && brake.min.x < nos.max().x && nos.min.y < brake.max().y &&
                         brake.min.y < nos.max().y;
    EXPECT_FALSE(overlap);
  }
}

TEST_F(MapHud, GearLabelAndRevNeedleFollowTheCar) {
  EXPECT_EQ(Text("gearLabel"), "1");
  DesktopDriving::Hold(DriveInput::Brake, 1);  // at a standstill the brake selects reverse
  ASSERT_TRUE(FramesUntil([&] { return vc()->direction() == -1; }, 300));
  // One more frame lets the label catch up with the direction, which may have changed after the
  // HUD last updated.
  Frames(1);
  EXPECT_EQ(Text("gearLabel"), "R");
  DesktopDriving::ReleaseAll();
  // The needle turns one degree clockwise (negative z) for every 160 rpm, so 800 rpm gives -5
  // degrees. The tolerance of half a degree equals 80 rpm.
  const float z = glm::degrees(glm::eulerAngles(engine->Find("rpmArrowGui")->transform().localRotation()).z);
  EXPECT_NEAR(z, vc()->engineRPM() / -160.f, 0.5f);
}

// With the checkpoint 100 m ahead, an offset of +10 is 90 m away, +2 is 98 m, -8 is 108 m and -11
// is 111 m. The twelve metres count from the 98 m point where the warning was armed, not from the
// nearest 90 m: otherwise 108 m would already show it. 111 m is 13 m past that point, so the
// warning appears.
TEST_F(MapHud, WrongWayShowsOnceTheCarIsTwelveMetresFromWhereItTurnedAway) {
  rl::GameObject* checkpoint = engine->activeScene()->CreateObject("checkpoint");
  const rl::Vec3 start = car()->transform().position();
  checkpoint->transform().SetPosition(start + rl::Vec3(0, 0, 100));
  menu()->wrong.checkpointCollider = checkpoint;
  menu()->wrong.activateWrongWay = true;
  // This first stop gives the tracker a nearest distance of 90 m. Without it the later move to +2
  // would not count as turning away.
  Teleport(start + rl::Vec3(0, 0, 10));
  Frames(2);
  EXPECT_FALSE(engine->Find("wrongWayParent")->activeSelf());
  Teleport(start + rl::Vec3(0, 0, 2));  // turned away here
  Frames(2);
  EXPECT_TRUE(menu()->wrong.wrongWayStarted);
  Teleport(start + rl::Vec3(0, 0, -8));
  Frames(2);
  EXPECT_FALSE(engine->Find("wrongWayParent")->activeSelf()) << "10 m on is not yet wrong";
  Teleport(start + rl::Vec3(0, 0, -11));
  Frames(2);
  EXPECT_TRUE(menu()->wrong.wrongWay);
  EXPECT_TRUE(engine->Find("wrongWayParent")->activeSelf());
  Teleport(start + rl::Vec3(0, 0, 20));
  Frames(2);
  EXPECT_FALSE(engine->Find("wrongWayParent")->activeSelf()) << "nearer than ever: hidden";
}

// The flares need both the lights on and the chase view. No frames run between the calls and the
// checks, so ChangeCamera and HeadLightsButton must each update the flares themselves.
TEST_F(MapHud, HeadlightFlaresShowOnlyInTheChaseView) {
  rl::GameObject* flares = TheManager::handles.headLensFlares.get();
  ASSERT_NE(flares, nullptr);
  EXPECT_FALSE(menu()->view.headLightsOn) << "the map starts with the lights off";
  EXPECT_TRUE(engine->Find("headlightsOffObject")->activeSelf());
  menu()->ChangeCamera();  // hood view
  menu()->HeadLightsButton();
  EXPECT_TRUE(menu()->view.headLightsOn);
  EXPECT_TRUE(TheManager::handles.headLightsParent->activeSelf()) << "the road is lit";
  EXPECT_FALSE(flares->activeSelf()) << "no flares seen from the hood";
  menu()->ChangeCamera();  // chase view
  EXPECT_TRUE(flares->activeSelf());
  menu()->HeadLightsButton();
  EXPECT_FALSE(TheManager::handles.headLightsParent->activeSelf());
  EXPECT_FALSE(flares->activeSelf());
}

TEST_F(MapHud, LockedAreasAndShopEntrancesSayWhatTheyAre) {
  struct Row {
    const char* map;
    const char* info;
  };
  // The order of the rows matters. An unknown name changes the title but leaves the description
  // alone, so ELSEWHERE expects the text that BUY A CAR put there just before.
  for (const Row& row :
       {Row{"PORT", "  New maps are coming soon! Wait for the next update!"},
        Row{"COUNTRYSIDE", "  New maps are coming soon! Wait for the next update!"},
        Row{"BUY A CAR",
            "  You need to buy a car to explore the rest of the world! Complete the available "
            "challenges and drive to the CAR SHOP. Remember, you are driving your TEST car right now!"},
        Row{"ELSEWHERE",
            "  You need to buy a car to explore the rest of the world! Complete the "
            "available challenges and drive to the CAR SHOP. Remember, you are driving "
            "your TEST car right now!"}}) {
    SCOPED_TRACE(row.map);
    menu()->LockedMapInfo(row.map);
    EXPECT_EQ(Text("lockedMapTitle"), row.map);
    EXPECT_EQ(Text("lockedMapInfo"), row.info) << "other names keep the text before";
    EXPECT_TRUE(engine->Find("lockedMapParent")->activeSelf());
  }
  menu()->DisableLockedMapInfo();
  EXPECT_FALSE(engine->Find("lockedMapParent")->activeSelf());

  menu()->ShopTrigger("TuningShop", true);
  EXPECT_EQ(Text("shopEnterTitle"), "TUNING SHOP");
  EXPECT_EQ(Text("shopEnterDescriptionLabel"), "Enter to install better car parts.");
  EXPECT_EQ(Find<SceneOpenerButton>("shopEnterButton")->sceneName, "TuningShop");
  // The second shop opens while the first panel is still up, so title and description must be
  // replaced without a close in between.
  menu()->ShopTrigger("CarShop", true);
  EXPECT_EQ(Text("shopEnterTitle"), "CAR SHOP");
  EXPECT_EQ(Text("shopEnterDescriptionLabel"), "Enter to buy a new car.");
  menu()->ShopTrigger("CarShop", false);
  EXPECT_FALSE(engine->Find("shopEnterParent")->activeSelf());
}

TEST_F(MapHud, DoubleDriftCostsADiamondAndDoublesDriftDistanceForTenSeconds) {
  SaveData::SetInt(keys::kDiamond, 1);
  menu()->DoubleDrift();
  EXPECT_EQ(SaveData::GetInt(keys::kDiamond), 0);
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 2);
  // At 60 frames a second this is 9 s, still inside the boost. The 70 frames after it bring the
  // total to 610, about 10.2 s, just past the end.
  Frames(9 * 60);
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 2);
  Frames(70);
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 1);
  // With the balance at zero the call must neither push it negative nor grant the boost.
  menu()->DoubleDrift();  // no diamonds: the market instead
  EXPECT_EQ(SaveData::GetInt(keys::kDiamond), 0);
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 1);
}

TEST_F(MapHud, BurstTyresLoseGripUntilNewTyresArePickedUp) {
  rl::WheelCollider* rl_ = vc()->wheel(2);
  // The grip of wheel 2 is kept before the burst and later expected on wheels 2 and 3 alike, so
  // the test relies on the pair starting with equal stiffness.
  const float forward = rl_->forwardFriction.stiffness, sideways = rl_->sidewaysFriction.stiffness;
  menu()->BurnedTires();
  EXPECT_TRUE(TheManager::visit.burnedTires);
  for (int i : {2, 3}) {
    EXPECT_FLOAT_EQ(vc()->wheel(i)->forwardFriction.stiffness, 0.5f);
    EXPECT_FLOAT_EQ(vc()->wheel(i)->sidewaysFriction.stiffness, 0.5f);
    // Wheels and tyre models share the same index, so the model hidden here belongs to the wheel
    // that has just lost its grip.
    EXPECT_FALSE(TheManager::handles.tires[i]->activeSelf());
  }
  rl::GameObject* tyres = engine->activeScene()->CreateObject("newTyres");
  menu()->TireTrigger(tyres);
  EXPECT_FALSE(tyres->activeSelf());
  EXPECT_FALSE(TheManager::visit.burnedTires);
  for (int i : {2, 3}) {
    EXPECT_FLOAT_EQ(vc()->wheel(i)->forwardFriction.stiffness, forward);
    EXPECT_FLOAT_EQ(vc()->wheel(i)->sidewaysFriction.stiffness, sideways);
    EXPECT_TRUE(TheManager::handles.tires[i]->activeSelf());
  }
}

TEST_F(MapHud, AMessageStaysLongerOnTheMapThanInAnEvent) {
  const std::string text = "Failed to show video. Check your internet connection please.";  // 60 characters
  menu()->OpenMessage(text);
  EXPECT_EQ(Text("messageLabel"), text);
  EXPECT_TRUE(engine->Find("messageParent")->activeSelf());
  EXPECT_FLOAT_EQ(engine->Find("messageLabel")->GetComponent<rl::TweenAlpha>()->duration, 30);
  // A non-zero event level selects the shorter time. For these 60 characters the map's 30 s comes
  // to half a second a character, and the event's 12 s to a fifth.
  menu()->eventLevel = 3;
  menu()->OpenMessage(text);
  EXPECT_FLOAT_EQ(engine->Find("messageLabel")->GetComponent<rl::TweenAlpha>()->duration, 12);
}

}  // namespace redline::test

namespace redline::test {

TEST_F(MapHud, NoGravityZonesLiftGravityAndLeaveNoSoundBehind) {
  rl::GameObject* effect = engine->Find("gravityEffect");
  ASSERT_NE(effect, nullptr);
  ASSERT_TRUE(engine->Invoke("EnterNoGravityZone"));
  EXPECT_FALSE(body()->useGravity);
  EXPECT_TRUE(effect->activeSelf());
  Frames(30);  // 0.5 s: out again before the loop starts
  ASSERT_TRUE(engine->Invoke("ExitNoGravityZone"));
  EXPECT_TRUE(body()->useGravity);
  // Together with the 30 frames inside the zone this makes 1.5 s since entering, well past 0.87 s,
  // so a sound start still pending after the exit would have shown up by now.
  Frames(60);
  EXPECT_FALSE(menu()->sound.gravitySoundObject) << "left within 0.87 s: no gravity sound";
  EXPECT_FALSE(effect->activeSelf()) << "the tint fades out and hides";

  ASSERT_TRUE(engine->Invoke("EnterNoGravityZone"));
  // A full second inside passes the 0.87 s delay, so this time the sound object exists.
  Frames(60);
  ASSERT_TRUE(menu()->sound.gravitySoundObject);
  EXPECT_TRUE(menu()->sound.gravitySoundObject->activeSelf());
  EXPECT_TRUE(effect->activeSelf()) << "the tint stays at half while inside";
  ASSERT_TRUE(engine->Invoke("ExitNoGravityZone"));
  // Checked without running a frame: leaving silences the sound at once, while the tint is given
  // time to fade.
  EXPECT_FALSE(menu()->sound.gravitySoundObject->activeSelf());
  ASSERT_TRUE(engine->Invoke("ExitNoGravityZone")) << "a second exit changes nothing";
  EXPECT_TRUE(body()->useGravity);
}

// The score popup and a new best score show together without overlapping.
TEST_F(MapHud, TheScorePopupAndANewBestDoNotOverlap) {
  menu()->score.scoreType = "drift";
  menu()->score.scoreToShow = 25;
  // Finishing the drift is what brings up the best score panel. It has to be up before the next
  // drift starts, so that both groups of labels are on screen when they are measured.
  menu()->FinishedScore();  // a new best drift
  ASSERT_TRUE(engine->Find("bestScoreParent")->activeSelf());
  menu()->score.scoreToShow = 25;  // and the next drift under way
  menu()->StartedScore();
  menu()->DriftingScore();
  Frames(1);
  rl::InputRouter router(*engine);
  const rl::UiLayout layout({1280, 720}, router.scaleMode());
  const std::vector<std::string> names = {"scoreTypeLabel", "scoreLabel", "bestScoreTextLabel", "bestScoreLabel"};
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      const rl::UiRect a = layout.ReferenceRect(*engine->Find(names[i]));
      const rl::UiRect c = layout.ReferenceRect(*engine->Find(names[j]));
      const bool overlap = a.min.x < c.max().x && c.min.x < a.max().x && a.min.y < c.max().y && c.min.y < a.max().y;
      EXPECT_FALSE(overlap) << names[i] << " and " << names[j];
    }
}

// The repair button mends the body: the damage of a crash is gone at the next physics step.
TEST_F(MapHud, TheRepairButtonMendsTheCarsBody) {
  rl::GameObject* wall = engine->activeScene()->CreateObject("wall");
  wall->transform().SetPosition({2.5f, 1, -70});
  // The wall is 12 m wide around x = 2.5, so it spans -3.5 to 8.5 and still catches a car that
  // drifts a little off a straight line.
  wall->AddComponent<rl::BoxCollider>()->SetSize({12, 4, 1});
  DesktopDriving::Hold(DriveInput::Gas, 1);
  ASSERT_TRUE(FramesUntil([&] { return vc()->damage() > 0; }, 600)) << "a crash into the wall";
  // The gas is let go before the repair, so the car does not keep driving into the wall and pick
  // up new damage before the final check.
  DesktopDriving::ReleaseAll();
  ASSERT_TRUE(engine->Find("repairCarButton")->activeInHierarchy());
  Find<rl::Button>("repairCarButton")->Click();
  Frames(2);
  EXPECT_EQ(vc()->damage(), 0);
}

// A shop's ENTER opens the garage at that shop's screen through the loading scene, and the next
// drive starts at the shop's door.
TEST_F(MapHud, AShopsEnterOpensTheGarageAtItsScreenAndTheDriveBackStartsAtItsDoor) {
  const struct {
    const char* shop;
    const char* screen;  // what the garage shows
  } shops[] = {{"CarShop", "selectCarParent"}, {"TuningShop", "upgradeParent"}};
  for (const auto& s : shops) {
    SCOPED_TRACE(s.shop);
    // The door is looked up while the map is still loaded, because the position is needed after
    // two scene changes. Each pass ends back in Freeroam, which is where the next one finds its
    // shop.
    const rl::Vec3 door = engine->Find(s.shop)->transform().position();
    menu()->ShopTrigger(s.shop, true);
    Find<rl::Button>("shopEnterButton")->Click();
    ASSERT_TRUE(FramesUntilScene("SceneLoader", 120)) << "through the loading scene";
    ASSERT_TRUE(FramesUntilScene("MainGarage"));
    Frames(5);
    EXPECT_TRUE(engine->Find(s.screen)->activeInHierarchy());
    MainGarageManager::Instance->FreeModeButton();
    ASSERT_TRUE(FramesUntilScene("Freeroam"));
    Frames(30);
    const rl::Vec3 at = car()->transform().position();
    // Only x and z are compared, so a difference in height between the car and the door object
    // does not count.
    EXPECT_LT(glm::length(rl::Vec2(at.x - door.x, at.z - door.z)), 1.5f) << "at the shop's door";
  }
  // The last drive began at the tuning shop, hence the comparison with shops[1]. Opening the map
  // afresh must not reuse that door as the starting point.
  OpenMap();
  EXPECT_GT(glm::length(car()->transform().position() - engine->Find(shops[1].shop)->transform().position()), 20)
      << "an ordinary start again";
}

}  // namespace redline::test
