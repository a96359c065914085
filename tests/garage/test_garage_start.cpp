/*
 * Loads the MainGarage scene under chosen conditions and reads back the save, the scene's objects
 * and the static state it leaves. Saved keys and the visit state outlive a scene load, so a second
 * Load inside one test plays a returning player. Whatever a test seeds must be in place before the
 * Load that is to read it. Faders and music are driven by counting frames, 60 to the second, and
 * two tests follow the way out through the SceneLoader scene. The last test holds the operation
 * names of the garage and map controllers against fixed lists.
 */
#include <set>

#include "game_fixture.h"
#include "gameplay/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/sky/sky.h"
#include "platform/ui/label.h"
#include "save/save_keys.h"

namespace redline::test {

using GarageStart = GameTest;

// Nothing is seeded here, so the Load finds an empty save and has to write the defaults itself.
// The checks cover both sides: the keys that must appear and those that must stay absent.
TEST_F(GarageStart, FirstLaunchWritesSettingsAndTheFirstCar) {
  Load("MainGarage");
  EXPECT_EQ(SaveData::GetInt(keys::kGameStatus), 1);
  EXPECT_EQ(SaveData::GetString(keys::kCurrentCarID), "010");
  // The car's ID is itself a key, and it is also the prefix of that car's own settings, as in
  // 010CurrentBodySoftness.
  EXPECT_EQ(SaveData::GetInt("010"), 1);
  EXPECT_EQ(SaveData::GetInt(keys::kCurrentGraphicsLevel), 1);
  EXPECT_EQ(SaveData::GetString(keys::kDistanceUnit), "KM");
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kAudioVolume), 1.0f);
  EXPECT_FLOAT_EQ(SaveData::GetFloat("010CurrentBodySoftness"), 0.97f);
  EXPECT_EQ(SaveData::GetColor("010CurrentVinylColor"), rl::Color::White());
  EXPECT_FALSE(SaveData::HasKey("010CurrentEngineLevel")) << "upgrade levels are not written";
  EXPECT_FALSE(SaveData::HasKey("020CurrentBodyColor")) << "only the first car is owned";
  // A colour that was never saved reads back as Clear, so code that needs to tell an unpainted car
  // from a painted one can do so without HasKey.
  EXPECT_EQ(SaveData::GetColor("020CurrentBodyColor"), rl::Color::Clear());
}

// A game status of 1 is what the first launch leaves behind, so seeding it makes this Load a later
// one. The other values all differ from the first launch's defaults (car 010, softness 0.97,
// graphics level 1); a default written over them would show.
TEST_F(GarageStart, LaterLaunchesKeepWhatThePlayerChanged) {
  SaveData::SetInt(keys::kGameStatus, 1);
  SaveData::SetString(keys::kCurrentCarID, "020");
  SaveData::SetFloat("020CurrentBodySoftness", 0.4f);
  SaveData::SetInt(keys::kCurrentGraphicsLevel, 2);
  Load("MainGarage");
  EXPECT_EQ(SaveData::GetString(keys::kCurrentCarID), "020");
  EXPECT_FLOAT_EQ(SaveData::GetFloat("020CurrentBodySoftness"), 0.4f);
  EXPECT_EQ(SaveData::GetInt(keys::kCurrentGraphicsLevel), 2);
  // The first launch writes settings for car 010. With car 020 current and no 010 colour in the
  // save, this shows that the first-car step did not run at all.
  EXPECT_FALSE(SaveData::HasKey("010CurrentBodyColor"));
}

// Three openings in one test: the first has the plain start fader and no hint, the second swaps in
// the loading fader and shows the bank arrow, and the third comes after the bank was visited. The
// count is kept in the visit state and in the save, and the two must agree after the second
// opening.
TEST_F(GarageStart, OpeningsAreCountedAndLaterOnesShowTheLoadingFaderAndBankHint) {
  Load("MainGarage");
  EXPECT_EQ(TheManager::visit.mainGarageOpenedCount, 1);
  EXPECT_TRUE(engine->Find("faderstart")->activeSelf());
  EXPECT_FALSE(engine->Find("loadingFader")->activeSelf());
  EXPECT_FALSE(engine->Find("bankAdvisorArrow")->activeSelf()) << "no bank hint on the first opening";
  Load("MainGarage");
  EXPECT_EQ(TheManager::visit.mainGarageOpenedCount, 2);
  EXPECT_EQ(SaveData::GetInt(keys::kMainGarageOpenedNew), 2);
  EXPECT_FALSE(engine->Find("faderstart")->activeSelf());
  EXPECT_TRUE(engine->Find("loadingFader")->activeSelf());
  EXPECT_TRUE(engine->Find("bankAdvisorArrow")->activeSelf());
  EXPECT_FALSE(engine->Find("askRewardedParent")->activeSelf());
  // Stands in for a visit to the bank. It has to be stored before the next Load, because the arrow
  // is checked straight after that load with no frame run in between.
  SaveData::SetInt(keys::kBankOpened, 1);
  Load("MainGarage");
  EXPECT_FALSE(engine->Find("bankAdvisorArrow")->activeSelf()) << "not once the bank was opened";
  // The loading fader fades out and then gets out of the way.
  Frames(60);
  EXPECT_FALSE(engine->Find("loadingFader")->activeSelf());
}

