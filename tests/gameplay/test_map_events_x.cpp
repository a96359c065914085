// Drift-X, Jump-X and the speed cameras on the Freeroam map: arming a ramp and judging the jump,
// a camera's capture and its too-slow panel with the three roundings, the lower-speed count and
// offer, the info panel, the league check after a capture, and the Drift-X runs (timed, along
// checkpoints with the wrong-way watch, the double drift) with everything switched off after.
#include "gameplay/map_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controls/desktop_driving.h"
#include "controls/drive_inputs.h"
#include "core/number_format.h"
#include "gameplay/events/checkpoint_rotator.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "gameplay/route_driver.h"
#include "platform/ui/button.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"

namespace redline::test {
namespace {

using Phase = MenuController::EventPhase;

class MapEventsX : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // The visit's random cash notes stay out of the wallet's sums.
    if (GamePlayManager* gpm = GamePlayManager::Instance)
      if (rl::GameObject* notes = gpm->cashParent.get()) notes->SetActive(false);
  }
  SpeedCameraKeeper* Keeper(EventProperties* e) {
    return e ? e->gameObject()->GetComponent<SpeedCameraKeeper>() : nullptr;
  }
  // The car moving straight ahead at `kmh`, as the vehicle reads it on the next physics step.
  float Moving(float kmh) {
    body()->SetVelocity(car()->transform().rotation() * rl::Vec3(0, 0, kmh / 3.6f));
    body()->SetAngularVelocity(rl::Vec3(0));
    engine->Frame(engine->time().fixedDeltaTime);  // one physics step
    return vc()->speed();
  }
  // The car passes `record`'s trigger at `kmh` (the trigger handler's part done as it does it).
  void Pass(EventProperties* record, float kmh, const char* operation) {
    Moving(kmh);
    // The reading of that step, however the step left the body.
    menu()->eventProperties = record;
    menu()->Invoke(operation);
  }
  int Int(std::string_view key) const { return SaveData::GetInt(key); }
  Phase phase() const { return menu()->run.phase; }
};

// ---- Jump-X ----

TEST_F(MapEventsX, ARampArmsFromThirtyKmhForOneAndAHalfRealSeconds) {
  EventProperties* ramp = Marker("JumpX0");
  ASSERT_NE(ramp, nullptr);
  struct Case {
    float kmh;
    bool arms;
  } cases[] = {{29, false}, {29.99f, false}, {30, true}, {80, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    menu()->score.jumpXActivated = false;
    engine->Find("flash")->SetActive(false);
    ASSERT_NEAR(Moving(c.kmh), c.kmh, 0.2f) << "the car reads the speed it was given";
    menu()->eventProperties = ramp;
    // The reading of this step, to the hundredth.
    const float read = SpeedCameraKeeper::SpeedAtTrigger(vc()->speed());
    menu()->JumpX();
    EXPECT_EQ(menu()->score.jumpXActivated, read >= 30) << "read " << read;
    if (std::abs(read - c.kmh) < 0.005f) {
      EXPECT_EQ(menu()->score.jumpXActivated, c.arms);
    }
    EXPECT_EQ(Active("flash"), menu()->score.jumpXActivated) << "the flash goes with the arming";
  }
  // The window is real time: it closes after 1.5 s even with the map slowed down.
  ASSERT_TRUE(menu()->score.jumpXActivated);
  engine->time().timeScale = 0.25f;
  engine->Frames(80);
  EXPECT_TRUE(menu()->score.jumpXActivated) << "1.33 s";
  engine->Frames(15);
  EXPECT_FALSE(menu()->score.jumpXActivated) << "1.58 s";
  engine->time().timeScale = 1;
}

TEST_F(MapEventsX, AJumpOfExactlyTheRequiredMetresFailsAndLeavesTheRampALongerOneCompletes) {
  SaveData::SetInt(keys::kCash, 1000);
  SaveData::SetInt(keys::kTotalLose, 3);
  EventProperties* ramp = Marker("JumpX0");
  ASSERT_NE(ramp, nullptr);
  const int required = ramp->requiredMeter, prize = ramp->cashReward;
  ASSERT_GT(required, 0);
  auto attempt = [&](float metres) {
    ASSERT_NEAR(Moving(60), 60, 1);
    menu()->eventProperties = ramp;
    menu()->JumpX();
    ASSERT_TRUE(menu()->score.jumpXActivated);
    body()->SetVelocity(rl::Vec3(0));
    // The jump scoring opens its popup once the airborne car is 5 m from the take-off.
    menu()->score.scoreType = "jump";
    menu()->score.scoreToShow = 6;
    menu()->StartedScore();
    ASSERT_TRUE(menu()->score.jumpXStarted) << "an attempt";
    EXPECT_TRUE(Active("jumpXStartedParent"));
    EXPECT_EQ(Text("jumpXRequiredLabel"), "BEAT " + std::to_string(required) + " M");
    // Landing.
    menu()->score.scoreToShow = metres;
    menu()->FinishedJumpScore();
    EXPECT_FALSE(menu()->score.jumpXStarted);
    EXPECT_FALSE(Active("jumpXStartedParent"));
  };
  attempt(float(required));
  EXPECT_TRUE(Active("jumpXFailedParent")) << "exactly the required metres fail";
  EXPECT_EQ(phase(), Phase::None);
  EXPECT_EQ(Int(keys::Event("JumpX", "0")), 0);
  EXPECT_EQ(Cash(), 1000);
  EXPECT_TRUE(Active("JumpX0")) << "the ramp stays for another try";
  engine->Frames(60 * 3 + 30);
  EXPECT_TRUE(Active("jumpXFailedParent")) << "3.5 s";
  engine->Frames(60);
  EXPECT_FALSE(Active("jumpXFailedParent")) << "gone after 4 s";

  engine->Frames(60);  // the window of the first attempt is over
  attempt(float(required) + 0.5f);
  EXPECT_EQ(phase(), Phase::Finished) << "the result panel";
  EXPECT_EQ(Cash(), 1000 + prize);
  EXPECT_EQ(Int(keys::Event("JumpX", "0")), 1);
  EXPECT_EQ(Int(keys::kCurrentCompletedEventCount), 1);
  EXPECT_EQ(Int(keys::kTotalWin), 1);
  EXPECT_EQ(Int(keys::kTotalLose), 3) << "a ramp has no start that counted a loss";
  ASSERT_TRUE(FramesUntil([&] { return Active("eventFinishedContinueButton"); }, 600));
  ASSERT_TRUE(Click("eventFinishedContinueButton"));
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::None; }, 60));
  Frames(2);
  EventProperties* next = Marker("JumpX0");
  ASSERT_NE(next, nullptr) << "the level-1 ramp's marker";
  EXPECT_NE(next, ramp);
  EXPECT_TRUE(Active("gamePlayParent"));
}

