// test_map_pause.cpp — pausing the map (statistics stored at each pause, never twice), units,
// camera views, the stored input layout and settings, the market overlay without a bank screen,
// and the garage's records after a drive.
#include "controls/desktop_driving.h"
#include "controls/steering.h"
#include "core/number_format.h"
#include "map_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/render/image_effects.h"
#include "platform/ui/slider.h"

namespace redline::test {

// Drives the real map through its menu controller and checks each action in up to three places:
// the saved values, the live car, camera or audio state, and which named screen objects are
// active. Time passes only through frame-stepping helpers, so a test has to run frames before it
// can expect distance to be sampled or a scene to change. Stored choices are picked up when the
// map is built, which is why tests that seed SaveData call OpenMap afterwards. Pausing and the
// market both work through the engine-wide time scale, so many tests read it after every
// transition.
class MapPause : public MapTest {
 protected:
  // Full throttle for `seconds`, then the pedal released.
  void Drive(float seconds) {
    DesktopDriving::Hold(DriveInput::Gas, 1);
    // Sixty frames make one second, so Drive(4) runs 240 frames; the cast drops any fraction of a
    // frame.
    Frames(int(seconds * 60));
    DesktopDriving::Hold(DriveInput::Gas, 0);
  }
  // Held inputs are set through static calls and outlive the fixture object. TearDown also runs
  // after a failed ASSERT has left a test early, so a pedal still held there cannot drive the next
  // test's car.
  void TearDown() override {
    DesktopDriving::ReleaseAll();
    MapTest::TearDown();
  }
};

TEST_F(MapPause, PausingTwiceStoresTheSameTotalsPlusWhatWasDrivenBetween) {
  // The two seeds differ on purpose: 12.5 for the overall total and 3.25 for the car's own. A
  // pause that overwrote a total, or wrote one into the other, would miss the differences checked
  // below.
  SaveData::SetFloat(keys::kDriveKM, 12.5f);  // from earlier visits
  SaveData::SetFloat(keys::Car("010", keys::kTotalDrive), 3.25f);
  OpenMap();
  const rl::Vec3 start = car()->transform().position();
  Drive(4);
  // Positions are in metres and the totals in kilometres. No steering is held, so the straight
  // line between the two points stands for the distance driven.
  const float firstLeg = glm::distance(start, car()->transform().position()) / 1000;
  ASSERT_GT(firstLeg, 0.02f);

  menu()->PauseGame();
  EXPECT_TRUE(menu()->paused);
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_FALSE(engine->Find("gamePlayParent")->activeSelf());
  EXPECT_TRUE(engine->Find("pauseParent")->activeSelf());
  EXPECT_TRUE(engine->Find("topBarParent")->activeSelf());
  EXPECT_TRUE(menu()->constantBlurEffect->enabled()) << "the map stands blurred behind the menu";
  EXPECT_FALSE(vc()->enabled());
  const float drive1 = SaveData::GetFloat(keys::kDriveKM);
  const float car1 = SaveData::GetFloat(keys::Car("010", keys::kTotalDrive));
  // Sampled once a second: within one second's driving of the true distance.
  EXPECT_NEAR(drive1 - 12.5f, firstLeg, 0.03f);
  // Both totals have to grow by the same amount, so this tolerance is far tighter than the 0.03 km
  // (30 m) allowed against the measured distance, which has to absorb up to a second of unsampled
  // driving.
  EXPECT_NEAR(car1 - 3.25f, drive1 - 12.5f, 1e-5);
  EXPECT_EQ(Text("pauseDriveLabel"), FormatN2(menu()->stats.driveKM));

  Frames(120);  // paused: no samples, nothing moves
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kDriveKM), drive1);

  menu()->PlayGame();
  EXPECT_FALSE(menu()->paused);
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_TRUE(engine->Find("gamePlayParent")->activeSelf());
  EXPECT_FALSE(engine->Find("pauseParent")->activeSelf());
  EXPECT_FALSE(menu()->constantBlurEffect->enabled());
  EXPECT_TRUE(vc()->enabled());
  const rl::Vec3 second = car()->transform().position();
  Drive(3);
  // Seventy frames are more than the 60 between samples, so at least one sample falls after the
  // pedal is released. The car may still roll meanwhile, which is why the end position is read
  // only afterwards.
  Frames(70);  // one more sample
  const float secondLeg = glm::distance(second, car()->transform().position()) / 1000;
  menu()->PauseGame();
  const float drive2 = SaveData::GetFloat(keys::kDriveKM);
  EXPECT_NEAR(drive2 - drive1, secondLeg, 0.03f) << "the second pause adds only what was driven since";
  EXPECT_NEAR(SaveData::GetFloat(keys::Car("010", keys::kTotalDrive)) - 3.25f, drive2 - 12.5f, 1e-5);
  // No PlayGame comes between these two pauses, so the distance already stored must not be added a
  // second time.
  menu()->PauseGame();  // pausing again changes nothing
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kDriveKM), drive2);
}

