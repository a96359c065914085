// The drive-through events can be won by the cars the content assumes: at full throttle from each
// Jump-X ramp's and each speed camera's run-up (Events/EventXApproaches, made by
// tools/make_events_x.py), the stock car jumps farther than every level-0 ramp asks and passes
// every level-0 camera fast enough, and the car upgraded as each higher level assumes does the
// same for that level's values. The figures printed are the ones the generator's tables hold.
#include <cstdio>

#include "controls/desktop_driving.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_fixture.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "platform/physics/physics_world.h"

#include <nlohmann/json.hpp>

namespace redline::test {
namespace {

class EventXContent : public MapTest {
 protected:
  void DriveAll(int level);
  // The car's zone of the map switched on, as driving into it does.
  void Zone(const std::string& zone) {
    if (GamePlayManager* gpm = GamePlayManager::Instance) gpm->Invoke("Enable" + zone);
  }
  // The car at rest on the road `runUp` metres behind `record`'s trigger, facing its way.
  void ToRunUp(const EventProperties& record, float runUp) {
    const rl::Quat turn = record.transform().rotation();
    const rl::Vec3 forward = turn * rl::Vec3(0, 0, 1);
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    rl::Vec3 at = record.transform().position() - glm::normalize(rl::Vec3(forward.x, 0, forward.z)) * runUp;
    rl::RaycastFilter filter;
    filter.ignoreBody = body();
    rl::RaycastHit hit;
    if (rl::PhysicsWorld::Of(*engine).Raycast(at + rl::Vec3(0, 20, 0), {0, -1, 0}, 40, filter, &hit))
      at.y = hit.point.y + 0.6f;
    Teleport(at, yaw);
    menu()->CarPlaced();
    Frames(40);
  }
};

// Drives every ramp and camera at event level `level` with the car upgraded as that level assumes.
void EventXContent::DriveAll(int level) {
  auto approaches = engine->resources().LoadJson("Events/EventXApproaches");
  ASSERT_TRUE(approaches) << "Events/EventXApproaches";
  const int upgrade = (*approaches)["upgradeLevel"][size_t(level)];
  for (std::string_view part : {keys::kCurrentEngineLevel, keys::kCurrentTransmissionLevel, keys::kCurrentTurboLevel,
                                keys::kCurrentTireLevel, keys::kCurrentSuspensionLevel})
    SaveData::SetInt(keys::Car("010", part), upgrade);
  // A ramp or camera stands in the same place at every level: the level-0 ones are driven with the
  // values of `level`.
  for (int n = 0; n < 10; ++n) {
    SaveData::SetInt(keys::Event("JumpX", n), 0);
    SaveData::SetInt(keys::Event("SpeedCamera", n), 0);
  }
  OpenMap();
  using Phase = MenuController::EventPhase;
  // Back to free roam after a result panel.
  auto backToFreeRoam = [&] {
    if (menu()->run.phase == Phase::Finished) {
      ASSERT_TRUE(FramesUntil([&] { return menu()->EventMenuOpen(); }, 600));
      menu()->FinishedContinue();
      ASSERT_TRUE(FramesUntil([&] { return menu()->run.phase == Phase::None; }, 60));
    }
  };
  for (const auto& ramp : (*approaches)["JumpX"]) {
    const int n = ramp["no"];
    SCOPED_TRACE("JumpX" + std::to_string(n));
    EventProperties* record = Marker("JumpX" + std::to_string(n));
    ASSERT_NE(record, nullptr);
    const int required = ramp["requiredMeter"][size_t(level)];
    // The marker's trigger stands where the approaches say: on the ramp's first metres.
    const rl::Vec3 at{float(ramp["at"][0]), float(ramp["at"][1]), float(ramp["at"][2])};
    EXPECT_LT(glm::distance(record->transform().position(), at), 0.05f) << "the marker stands on its ramp";
    if (level == 0) {
      EXPECT_EQ(record->requiredMeter, required) << "the marker asks what the approaches measured";
    }
    record->requiredMeter = required;  // a higher level's value on the level-0 marker
    Zone(ramp["zone"]);
    ToRunUp(*record, ramp["runUp"]);
    float best = 0;
    DesktopDriving::Hold(DriveInput::Gas, 1);
    bool attempted = false;
    for (int i = 0; i < 60 * 20; ++i) {
      engine->Frame(1.f / 60);
      if (menu()->score.jumpXStarted) {
        attempted = true;
        best = std::max(best, menu()->score.scoreToShow);
      }
      if (attempted && !menu()->score.jumpXStarted) break;  // landed and judged
    }
    DesktopDriving::ReleaseAll();
    std::fprintf(stderr, "level %d, upgrades %d: JumpX%d: run-up %d m, jump %.1f m, asks for more than %d m\n", level,
                 upgrade, n, int(ramp["runUp"]), best, required);
    EXPECT_TRUE(attempted) << "the ramp armed and the car took off inside the window";
    EXPECT_GT(best, float(required));
    EXPECT_EQ(menu()->run.phase, Phase::Finished) << "completed";
    backToFreeRoam();
  }
  for (const auto& camera : (*approaches)["SpeedCamera"]) {
    const int n = camera["no"];
    SCOPED_TRACE("SpeedCamera" + std::to_string(n));
    EventProperties* record = Marker("SpeedCamera" + std::to_string(n));
    ASSERT_NE(record, nullptr);
    const float required = camera["requiredSpeed"][size_t(level)];
    auto* keeper = record->gameObject()->GetComponent<SpeedCameraKeeper>();
    ASSERT_NE(keeper, nullptr);
    if (level == 0) {
      EXPECT_FLOAT_EQ(keeper->requiredSpeed, required) << "the marker asks what the approaches measured";
    }
    keeper->requiredSpeed = required;
    Zone(camera["zone"]);
    ToRunUp(*record, camera["runUp"]);
    menu()->xrun.currentSpeed = 0;
    DesktopDriving::Hold(DriveInput::Gas, 1);
    bool info = false;  // the camera's info panel, opened by the trigger on its approach
    for (int i = 0; i < 60 * 30 && menu()->xrun.currentSpeed == 0; ++i) {
      engine->Frame(1.f / 60);
      const rl::GameObject* panel = menu()->eventXUi.fastEventInfoParent.get();
      info = info || (panel && panel->activeInHierarchy());
    }
    DesktopDriving::ReleaseAll();
    std::fprintf(stderr, "level %d, upgrades %d: SpeedCamera%d: run-up %d m, %.1f km/h at the camera, asks for %.0f\n",
                 level, upgrade, n, int(camera["runUp"]), menu()->xrun.currentSpeed, required);
    EXPECT_TRUE(info) << "the info panel opened as the camera came into view";
    EXPECT_TRUE(menu()->xrun.capturing) << "captured";
    EXPECT_GE(menu()->xrun.currentSpeed, required);
    menu()->DisableCapturedSpeed();
    menu()->DisableNextLeagueParent();
    menu()->DisableTooSlow();
  }
}

TEST_F(EventXContent, TheStockCarAtFullThrottleWinsEveryLevelZeroRampAndCamera) { DriveAll(0); }

TEST_F(EventXContent, TheUpgradedCarsWinEveryHigherLevelsRampsAndCameras) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    DriveAll(level);
  }
}

}  // namespace
}  // namespace redline::test