// The button needs three things together: enough earlier openings, no follow recorded yet, and a
// network. The openings are given as the count stored before the Load, where 1 is still too few
// and 2 is enough.
TEST_F(GarageStart, FollowButtonOnlyForReturningPlayersOnline) {
  struct Case {
    int openedBefore;
    int followed;
    rl::NetworkReachability net;
    bool shown;
  };
  // The second row meets every condition. Each other row changes just one of them, so a failing
  // row points to the condition that broke.
  const Case cases[] = {
      {1, 0, rl::NetworkReachability::ReachableViaLocalArea, false},
      {2, 0, rl::NetworkReachability::ReachableViaLocalArea, true},
      {2, 1, rl::NetworkReachability::ReachableViaLocalArea, false},
      {2, 0, rl::NetworkReachability::NotReachable, false},
  };
  // All rows share one save, so each pass writes every input again; a value left from the row
  // before would otherwise decide the result.
  for (const auto& c : cases) {
    SaveData::SetInt(keys::kMainGarageOpenedNew, c.openedBefore);
    SaveData::SetInt(keys::kInstagramFollowed, c.followed);
    rl::Device::SetReachability(c.net);
    Load("MainGarage");
    EXPECT_EQ(engine->Find("instaFollowButton")->activeSelf(), c.shown) << c.openedBefore << c.followed;
  }
  // Reachability is set through a static call and is not tied to a scene. The last row already
  // ends on NotReachable, but this keeps the ending the same if rows are added or reordered.
  rl::Device::SetReachability(rl::NetworkReachability::NotReachable);
}

TEST_F(GarageStart, RecordLabelsInMilesAndTheWallet) {
  // Without this the Load would count as a first launch, which writes KM as the distance unit and
  // would replace the Mile seeded below.
  SaveData::SetInt(keys::kGameStatus, 1);
  SaveData::SetString(keys::kCurrentCarID, "010");
  SaveData::SetString(keys::kDistanceUnit, "Mile");
  SaveData::SetFloat("010TotalDrive", 1000);
  SaveData::SetFloat("010BestDrift", 4321.4f);
  SaveData::SetFloat("010BestJump", 1234.6f);
  SaveData::SetInt(keys::kCash, 987654);
  SaveData::SetInt(keys::kDiamond, -5);
  Load("MainGarage");
  EXPECT_EQ(Find<rl::Label>("totalDriveLabel")->text(), "621");
  EXPECT_EQ(Find<rl::Label>("bestDriftLabel")->text(), "4,321");
  EXPECT_EQ(Find<rl::Label>("bestJumpLabel")->text(), "1,235");
  EXPECT_EQ(Find<rl::Label>("totalDriveUnitLabel")->text(), "MI");
  EXPECT_EQ(Find<rl::Label>("cashLabel")->text(), "987,654");
  EXPECT_EQ(Find<rl::Label>("diamondLabel")->text(), "-5") << "values are shown as stored";
  // The save holds the word Mile, while the running game holds the label text MI. Comparing one
  // with the other would never match.
  EXPECT_EQ(TheManager::units.currentDistanceUnit, "MI");
}

// The width divided by the height decides, not the size in pixels. 1500x1000 is 1.5 and 1024x768
// is 1.33, and both move the pivot to -0.5; 1600x1000 is 1.6 and 1280x720 is 1.78, and both leave
// it at 0. The switch therefore lies above 1.5 and no higher than 1.6.
TEST_F(GarageStart, NarrowScreensMoveTheCameraBack) {
  struct Case {
    int width, height;
    float z;
  };
  const Case cases[] = {{1500, 1000, -0.5f}, {1600, 1000, 0.f}, {1280, 720, 0.f}, {1024, 768, -0.5f}};
  for (const auto& c : cases) {
    // The screen size is set before the Load because the pivot is checked directly afterwards.
    engine->screen() = {c.width, c.height};
    Load("MainGarage");
    EXPECT_FLOAT_EQ(engine->Find("screenRatioPivot")->transform().localPosition().z, c.z) << c.width;
  }
}