TEST_F(MapPause, MilesShowSpeedsAndDistancesInMilesButStoreKilometres) {
  menu()->UseMile();
  EXPECT_EQ(SaveData::GetString(keys::kDistanceUnit), "Mile");
  EXPECT_EQ(Text("speedUnitLabel"), "MPH");
  Drive(3);
  // The throttle is held for a single frame so that the label is compared with the speed of a car
  // under power, straight after the frame that wrote it.
  DesktopDriving::Hold(DriveInput::Gas, 1);
  Frames(1);
  EXPECT_EQ(Text("speedLabel"), FormatF0(vc()->speed() * 0.621371f));
  DesktopDriving::ReleaseAll();
  // A full second passes so that the distance is sampled at least once before the pause stores it.
  Frames(60);
  menu()->PauseGame();
  const float km = menu()->stats.driveKM;
  ASSERT_GT(km, 0.01f);
  // Nothing was seeded here, so the stored total equals this visit's distance. Only the label is
  // multiplied: 1 km is stored as 1 and shown as 0.62 MI.
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kDriveKM), km) << "stored in kilometres";
  EXPECT_EQ(Text("pauseDriveLabel"), FormatN2(km * 0.621371f));
  EXPECT_EQ(Text("pauseDriveLabelUnit"), "MI");
  menu()->PlayGame();

  // The next visit starts in miles.
  OpenMap();
  EXPECT_FLOAT_EQ(menu()->mileMultiplier, 0.621371f);
  EXPECT_FLOAT_EQ(vc()->speedUnitMultiplier, 0.621371f);
  menu()->UseKM();
  EXPECT_EQ(Text("speedUnitLabel"), "KPH");
  EXPECT_EQ(SaveData::GetString(keys::kDistanceUnit), "KM");
}

TEST_F(MapPause, TheCameraButtonAlternatesChaseAndHoodViews) {
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  rl::GameObject* cam = rig->cameraObject();
  rl::GameObject* hood = car()->FindChild("HoodCamera");
  ASSERT_NE(hood, nullptr);
  ASSERT_EQ(menu()->view.currentCameraMode, "TPS");
  ASSERT_TRUE(engine->Invoke("ChangeCamera"));
  EXPECT_EQ(menu()->view.currentCameraMode, "Hood");
  EXPECT_EQ(rig->mode(), rl::CarCameraRig::Mode::FirstPerson);
  // In the hood view the camera object hangs under the car's hood object, so it is active in the
  // hierarchy only while that object is active too.
  EXPECT_EQ(cam->parent(), hood);
  EXPECT_TRUE(cam->activeInHierarchy());
  EXPECT_NEAR(glm::distance(cam->transform().localPosition(), rl::Vec3(0, 0, 3)), 0, 1e-5f);
  ASSERT_TRUE(engine->Invoke("ChangeCamera"));
  EXPECT_EQ(menu()->view.currentCameraMode, "TPS");
  EXPECT_EQ(rig->mode(), rl::CarCameraRig::Mode::ThirdPerson);
  // The camera has to be back under the rig before it can be seen again: the hood object is
  // switched off in this view and would hide a camera still parented to it.
  EXPECT_EQ(cam->parent(), rig->gameObject());
  EXPECT_FALSE(hood->activeSelf());
  // A third press proves that the cycle has two views and that the hood view can be entered again
  // after its object was switched off.
  ASSERT_TRUE(engine->Invoke("ChangeCamera"));
  EXPECT_EQ(menu()->view.currentCameraMode, "Hood");
}