TEST_F(MapEventsX, AJumpOutsideTheWindowOrInADriftEventIsNoAttempt) {
  EventProperties* ramp = Marker("JumpX0");
  ASSERT_NE(ramp, nullptr);
  menu()->score.jumpXActivated = false;
  menu()->StartedScore();
  EXPECT_FALSE(menu()->score.jumpXStarted) << "not armed";
  menu()->score.driftEventMode = true;
  Moving(60);
  menu()->eventProperties = ramp;
  menu()->JumpX();
  EXPECT_FALSE(menu()->score.jumpXActivated) << "a ramp does not arm during a drift event";
  menu()->score.driftEventMode = false;
}

// ---- Speed cameras ----

TEST_F(MapEventsX, ACameraJudgesThePassWithItsThreeRoundings) {
  EventProperties* camera = Marker("SpeedCamera0");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(Keeper(camera), nullptr);
  Keeper(camera)->requiredSpeed = 120;
  SaveData::SetInt(keys::kCash, 0);
  struct Case {
    float kmh;
    bool tooSlow;
    const char* required;  // on the too-slow panel
    const char* driven;
  } cases[] = {{29.5f, false, "", ""}, {30, true, "120", "30"}, {119.6f, true, "120", "119"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    menu()->DisableTooSlow();
    Pass(camera, c.kmh, "SpeedCamera");
    EXPECT_EQ(Active("tooSlowParent"), c.tooSlow);
    EXPECT_FALSE(Active("speedCapturedParent"));
    EXPECT_EQ(engine->time().timeScale, 1.f);
    if (!c.tooSlow) continue;
    EXPECT_EQ(Text("tooSlowRequiredSpeedLabel"), c.required);
    EXPECT_EQ(Text("tooSlowCapturedSpeedLabel"), c.driven);
    EXPECT_TRUE(Active("SpeedCamera0")) << "the camera stays";
  }
  // In miles: 119.6 km/h is 74.3 mph, 120 km/h 74.6 mph.
  menu()->UseMile();
  Pass(camera, 119.6f, "SpeedCamera");
  EXPECT_EQ(Text("tooSlowRequiredSpeedLabel"), "75");
  EXPECT_EQ(Text("tooSlowCapturedSpeedLabel"), "74");
  menu()->UseKM();
  EXPECT_EQ(Int(keys::kTotalWin), 0);
  EXPECT_EQ(Cash(), 0);
}

TEST_F(MapEventsX, ACaptureFreezesTheMapPaysAndPlacesTheNextCameraAtOnce) {
  EventProperties* camera = Marker("SpeedCamera0");
  ASSERT_NE(camera, nullptr);
  Keeper(camera)->requiredSpeed = 120;
  const int prize = camera->cashReward, cups = camera->cupReward;
  SaveData::SetInt(keys::kCash, 100);
  const int points = Int(keys::kLevelPoint);
  // The driving camera's heading when the car met the camera.
  const float drivingYaw = TheManager::handles.carCamera->yaw();
  menu()->xrun.speedCameraRot = rl::QuatFromEuler({0, drivingYaw, 0});
  Pass(camera, 120, "SpeedCamera");
  EXPECT_EQ(engine->time().timeScale, 0.f);
  EXPECT_TRUE(Active("speedCapturedParent"));
  EXPECT_EQ(Text("speedCapturedSpeedLabel"), "120");
  EXPECT_EQ(Text("speedCamCapturedCashLabel"), std::to_string(prize));
  EXPECT_FALSE(Active("gamePlayParent"));
  EXPECT_FALSE(TheManager::handles.carCamera->shakeEnabled);
  // Looking back at the car: the driving camera's heading turned round, level.
  float turned = TheManager::handles.carCamera->yaw() - (drivingYaw - 180);
  while (turned > 180) turned -= 360;
  while (turned < -180) turned += 360;
  EXPECT_NEAR(turned, 0, 0.5f);
  EXPECT_EQ(Cash(), 100 + prize);
  EXPECT_EQ(Int(keys::Event("SpeedCamera", "0")), 1);
  EXPECT_EQ(Int(keys::kTotalWin), 1);
  EXPECT_EQ(Int(keys::kTotalLose), 0);
  EXPECT_GT(Int(keys::kLevelPoint), points) << "level points for " << prize / 10 + cups * 10;
  Frames(1);
  EventProperties* next = Marker("SpeedCamera0");
  ASSERT_NE(next, nullptr) << "the next level's camera is placed at once";
  EXPECT_NE(next, camera);
  EXPECT_FALSE(next->gameObject()->activeInHierarchy()) << "kept out of the capture screen's picture";
  // A second pass in the same instant captures nothing more.
  menu()->eventProperties = next;
  menu()->SpeedCamera();
  EXPECT_EQ(Int(keys::Event("SpeedCamera", "0")), 1);

  // The capture screen closes by itself on real time (or by its button).
  for (int i = 0; i < 60 * 5 && Active("speedCapturedParent"); ++i) engine->Frame(1.f / 60);
  EXPECT_FALSE(Active("speedCapturedParent"));
  EXPECT_EQ(engine->time().timeScale, 1.f);
  EXPECT_TRUE(Active("gamePlayParent"));
  EXPECT_TRUE(TheManager::handles.carCamera->shakeEnabled);
  EXPECT_TRUE(next->gameObject()->activeInHierarchy()) << "shown with the map running again";
  // The next level's camera stands where the car is rolling out of the last one: it lets the car
  // go for a few seconds, then judges it again.
  Keeper(next)->requiredSpeed = 120;
  Pass(next, 150, "SpeedCamera");
  EXPECT_FALSE(Active("speedCapturedParent")) << "rolling out of the camera just captured";
  EXPECT_EQ(Int(keys::Event("SpeedCamera", "0")), 1);
  engine->Frames(60 * 3 + 10);
  Pass(next, 150, "SpeedCamera");
  EXPECT_TRUE(Active("speedCapturedParent")) << "a new pass";
  EXPECT_EQ(Int(keys::Event("SpeedCamera", "0")), 2);
}

TEST_F(MapEventsX, TheStoredLowerSpeedCountLowersTheCameraButNeverBelowItsFloor) {
  struct Case {
    float base, lowest;
    int count;
    float expected;
  } cases[] = {{120, 30, 0, 120}, {120, 30, 2, 100}, {120, 90, 5, 90}, {60, 0, 9, 30}, {80, 100, 3, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " " + std::to_string(c.count));
    EXPECT_FLOAT_EQ(SpeedCameraKeeper::Lowered(c.base, c.count, c.lowest), c.expected);
  }
  // Read when the camera is placed: the key carries the league's number.
  const std::string key = SpeedCameraKeeper::LowerSpeedKey("3");
  EXPECT_EQ(key, "0SpeedCamera3LowerSpeed");
  // A level-0 camera already asks for no more than the stock car does there: its floor holds it.
  EventProperties* first = Marker("SpeedCamera3");
  ASSERT_NE(first, nullptr);
  const float floor = Keeper(first)->lowestSpeed;
  EXPECT_FLOAT_EQ(Keeper(first)->requiredSpeed, floor);
  // A higher level's camera comes down by 10 km/h a count.
  SaveData::SetInt(keys::Event("SpeedCamera", 3), 2);
  OpenMap();
  EventProperties* before = Marker("SpeedCamera3");
  ASSERT_NE(before, nullptr);
  const float base = Keeper(before)->requiredSpeed;
  ASSERT_GT(base - 20, floor);
  SaveData::SetInt(key, 2);
  OpenMap();
  EventProperties* after = Marker("SpeedCamera3");
  ASSERT_NE(after, nullptr);
  EXPECT_FLOAT_EQ(Keeper(after)->requiredSpeed, base - 20);
  SaveData::SetInt(key, 9);
  OpenMap();
  ASSERT_NE(Marker("SpeedCamera3"), nullptr);
  EXPECT_FLOAT_EQ(Keeper(Marker("SpeedCamera3"))->requiredSpeed, floor) << "never below the floor";
}

TEST_F(MapEventsX, TheLowerSpeedOfferCostsTheLeaguesDiamondsOrOpensTheMarket) {
  EventProperties* camera = Marker("SpeedCamera2");
  ASSERT_NE(camera, nullptr);
  SpeedCameraKeeper* keeper = Keeper(camera);
  keeper->baseSpeed = keeper->requiredSpeed = 100;
  keeper->lowestSpeed = 85;
  menu()->eventLevelNoZero = 2;
  SaveData::SetInt(keys::kDiamond, 1);
  Pass(camera, 60, "SpeedCamera");
  ASSERT_TRUE(Active("tooSlowParent"));
  EXPECT_TRUE(Active("lowerSpeedButtonObject"));
  EXPECT_EQ(Text("lowerSpeedDiamondLabel"), "2");
  EXPECT_EQ(Text("lowerRequiredSpeedLabel"), "ASK 90 KPH");
  ASSERT_TRUE(Click("lowerSpeedButtonObject"));
  EXPECT_TRUE(menu()->paused || Active("marketParent") || TheManager::scene.marketParent) << "one diamond buys nothing";
  EXPECT_EQ(Int(keys::kDiamond), 1);
  EXPECT_FLOAT_EQ(keeper->requiredSpeed, 100);
  menu()->CloseMarket();

  SaveData::SetInt(keys::kDiamond, 5);
  Pass(camera, 60, "SpeedCamera");
  ASSERT_TRUE(Click("lowerSpeedButtonObject"));
  EXPECT_EQ(Int(keys::kDiamond), 3);
  EXPECT_EQ(Int(SpeedCameraKeeper::LowerSpeedKey("2")), 1);
  EXPECT_FLOAT_EQ(keeper->requiredSpeed, 90);
  EXPECT_EQ(Text("tooSlowRequiredSpeedLabel"), "90");
  EXPECT_FALSE(Active("lowerSpeedButtonObject"));
  // Once more: held at the floor, and no further offer after it.
  Pass(camera, 60, "SpeedCamera");
  ASSERT_TRUE(Click("lowerSpeedButtonObject"));
  EXPECT_FLOAT_EQ(keeper->requiredSpeed, 85);
  Pass(camera, 60, "SpeedCamera");
  EXPECT_FALSE(Active("lowerSpeedButtonObject")) << "at its floor the camera offers nothing";
  menu()->LowerSpeed();
  EXPECT_EQ(Int(keys::kDiamond), 1);
  EXPECT_EQ(Int(SpeedCameraKeeper::LowerSpeedKey("2")), 2);
}

TEST_F(MapEventsX, TheInfoPanelShowsACamerasSpeedAndCashAndIgnoresOtherRecords) {
  EventProperties* camera = Marker("SpeedCamera1");
  ASSERT_NE(camera, nullptr);
  Keeper(camera)->requiredSpeed = 99.2f;
  menu()->EventInfo(camera->gameObject()->parent());
  EXPECT_TRUE(Active("fastEventInfoParent"));
  EXPECT_EQ(Text("fastEventNameLabel"), "SPEED CAMERA");
  EXPECT_EQ(Text("fastEventPurposeLabel"), "100 KPH");
  EXPECT_EQ(Text("fastEventCashLabel"), std::to_string(camera->cashReward));
  engine->Frames(60 * 5);
  EXPECT_FALSE(Active("fastEventInfoParent")) << "it closes by itself";
  menu()->EventInfo(Marker("JumpX1")->gameObject()->parent());
  EXPECT_FALSE(Active("fastEventInfoParent"));
  menu()->EventInfo(nullptr);
  EXPECT_FALSE(Active("fastEventInfoParent"));
}

TEST_F(MapEventsX, TheTriggerHandlerHandsTheCameraItsSpeedRewardAndTurnAndTheInfoTriggerItsRecord) {
  EventProperties* camera = Marker("SpeedCamera2");
  ASSERT_NE(camera, nullptr);
  Keeper(camera)->requiredSpeed = 500;  // too fast for any pass: the panel shows, the camera stays
  // An info trigger under the camera's trigger, where the car is.
  rl::GameObject* info =
      Trigger("InfoTrigger", "eventInfoTrigger", car()->transform().position() + rl::Vec3(0, 1, 0), rl::Vec3(8));
  info->SetParent(camera->gameObject(), true);
  Frames(3);
  EXPECT_TRUE(Active("fastEventInfoParent")) << "the camera comes into view";
  EXPECT_EQ(Text("fastEventPurposeLabel"), "500 KPH");
  // The camera's own trigger volume, driven into at 60 km/h.
  camera->gameObject()->transform().SetPosition(car()->transform().position() +
                                                car()->transform().rotation() * rl::Vec3(0, 1, 12));
  const rl::Quat turn = TheManager::handles.carCamera->cameraRotation();
  body()->SetVelocity(car()->transform().rotation() * rl::Vec3(0, 0, 60 / 3.6f));
  ASSERT_TRUE(FramesUntil([&] { return Active("tooSlowParent"); }, 120)) << "entered";
  EXPECT_FLOAT_EQ(menu()->xrun.requiredSpeed, 500);
  EXPECT_EQ(menu()->xrun.currentReward, camera->cashReward);
  EXPECT_LT(glm::angle(menu()->xrun.speedCameraRot * glm::inverse(turn)), 0.2f) << "the driving camera's turn";
  EXPECT_EQ(Text("tooSlowRequiredSpeedLabel"), "500");
}

// ---- The league check ----

TEST_F(MapEventsX, ACaptureInANewLeagueRaisesTheEventLevelAndOpensTheLeaguePanel) {
  struct Case {
    int storedLevel, cups;
    bool opens;
  } cases[] = {{0, 0, false}, {0, TheManager::requiredCups[2], true}, {10, 1000000, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    SaveData::SetInt(keys::kCurrentEventLevel, c.storedLevel);
    SaveData::SetInt(keys::kCup, c.cups);
    EventProperties* camera = Marker("SpeedCamera" + std::to_string(4 + n++));
    ASSERT_NE(camera, nullptr);
    Pass(camera, 250, "SpeedCamera");
    ASSERT_TRUE(Active("speedCapturedParent"));
    EXPECT_EQ(Active("nextLevelParent"), c.opens);
    if (c.opens) {
      EXPECT_EQ(Int(keys::kCurrentEventLevel), 2);
      EXPECT_EQ(menu()->eventLevel, 2);
      EXPECT_EQ(menu()->eventLevelNoZero, 2);
      EXPECT_EQ(Text("nextLeagueLabel"), TheManager::leagues[2]);
      ASSERT_TRUE(Click("nextLevelCloseButton"));
      EXPECT_FALSE(Active("nextLevelParent"));
      EXPECT_EQ(vc()->handbrakeInput, 0.f);
    } else {
      EXPECT_EQ(Int(keys::kCurrentEventLevel), c.storedLevel);
    }
    ASSERT_TRUE(Click("speedCapturedContinueButton"));
    EXPECT_EQ(engine->time().timeScale, 1.f);
  }
}

// ---- Drift-X ----

class MapDriftX : public MapEventsX {
 protected:
  // Through the entry panel and the bet page to the moment the player has the car.
  bool StartRun(const std::string& name) {
    EventProperties* e = Marker(name);
    if (!e) return false;
    menu()->eventProperties = e;
    menu()->ActivateEventTriggerParent();
    if (!Click("startEventButton") || !Click("acceptButton")) return false;
    return FramesUntil([&] { return phase() == Phase::Running; }, 600);
  }
  // A drift of `metres` closes (banked by the scoring).
  void BankDrift(float metres) {
    menu()->score.scoreType = "drift";
    menu()->score.scoreToShow = metres;
    menu()->FinishedScore();
  }
  // Whether everything a Drift-X run switches on is off again.
  void ExpectDriftModesOff() {
    EXPECT_FALSE(TheManager::scene.driftExtremeMode);
    EXPECT_FALSE(TheManager::scene.driftMode);
    EXPECT_FALSE(menu()->score.driftEventMode);
    EXPECT_FALSE(menu()->wrong.activateWrongWay);
    EXPECT_FALSE(Active("wrongWayParent"));
    EXPECT_FALSE(Active("doubleDriftButton"));
    EXPECT_FALSE(Active("doubleDriftParent"));
    EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 1);
  }
  // The first level-0 Drift-X of a variant.
  std::string FirstOfVariant(bool checkpoints) {
    for (int n = 0; n < 4; ++n)
      if (EventProperties* e = Marker("DriftExtreme" + std::to_string(n)); e && e->driftCheckpointMode == checkpoints)
        return "DriftExtreme" + std::to_string(n);
    return "";
  }
};

TEST_F(MapDriftX, ATimedRunCompletesTheMomentABankedDriftReachesTheTarget) {
  const std::string name = FirstOfVariant(false);
  ASSERT_FALSE(name.empty()) << "a timed Drift-X at level 0";
  SaveData::SetInt(keys::kCash, 10000);
  ASSERT_TRUE(StartRun(name));
  const EventProperties* e = menu()->currentEvent();
  const int target = e->requiredPointsToComplete;
  ASSERT_GT(target, 20);
  EXPECT_TRUE(menu()->score.driftEventMode);
  EXPECT_TRUE(TheManager::scene.driftExtremeMode);
  EXPECT_TRUE(TheManager::scene.driftMode) << "drift friction for the run";
  EXPECT_FALSE(menu()->wrong.activateWrongWay) << "no wrong-way watch in the timed run";
  EXPECT_TRUE(Active("driftExtremeDashboardParent"));
  EXPECT_TRUE(Active("driftExtremeTimeParent"));
  EXPECT_FALSE(Active("driftExtremeCheckpointParent"));
  EXPECT_TRUE(Active("doubleDriftButton"));
  EXPECT_EQ(Text("doubleDriftDiamondLabel"), "1");
  EXPECT_EQ(Text("currentDashboardTitleLabel"), "DRIFT-X");
  EXPECT_EQ(Text("driftExtremeRequiredPointsLabel"), FormatN0(target));
  // The car starts at the course's first checkpoint.
  ASSERT_FALSE(menu()->run.checkpoints.empty());
  EXPECT_LT(glm::distance(car()->transform().position(), menu()->run.checkpoints[0]->transform().position()), 3.f);

  BankDrift(float(target) - 10);
  EXPECT_EQ(phase(), Phase::Running);
  EXPECT_NEAR(Find<rl::ProgressBar>("driftExtremeSlider")->value(), (target - 10.f) / target, 1e-4f);
  EXPECT_EQ(Text("driftExtremeCurrentPointsLabel"), FormatN0(target - 10));
  BankDrift(10);
  EXPECT_EQ(phase(), Phase::Finished) << "completes on the banked drift that reaches the target";
  EXPECT_FLOAT_EQ(Find<rl::ProgressBar>("driftExtremeSlider")->value(), 1);
  ExpectDriftModesOff();
  const int cash = Cash();
  BankDrift(50);
  EXPECT_EQ(Cash(), cash) << "completes once";
  EXPECT_EQ(Int(keys::Event("DriftExtreme", e->eventNo)), 1);
  ASSERT_TRUE(FramesUntil([&] { return Active("eventFinishedContinueButton"); }, 600));
  ASSERT_TRUE(Click("eventFinishedContinueButton"));
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::None; }, 60));
  EXPECT_FALSE(Active("driftExtremeDashboardParent"));
  EXPECT_EQ(menu()->xrun.driftExtremeParent.get(), nullptr) << "the course is gone";
}