// The first garage sets noon in both the sky and the visit state. Later ones take the hour from
// the visit state, so 18.5 must survive the second Load; setting the hour on every load would
// bring back 12.
TEST_F(GarageStart, TheHourIsSetOnceAndThenKept) {
  Load("MainGarage");
  EXPECT_FLOAT_EQ(rl::Sky::Get().hour(), 12);
  EXPECT_FLOAT_EQ(TheManager::visit.theGameHour, 12);
  TheManager::visit.theGameHour = 18.5f;  // a map's pause copied its sky hour back
  Load("MainGarage");
  EXPECT_FLOAT_EQ(rl::Sky::Get().hour(), 18.5f);
}

// A second controller must remove its whole object and leave Instance alone, both when it is
// created and when it goes. If it took over or cleared Instance, callers that go through it would
// lose the running garage.
TEST_F(GarageStart, OnlyOneGarageControllerLives) {
  Load("MainGarage");
  MainGarageManager* first = MainGarageManager::Instance;
  ASSERT_NE(first, nullptr);
  rl::GameObject* second = engine->activeScene()->CreateObject("SecondGarage");
  second->AddComponent<MainGarageManager>();
  // One frame is run so that the extra object is gone by the time Find looks for it.
  Frames(1);
  EXPECT_EQ(MainGarageManager::Instance, first);
  EXPECT_EQ(engine->Find("SecondGarage"), nullptr);
}

// The music starts after a short delay: it is silent right after the Load and playing after 8
// frames, about 0.13 s. The intro plays unlooped, and looping is switched on only when it has
// ended.
TEST_F(GarageStart, MusicPlaysTheIntroThenLoops) {
  Load("MainGarage");
  auto* source = Find<rl::AudioSource>("musicSource");
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->isPlaying());
  Frames(8);  // past 0.1 s
  ASSERT_NE(source->clip, nullptr) << "no garage music in the content";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(source->loop);
  // Read while the source still holds the intro, since the wait below depends on that clip's
  // length.
  const float intro = source->clip->length();
  // Seconds become frames at 60 to the second. The cast drops a part frame and the 2 extra frames
  // carry the wait past the end: a 10.5 s intro gives 630 + 2 = 632 frames.
  Frames(int(intro * 60) + 2);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());
}

// Follows the whole way out: the mode button sets the traffic flag at once, the fader plays,
// SceneLoader opens with the target's name, and the map follows. Ten frames are about 0.17 s,
// still inside the fade, so the garage must be active then.
TEST_F(GarageStart, DriveLeavesForTheMapThroughTheLoadingScene) {
  Load("MainGarage");
  SaveData::SetFloat("010TotalDrive", 5);
  ASSERT_TRUE(engine->Invoke("DriveButton"));
  ASSERT_TRUE(engine->Invoke("TrafficModeButton"));
  EXPECT_TRUE(TheManager::scene.trafficMode);
  Frames(10);
  EXPECT_EQ(engine->activeScene()->name(), "MainGarage") << "the fader plays for 0.3 s first";
  ASSERT_TRUE(FramesUntilScene("SceneLoader", 30));
  EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, "Freeroam");
  // Spoils the car held in memory while the loader scene is active. Finding 010 again in the map
  // shows that the loader took it from the save and did not just pass on what was in memory.
  TheManager::currentCar.currentCarID = "somethingElse";
  ASSERT_TRUE(FramesUntilScene("Freeroam", 3));
  EXPECT_EQ(TheManager::currentCar.currentCarID, "010") << "the loader reloads the current car";
  EXPECT_EQ(TheManager::scene.currentScene, "Gameplay");
  EXPECT_FALSE(TheManager::scene.menu);
}

// A scene name that does not exist must not leave the player on the loading scene: the loader
// falls back to the garage and logs the name it could not open. The capture starts before the
// request so that the message is caught whenever it is written.
TEST_F(GarageStart, LoaderWithAnUnknownTargetOpensTheGarage) {
  Load("MainGarage");
  rl::ScopedLogCapture log;
  SceneLoaderManager::LoadThroughLoader("NoSuchMap");
  ASSERT_TRUE(FramesUntilScene("SceneLoader", 2));
  ASSERT_TRUE(FramesUntilScene("MainGarage", 3));
  EXPECT_TRUE(log.Contains("NoSuchMap"));
}

}  // namespace redline::test