// Without an accelerometer (a desktop) tilt is not offered, and a stored tilt layout steers by
// the arrows instead of hiding every steering control.
TEST_F(MapPause, WithoutAnAccelerometerTiltIsNotOfferedAndTheArrowsSteer) {
  // Type 2 is the tilt layout. It is stored before OpenMap because the layout is chosen while the
  // map is being built.
  SaveData::SetInt(keys::kCurrentControllerType, 2);
  OpenMap();
  EXPECT_TRUE(engine->Find("arrowsControllerParent")->activeSelf());
  EXPECT_FALSE(engine->Find("tiltControllerParent")->activeSelf());
  EXPECT_FALSE(engine->Find("tiltActivateButton")->activeSelf());
  EXPECT_FALSE(engine->Find("tiltSensitivitySlider")->activeSelf());
  EXPECT_EQ(SaveData::GetInt(keys::kCurrentControllerType), 2) << "the choice is kept for a device that can tilt";
}

TEST_F(MapPause, TheStoredInputLayoutIsTheOneShownAndSettingsApplyAtOnce) {
  // This must come before the maps are opened, or the tilt row would fall back to the arrows.
  rl::Device::SetHasAccelerometer(true);
  struct Row {
    int type;
    const char* shown;
  };
  for (const Row& row :
       {Row{1, "steeringControllerParent"}, Row{2, "tiltControllerParent"}, Row{0, "arrowsControllerParent"}}) {
    SCOPED_TRACE(row.type);
    SaveData::SetInt(keys::kCurrentControllerType, row.type);
    OpenMap();
    // All three parents are checked for each stored type, so a layout left visible beside the
    // chosen one fails as well. The rows end with type 0, which leaves the arrows showing and
    // makes the switch to the wheel below a real change.
    for (const char* layout : {"arrowsControllerParent", "steeringControllerParent", "tiltControllerParent"})
      EXPECT_EQ(engine->Find(layout)->activeSelf(), std::string(layout) == row.shown) << layout;
  }
  ASSERT_TRUE(engine->Invoke("ActivateSteeringController"));
  EXPECT_EQ(SaveData::GetInt(keys::kCurrentControllerType), 1);
  EXPECT_TRUE(engine->Find("steeringControllerParent")->activeSelf());
  EXPECT_FALSE(engine->Find("arrowsControllerParent")->activeSelf());
  EXPECT_FLOAT_EQ(engine->Find("nosPivot")->transform().localPosition().y, 0) << "clear of the brake pedal";

  // Sensitivity sliders at the middle store 0: arrows 2, wheel 300 degrees, tilt 0.8.
  for (const char* s : {"arrowSensitivitySlider", "steeringWheelSensitivitySlider", "tiltSensitivitySlider"})
    Find<rl::Slider>(s)->SetValue(0.5f);
  // The slider runs from 0 to 1 but the stored value is centred: 0.5 is saved as 0, and each
  // control turns that 0 into its own middle sensitivity.
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kArrowSensitivity), 0);
  EXPECT_FLOAT_EQ(ArrowsControlButton::sensitivity, 2);
  EXPECT_FLOAT_EQ(Find<SteeringWheel>("steeringWheelController")->maxAngle, 300);
  EXPECT_FLOAT_EQ(AccelerometerInputSetter::sensitivity, 0.8f);
  Find<rl::Slider>("guiSizeSlider")->SetValue(1);
  EXPECT_NEAR(SaveData::GetFloat(keys::kGuiSizeMultiplier), 0.4f, 1e-6);
  EXPECT_NEAR(engine->Find("rightControlsPivot")->transform().localScale().x, 1.026f, 1e-5);

  // Manual gears are reachable and stay chosen.
  ASSERT_TRUE(engine->Invoke("ManualShiftingButton"));
  EXPECT_FALSE(vc()->automaticGear);
  EXPECT_TRUE(engine->Find("manualGearShiftingParent")->activeInHierarchy());
  ASSERT_TRUE(engine->Invoke("GearUp"));
  Frames(30);
  EXPECT_EQ(vc()->currentGear(), 1);
  OpenMap();
  EXPECT_FALSE(vc()->automaticGear);

  // Driving aids: ABS off, ESP (with traction control) on, drift handling.
  ASSERT_TRUE(vc()->ABS);
  ASSERT_FALSE(vc()->ESP);
  ASSERT_TRUE(engine->Invoke("AbsButton"));
  EXPECT_FALSE(vc()->ABS);
  EXPECT_TRUE(engine->Find("absOffObject")->activeSelf());
  EXPECT_FALSE(engine->Find("absOnObject")->activeSelf());
  // The traction control's starting value is not fixed by the test, so it is remembered and only
  // its change is checked. It has to be read before the press because the one button switches both
  // aids.
  const bool tcs = vc()->TCS;
  ASSERT_TRUE(engine->Invoke("EspButton"));
  EXPECT_TRUE(vc()->ESP);
  EXPECT_NE(vc()->TCS, tcs);
  EXPECT_TRUE(engine->Find("espOnObject")->activeSelf());
  ASSERT_TRUE(engine->Invoke("DriftGripButton"));
  EXPECT_TRUE(TheManager::scene.driftExtremeMode);
  EXPECT_TRUE(vc()->driftSettingsActive());
  EXPECT_TRUE(engine->Find("driftOnObject")->activeSelf());
  menu()->ResetCarInputs();
  EXPECT_TRUE(TheManager::scene.driftMode) << "drift handling stays on when the inputs are released";

  // The view distance slider applies when driving resumes: at 1 the chase distance is 1.75 x stock.
  menu()->PauseGame();
  // The slider stores its value at once, even while paused, but the camera's distance is read only
  // after PlayGame, which is where the new multiplier reaches the rig.
  Find<rl::Slider>("cameraViewDistanceSlider")->SetValue(1);
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kCarViewDistanceMultiplier), 1.37f);
  menu()->PlayGame();
  EXPECT_NEAR(TheManager::handles.carCamera->distance, TheManager::stockCarViewDistance() * 1.75f, 1e-4);
}