TEST_F(MapDriftX, AlongTheCheckpointsTheWrongWayBanksTheDriftAndTheLastCheckpointDecides) {
  const std::string name = FirstOfVariant(true);
  ASSERT_FALSE(name.empty()) << "a checkpoint Drift-X at level 0";
  SaveData::SetInt(keys::kCash, 10000);
  ASSERT_TRUE(StartRun(name));
  const int target = menu()->currentEvent()->requiredPointsToComplete;
  EXPECT_TRUE(menu()->wrong.activateWrongWay);
  EXPECT_TRUE(Active("driftExtremeCheckpointParent"));
  EXPECT_FALSE(Active("driftExtremeTimeParent"));
  rl::GameObject* trigger = menu()->wrong.checkpointCollider.get();
  ASSERT_NE(trigger, nullptr) << "Events/DriftCheckpoint";
  const int count = static_cast<int>(menu()->run.checkpoints.size());
  ASSERT_GE(count, 4);
  EXPECT_EQ(Text("driftTotalCheckpointsLabel"), std::to_string(count));
  EXPECT_FLOAT_EQ(menu()->run.cr->color().g, 1) << "green at the start";
  EXPECT_FLOAT_EQ(menu()->run.cr->color().a, 0.2f);

  // A drift under way while the car rolls away from the next checkpoint: banked past 12 m.
  menu()->ResetCarInputs();
  vc()->gasInput = 0;
  const rl::Vec3 cp = trigger->transform().position();
  const rl::Vec3 away = glm::normalize(rl::Vec3(1, 0, 1) * (car()->transform().position() - cp));
  Frames(30);
  menu()->score.scoreType = "drift";
  menu()->score.driftActivated = true;
  menu()->score.scoreToShow = 40;
  const rl::Vec3 from = car()->transform().position();
  body()->SetVelocity(away * 10.f);
  ASSERT_TRUE(FramesUntil([&] { return menu()->wrong.wrongWay; }, 200)) << "the sign";
  EXPECT_GT(glm::distance(car()->transform().position(), from), 12.f);
  EXPECT_LT(glm::distance(car()->transform().position(), from), 14.f);
  EXPECT_TRUE(Active("wrongWayParent"));
  EXPECT_FLOAT_EQ(menu()->score.currentDriftPoints, 40) << "banked at once";
  EXPECT_EQ(menu()->score.scoreToShow, 0);
  // While the sign shows a new drift scores nothing.
  menu()->score.scoreToShow = 25;
  menu()->StartedScore();
  EXPECT_EQ(menu()->score.scoreToShow, 0);
  EXPECT_FALSE(Active("scorePopupParent"));
  // Back towards the checkpoint: the sign goes.
  Teleport(cp + away * 10.f);
  Frames(2);
  EXPECT_FALSE(menu()->wrong.wrongWay);
  EXPECT_FALSE(Active("wrongWayParent"));

  // Every checkpoint but the last moves the trigger on and resets the watch.
  for (int k = 0; k < count - 1; ++k) {
    ASSERT_EQ(menu()->run.currentCheckpointNumber, k);
    menu()->wrong.wrongWay = true;
    menu()->MoveCheckpointCollider();
    EXPECT_FALSE(menu()->wrong.wrongWay);
    EXPECT_FLOAT_EQ(menu()->wrong.closestDistance, 1000000);
    EXPECT_EQ(Text("driftCurrentCheckpointLabel"), std::to_string(k + 1));
  }
  EXPECT_FLOAT_EQ(menu()->run.cr->color().r, 1) << "red before the last";
  // The last: the drift under way counts first, and it falls short.
  menu()->score.scoreType = "drift";
  menu()->score.scoreToShow = float(target) - 41;
  menu()->MoveCheckpointCollider();
  EXPECT_FLOAT_EQ(menu()->score.currentDriftPoints, float(target) - 1);
  EXPECT_EQ(phase(), Phase::Failed);
  ASSERT_TRUE(FramesUntil([&] { return Active("leaveEventbutton"); }, 400));
  ASSERT_TRUE(Click("leaveEventbutton"));
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::None; }, 60));
  ExpectDriftModesOff();
  EXPECT_EQ(menu()->xrun.driftExtremeParent.get(), nullptr);
  EXPECT_EQ(menu()->wrong.checkpointCollider.get(), nullptr);
  EXPECT_EQ(Int(keys::Event("DriftExtreme", menu()->currentEvent() ? menu()->currentEvent()->eventNo : "1")), 0);

  // Again, reaching the target at the last checkpoint completes.
  ASSERT_TRUE(StartRun(name));
  const int n = static_cast<int>(menu()->run.checkpoints.size());
  for (int k = 0; k < n - 1; ++k) menu()->MoveCheckpointCollider();
  BankDrift(float(target) - 5);
  menu()->score.scoreType = "drift";
  menu()->score.scoreToShow = 5;
  menu()->MoveCheckpointCollider();
  EXPECT_EQ(phase(), Phase::Finished);
  ExpectDriftModesOff();
}