namespace redline::test {

// Each concern file registers its own operations; together they are the garage's and the map's
// names for buttons, triggers and scripts.
TEST_F(GarageStart, TheControllersAnswerEveryOperationTheirFilesRegister) {
  // Collects the names into a set, so the order in which the files register their operations does
  // not matter, only which names exist.
  auto names = [](const rl::Component& c) {
    std::set<std::string> out;
    for (const auto& [name, op] : c.operations()) out.insert(name);
    return out;
  };
  Load("MainGarage");
  ASSERT_NE(MainGarageManager::Instance, nullptr);
  // The sets must be equal, so a missing name and an extra one both fail. Buttons reach operations
  // by name, as Invoke does above, and a renamed operation would otherwise go unnoticed until
  // something called it. Adding an operation to the controller means adding it here too.
  EXPECT_EQ(names(*MainGarageManager::Instance),
            (std::set<std::string>{
                // cars, labels and settings, prompts, drive
                "SetPartColors", "UpdateMainLabels", "UseKM", "UseMile", "LowGraphics", "MediumGraphics",
                "HighGraphics", "ActivateArrowsController", "ActivateSteeringController", "ActivateTiltController",
                "PrivacyPolicyAccept", "OpenInstagramFromRewarded", "DriveButton", "OpenMapsButton",
                "FreeModeButton", "TrafficModeButton",
                // navigation
                "OpenFirstMenu", "OpenCars", "OpenSettings", "OpenVisual", "OpenParts", "LookButton", "BackButton",
                "GoBack",
                // showroom and purchase
                "NextCar", "PreviousCar", "SelectCarButton", "BuyCar", "BuyNo", "ConfirmYes", "ClosePurchased",
                // upgrades
                "OpenUpgrade", "UpgradeEngine", "UpgradeTurbo", "UpgradeTires", "UpgradeTransmission",
                "UpgradeNitro", "UpgradeSuspension", "DisableUpgradeVisual",
                // bank
                "OpenMarket", "CloseMarket",
                // paint, metal and tint (one operation per metal swatch)
                "OpenPaint", "OpenMetal", "OpenVinyls", "OpenWindowStickers", "OpenFullPaint", "OpenRimPaint",
                "OpenCaliperPaint", "OpenHoodPaint", "OpenRoofPaint", "OpenSpoilerPaint", "OpenFullMetal",
                "OpenRimMetal", "OpenHoodMetal", "OpenRoofMetal", "OpenSpoilerMetal", "OpenCaliperMetal",
                "OpenWindowTint", "SoftnessChanged", "TintChanged", "StanceChanged", "MetallicButton0",
                "MetallicButton1", "MetallicButton2", "MetallicButton3", "MetallicButton4", "MetallicButton5",
                "MetallicButton6", "MetallicButton7", "MetallicButton8", "MetallicButton9", "MetallicButton10",
                "MetallicButton11",
                // vinyls and LEDs
                "OpenPlainVinyls", "OpenColorfulVinyls", "OpenCamouflageVinyls", "SelectorForward", "SelectorBack",
                "OpenLeds", "LedsOff",
                // wheels and stance
                "OpenRims", "LargerRimButton", "SmallerRimButton", "OpenTuningStance",
                // applying changes and body parts
                "ConfirmationAskCustomization", "BuyCustomizationYes", "InstantiateSpoilers", "InstantiateHoods",
                "InstantiateRoofScoops",
                // the body-parts chooser
                "OpenSpoilers", "OpenHoods", "OpenRoofScoops", "NextPart", "PreviousPart",
                // settings sliders
                "SetCameraViewDistance", "SetAudioVolume", "SetSensitivity",
                // maps
                "OpenMaps", "ClickedMapArrowRight", "ClickedMapArrowLeft", "ClickedMapSelectButton", "SelectMap",
                "BackToCarsButton", "CloseMapUnlocked",
                // prompts
                "CloseMessage", "DisableMessage", "CloseMainWarning", "CloseQuestion", "OpenPrivacyPolicy", "OpenWebsite",
                "ExitGameButton", "ExitGameNo", "ExitGame", "CareerWillBeSaved", "CloseCareerCreatedParent",
                "DisableCareerCreatedParent", "CareerLoadedContinue", "AskForEnying", "EnyingButton",
                "NotEnyingButton", "ReviewButton", "NoReviewButton", "EnyingFollow0", "EnyingFollow1",
                "EnyingFollow2", "DisableEnyingAsk", "AskForFollowing", "Follow0", "Follow1", "DisableFollowAsk",
                "PermissionGranted",
                // rewarded video and consent
                "OpenAskRewarded", "CloseAskRewarded", "ShowRewardedVideo", "CloseRewardedAdSucces", "ActivateGDPR",
                "AcceptGDPRButton", "DeclineGDPRButton", "ToggleRewardedVideos"}));
  Load("Freeroam");
  ASSERT_NE(MenuController::Instance, nullptr);
  // The same exact comparison for the map's controller. Names such as UseKM, OpenMarket and
  // DisableMessage stand in both lists, because each component keeps its own operations; a change
  // to one controller's operation leaves the other list as it is.
  EXPECT_EQ(names(*MenuController::Instance),
            (std::set<std::string>{
                // menu_start.cpp
                "AwakeCall", "StartCall", "UpdateDriveKM", "SaveCurrentValues", "ResetCarInputs", "StopCarForVisual", "DisableRenderTexture",
                "DestroyFader", "DisableFaderPanel",
                // menu_hud.cpp
                "UpdateTopBar", "DisableMessage",
                // menu_scoring.cpp
                "FinishedScore", "CashBonusAreaEnter", "CashBonusAreaExit", "DisableScorePopup", "DisableBestScore",
                "DisableExtraNosLabel",
                // menu_pickups.cpp
                "DisableGeneralCash", "DisableMapCollected", "DisableDiamond", "DoubleDrift", "BurnedTires",
                "TireTrigger",
                // menu_world.cpp
                "DisableLockedMapInfo", "EnterShop", "DisableEffects", "RepairCarTrigger", "DoubleScoreTrigger",
                "EnterNoGravityZone", "ExitNoGravityZone", "DisableGravityEffect", "AudioReverbZoneEnter",
                "AudioReverbZoneExit", "ActivateTerrain", "DisableTerrain", "ActivateCityProps",
                "DisableCityProps",
                // menu_settings.cpp
                "ChangeCamera", "UseTPSCamera", "UseHoodCamera", "UseInsideCamera", "ActivateArrowsController",
                "ActivateSteeringController", "ActivateTiltController", "ManualShiftingButton",
                "AutomaticShiftingButton", "EnableManualShifting", "EnableAutomaticShifting", "GearUp", "GearDown",
                "AbsButton", "EspButton", "DriftGripButton", "HeadLightsButton", "EnableHeadLights",
                "DisableHeadLights", "UseKM", "UseMile", "SetArrowSensitivity", "SetSteeringWheelSensitivity",
                "SetTiltSensitivity", "SetGuiSizeValue", "SetGuiSizes", "SetAudioVolume", "SetCameraViewDistance",
                "OpenPauseGeneral", "OpenPauseSettings", "ResetCar", "RepairCar",
                // menu_pause.cpp
                "PauseGame", "PlayGame", "DisableBlur", "OpenMarket", "CloseMarket", "CloseMarketAsk",
                // menu_leave.cpp
                "BackToGarageButton", "RestartGameButton", "RestartFull", "CareerLoadedContinue", "RestartButton",
                // menu_events.cpp
                "ActivateEventTriggerParent", "CancelEventTrigger", "StartEvent", "MoveCheckpointCollider",
                "FinishedEvent", "FailedEvent", "FinishedContinue", "RetryButton", "LeaveButton", "CancelEvent",
                // menu_events_staged.cpp
                "ExtraTime", "ExtraTimeSmash", "DisableExtraTimeParent", "PauseBoost", "PauseReturnParkour", "ReturnParkour", "NextParkourCheckpoint",
                "FalledFromParkour", "ActivateReturnParkourAdvisor", "DisableReturnParkourAdvisor",
                "SetStreetShowSliderValue", "StreetShowPointUp", "StreetShowPointDown",
                // menu_bets.cpp
                "ActivateAcceptBetParent", "DisableAcceptBetParent", "CollidedCar", "CrashedCarFinished",
                "ReduceLoseText", "LostDrift", "BetVideoButton",
                // menu_drift_x.cpp, menu_jump_x.cpp, menu_speed_camera.cpp
                "SetDriftExtremeDashboard", "JumpX", "DisableFlash", "SpeedCamera", "DisableCapturedSpeed",
                "DisableTooSlow", "DisableFastEventInfo", "LowerSpeed", "CheckForNextLeague", "NextLeague",
                "DisableNextLeagueParent",
                // menu_ads.cpp
                "ShowRewardedVideoCash", "ShowRewardedVideoDiamond", "DoubleCashAD", "ShowAdEvent", "ShowAdEventOkey",
                "ShowAdEventClose", "CloseRewardAdSuccess"}));
}

}  // namespace redline::test