// The bank opened while driving stops the map behind it and hands the drive back on closing;
// it is built once and kept for the next scene.
TEST_F(MapPause, TheMarketStopsTheDriveAndClosingItResumes) {
  menu()->OpenMarket();
  // The pointer is kept to compare identity later: the second OpenMarket must show this same
  // object and not build another one.
  rl::GameObject* market = TheManager::scene.marketParent.get();
  ASSERT_NE(market, nullptr);
  EXPECT_TRUE(market->activeSelf());
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_FALSE(engine->Find("gamePlayParent")->activeSelf());
  EXPECT_FALSE(vc()->enabled());
  menu()->CloseMarket();
  EXPECT_FALSE(market->activeSelf());
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_TRUE(engine->Find("gamePlayParent")->activeSelf());
  EXPECT_TRUE(vc()->enabled());
  menu()->OpenMarket();
  EXPECT_EQ(TheManager::scene.marketParent.get(), market) << "one bank screen, opened again";
  menu()->CloseMarket();
}

TEST_F(MapPause, TheGaragesRecordsShowWhatWasDriven) {
  Drive(25);
  Frames(70);
  // The score is filled in by hand instead of drifting for real. Closing 42.4 m as a drift stores
  // it as the car's best, which the garage shows in whole metres as 42.
  menu()->score.scoreType = "drift";
  menu()->score.scoreToShow = 42.4f;
  menu()->FinishedScore();
  menu()->PauseGame();
  const float km = SaveData::GetFloat(keys::Car("010", keys::kTotalDrive));
  ASSERT_GT(km, 0.6f);
  menu()->BackToGarageButton();
  ASSERT_TRUE(FramesUntilScene("MainGarage"));
  Frames(5);
  EXPECT_EQ(Text("totalDriveLabel"), FormatN0(km));
  EXPECT_EQ(Text("bestDriftLabel"), "42");
}

}  // namespace redline::test