// Every level-0 Drift-X target can be reached: the stock car on drift friction, driven round its
// course by the balance test's route driver with a flick of the handbrake into every corner, banks
// the target of a timed run with a fifth of the time left, and of a checkpoint run by its last
// checkpoint. The figures printed are what tools/make_events.py's DRIFT_PER_SECOND[0] and
// DRIFT_PER_CORNER[0] follow.
TEST_F(MapDriftX, ASlidingStockCarReachesEveryLevelZeroTargetWithTimeLeft) {
  constexpr float kFlickFrom = 18, kFlickTo = 8;  // m before a corner's waypoint: the handbrake
  for (rl::GameObject* traffic : engine->activeScene()->FindObjectsWithTag("trafficCar")) traffic->SetActive(false);
  {
    const int level = 0;
    const float spare = 0.20f;
    for (int n = 0; n < 4; ++n) {
      const std::string name = "DriftExtreme" + std::to_string(n);
      SCOPED_TRACE(name);
      SaveData::SetInt(keys::kCash, 100000);
      ASSERT_TRUE(StartRun(name));
      const EventProperties* e = menu()->currentEvent();
      ASSERT_NE(e, nullptr);
      const bool timed = !e->driftCheckpointMode;
      const float limit = e->time;
      const int target = e->requiredPointsToComplete;
      // A timed run goes round the block until the time is up (the checkpoints after its start);
      // a checkpoint run drives its checkpoints once.
      std::vector<rl::Vec3> route;
      for (int loop = 0; loop < (timed ? 12 : 1); ++loop)
        for (size_t k = timed ? 1 : 0; k < menu()->run.checkpoints.size(); ++k)
          route.push_back(menu()->run.checkpoints[k]->transform().position());
      ASSERT_FALSE(route.empty());
      RouteDriver driver(route, car()->transform().position());
      const int deadline = int((1 - spare) * limit * 60);
      float atDeadline = -1;
      int frames = 0;
      for (; frames < 60 * 400 && phase() == Phase::Running; ++frames) {
        driver.Drive(car()->transform(), std::fabs(vc()->forwardSpeed()));
        const size_t k = driver.next();
        bool corner = false;
        if (k > 0 && k + 1 < route.size()) {
          const rl::Vec3 in = glm::normalize(route[k] - route[k - 1]), out = glm::normalize(route[k + 1] - route[k]);
          const rl::Vec3 p = car()->transform().position();
          const float d = glm::distance(rl::Vec2(route[k].x, route[k].z), rl::Vec2(p.x, p.z));
          corner = glm::dot(in, out) < 0.5f && d < kFlickFrom && d > kFlickTo;
        }
        DriveInputs::SetScript(DriveInput::Handbrake, corner ? 1.f : 0.f);
        engine->Frame(1.f / 60);
        if (frames == deadline) atDeadline = menu()->score.currentDriftPoints;
      }
      RouteDriver::Inputs(0, 0, 0);
      DriveInputs::SetScript(DriveInput::Handbrake, 0.f);
      const float seconds = frames / 60.f;
      std::fprintf(stderr, "level %d: %s (%s): %d points in %.1f s (%.0f by %.0f s of %.0f), target %d\n", level,
                   name.c_str(), timed ? "timed" : "checkpoints", int(menu()->score.currentDriftPoints), seconds,
                   atDeadline, (1 - spare) * limit, limit, target);
      EXPECT_EQ(phase(), Phase::Finished) << "the target reached";
      if (timed) {
        EXPECT_LE(seconds, (1 - spare) * limit) << "with time to spare";
      }
      if (phase() == Phase::Finished) {
        ASSERT_TRUE(FramesUntil([&] { return Active("eventFinishedContinueButton"); }, 600));
        ASSERT_TRUE(Click("eventFinishedContinueButton"));
      } else {
        if (phase() == Phase::Running) {
          // A checkpoint run that lost its way: the leave button of the pause menu's event page.
          ASSERT_TRUE(FramesUntil([&] { return phase() != Phase::Running; }, 60 * 200));
        }
        ASSERT_TRUE(FramesUntil([&] { return Active("leaveEventbutton"); }, 600));
        ASSERT_TRUE(Click("leaveEventbutton"));
      }
      ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::None; }, 60));
    }
  }
}

TEST_F(MapDriftX, ADoubleDriftCostsADiamondAndCountsTwiceForTenSeconds) {
  const std::string name = FirstOfVariant(false);
  ASSERT_FALSE(name.empty());
  SaveData::SetInt(keys::kCash, 10000);
  SaveData::SetInt(keys::kDiamond, 0);
  ASSERT_TRUE(StartRun(name));
  ASSERT_TRUE(Click("doubleDriftButton"));
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 1) << "no diamond: the market";
  menu()->CloseMarket();
  SaveData::SetInt(keys::kDiamond, 2);
  ASSERT_TRUE(Click("doubleDriftButton"));
  EXPECT_EQ(Int(keys::kDiamond), 1);
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 2);
  EXPECT_FALSE(Active("doubleDriftButton"));
  EXPECT_TRUE(Active("doubleDriftParent"));
  engine->Frames(60 * 5);
  EXPECT_NEAR(Find<rl::Slider>("doubleDriftSlider")->value(), 0.5f, 0.03f) << "the bar drains over the boost";
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 2);
  engine->Frames(60 * 5 + 10);
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 1) << "10 s later";
  EXPECT_TRUE(Active("doubleDriftButton"));
  EXPECT_FALSE(Active("doubleDriftParent"));
  // A boost under way when the run is left stops with it.
  ASSERT_TRUE(Click("doubleDriftButton"));
  EXPECT_FLOAT_EQ(menu()->score.driftMultiplier, 2);
  ASSERT_TRUE(Click("leaveEventButton"));
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::None; }, 60));
  ExpectDriftModesOff();
  engine->Frames(60 * 11);
  EXPECT_FALSE(Active("doubleDriftButton")) << "the stopped boost does not bring its button back";
}