namespace redline::test {

TEST_F(MapPause, TheMapMusicLoopsAtTheStoredVolumeAndIsMutedWhilePaused) {
  auto* music = Find<rl::AudioSource>("musicAudioSource");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip, nullptr) << "Audios/Music/MapLoop";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume, SaveData::GetFloat(keys::kAudioVolume));
  menu()->PauseGame();
  // Pausing sets the source's volume to 0 but leaves the stored volume alone. The slider moved
  // during the pause therefore changes only the saved value, and PlayGame brings the music back at
  // the new 0.4 instead of the old level.
  EXPECT_FLOAT_EQ(music->volume, 0);
  Find<rl::Slider>("audioVolumeSlider")->SetValue(0.4f);
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kAudioVolume), 0.4f);
  menu()->PlayGame();
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
}

}  // namespace redline::test

namespace redline::test {

TEST_F(MapPause, LeavingFromThePauseMenuRunsTheGarageOnNormalTime) {
  menu()->PauseGame();
  ASSERT_EQ(engine->time().timeScale, 0);
  // The time scale belongs to the engine and not to the scene, so the 0 set by the pause would
  // carry over and freeze the garage if leaving did not restore it.
  menu()->BackToGarageButton();
  ASSERT_TRUE(FramesUntilScene("MainGarage")) << "the fade waits on real time";
  EXPECT_EQ(engine->time().timeScale, 1);
  OpenMap();
  menu()->PauseGame();
  menu()->RestartGameButton();
  // A restart passes through the loader scene before the map, so the two waits have to stay in
  // this order.
  ASSERT_TRUE(FramesUntilScene("SceneLoader"));
  ASSERT_TRUE(FramesUntilScene("Freeroam"));
  EXPECT_EQ(engine->time().timeScale, 1);
}

}  // namespace redline::test

namespace redline::test {

TEST_F(MapPause, TheMarketOverlayReturnsToWhereItWasOpened) {
  // A bank screen kept from an earlier scene.
  rl::GameObject* market = engine->activeScene()->CreateObject("MarketParent");
  // The screen starts hidden, so the active state checked below can only come from OpenMarket.
  // Registering it as marketParent makes the controller use this object.
  market->SetActive(false);
  TheManager::scene.marketParent = market;

  menu()->OpenMarket();  // over driving
  EXPECT_TRUE(market->activeSelf());
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_FALSE(engine->Find("gamePlayParent")->activeSelf());
  EXPECT_FALSE(vc()->enabled());
  EXPECT_TRUE(menu()->constantBlurEffect->enabled());
  menu()->CloseMarket();
  EXPECT_FALSE(market->activeSelf());
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_TRUE(engine->Find("gamePlayParent")->activeSelf());
  EXPECT_TRUE(vc()->enabled());
  EXPECT_FALSE(menu()->constantBlurEffect->enabled());

  // Opened from the pause menu, the market has to go back there and not to driving: time stays at
  // 0 and the blur stays on until PlayGame. Closing it the way it closes over driving would start
  // the map behind the menu.
  menu()->PauseGame();  // over the pause menu
  menu()->OpenMarket();
  EXPECT_FALSE(engine->Find("pauseParent")->activeSelf());
  menu()->CloseMarket();
  EXPECT_TRUE(engine->Find("pauseParent")->activeSelf());
  EXPECT_TRUE(engine->Find("topBarParent")->activeSelf());
  EXPECT_EQ(engine->time().timeScale, 0) << "still paused";
  EXPECT_TRUE(menu()->constantBlurEffect->enabled());
  menu()->PlayGame();
  EXPECT_EQ(engine->time().timeScale, 1);
}

}  // namespace redline::test