TEST_F(MapDriftX, DuringTheDoubleDriftEveryMetreOfARealDriftCountsTwiceAndOnceAfterIt) {
  SaveData::SetInt(keys::kDiamond, 1);
  // Metres of a real slide on the stunt plaza: the path driven while the drift is open, and the
  // score it made.
  auto slide = [&](float& path) {
    DesktopDriving::ReleaseAll();
    Teleport({70, 0.05f, 20});
    vc()->repairNow = true;
    menu()->ResetCarInputs();
    Frames(30);
    DesktopDriving::Hold(DriveInput::Gas, 1);
    EXPECT_TRUE(FramesUntil([&] { return vc()->speed() > 70; }, 900));
    DesktopDriving::Hold(DriveInput::Gas, 0.6f);
    DesktopDriving::Hold(DriveInput::Steer, 1);
    DesktopDriving::Hold(DriveInput::Handbrake, 1);
    path = 0;
    rl::Vec3 last = car()->transform().position();
    for (int i = 0; i < 100; ++i) {
      engine->Frame(1.f / 60);
      const rl::Vec3 p = car()->transform().position();
      if (menu()->score.driftActivated && vc()->drifting()) path += glm::distance(last, p);
      last = p;
    }
    const float score = menu()->score.scoreToShow;
    DesktopDriving::ReleaseAll();
    return score;
  };
  menu()->DoubleDrift();
  ASSERT_FLOAT_EQ(menu()->score.driftMultiplier, 2);
  float path = 0;
  const float doubled = slide(path);
  ASSERT_GT(path, 10.f) << "a real drift";
  EXPECT_NEAR(doubled, 2 * path, 0.05f * path) << "twice during the boost";
  ASSERT_TRUE(FramesUntil([&] { return menu()->score.driftMultiplier == 1; }, 60 * 12)) << "the boost ends";
  FramesUntil([&] { return !menu()->score.driftActivated; }, 300);
  const float single = slide(path);
  ASSERT_GT(path, 10.f);
  EXPECT_NEAR(single, path, 0.05f * path) << "once after it";
}

}  // namespace
}  // namespace redline::test
