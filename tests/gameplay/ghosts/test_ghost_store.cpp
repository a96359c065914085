// test_ghost_store.cpp — ghost records in the save and the ghost in a scene: the best run is
// kept (a slower one is not stored, a faster one replaces it), a record of the same course at
// another level serves, damaged or foreign records are ignored with a log line; the recorder's
// fixed-rate poses and checkpoint times; the see-through car and its replay.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "gameplay/ghosts/ghost_codec.h"
#include "gameplay/ghosts/ghost_recorder.h"
#include "gameplay/ghosts/ghost_replayer.h"
#include "gameplay/ghosts/ghost_store.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "save/base64.h"
#include "save/save_keys.h"

namespace redline::test {
namespace {

// Only equality with a record's own course value matters in these tests.
constexpr uint32_t kCourse = 0xABCD1234u;

// Builds a finished run that moves one metre per pose. The extra pose is the one at time 0, so 40
// seconds at ten poses a second give 401, and even 0 seconds give one. The last split equals the
// total time.
GhostRun Finished(const char* no, int level, float seconds, uint32_t course = kCourse) {
  GhostRun run;
  run.eventType = "TimeTrial";
  run.eventNo = no;
  run.level = level;
  run.course = course;
  run.carID = "010";
  const int n = int(seconds * GhostRun::kSampleRate) + 1;
  for (int i = 0; i < n; ++i) run.poses.push_back({{0, 0, float(i)}, rl::IdentityQuat()});
  run.splits = {seconds / 2, seconds};
  run.totalTime = seconds;
  return run;
}

using GhostStore = GameTest;

TEST_F(GhostStore, TheBestFinishedRunIsKeptPerEventAndLevel) {
  EXPECT_FALSE(LoadGhost("TimeTrial", "2", 0, kCourse));
  EXPECT_TRUE(StoreGhostIfBest(Finished("2", 0, 40)));
  EXPECT_EQ(keys::Ghost("TimeTrial", "2", 0), "GhostTimeTrial2Level0");
  EXPECT_TRUE(SaveData::HasKey("GhostTimeTrial2Level0"));
  EXPECT_FALSE(StoreGhostIfBest(Finished("2", 0, 41))) << "slower: the record stays";
  // Only a strictly faster time replaces a record, so a tie keeps the older run.
  EXPECT_FALSE(StoreGhostIfBest(Finished("2", 0, 40))) << "as fast: the record stays";
  EXPECT_NEAR(LoadGhost("TimeTrial", "2", 0, kCourse)->totalTime, 40, 1e-3f);
  EXPECT_TRUE(StoreGhostIfBest(Finished("2", 0, 35.5f))) << "faster: it replaces the record";
  EXPECT_NEAR(LoadGhost("TimeTrial", "2", 0, kCourse)->totalTime, 35.5f, 1e-3f);
  EXPECT_FALSE(StoreGhostIfBest(GhostRun{})) << "nothing recorded, nothing stored";
  // Survives the process: read back from the file.
  OpenStore();
  // OpenStore has closed and reopened the database, so this value can only come from the file on
  // disk.
  EXPECT_NEAR(LoadGhost("TimeTrial", "2", 0, kCourse)->totalTime, 35.5f, 1e-3f);
}

TEST_F(GhostStore, ARecordOfTheSameCourseAtAnotherLevelServesTheFastestFirst) {
  StoreGhostIfBest(Finished("6", 1, 50));
  StoreGhostIfBest(Finished("6", 2, 47));
  StoreGhostIfBest(Finished("6", 3, 30, /*course=*/77));  // laps changed: another course
  // Level 4 has no record of its own yet. The 30 s run is the fastest but belongs to course 77, so
  // the choice is between 50 s at level 1 and 47 s at level 2, and level 2 wins.
  const std::optional<GhostRun> found = FindGhost("TimeTrial", "6", 4, kCourse);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->level, 2);
  EXPECT_FALSE(FindGhost("TimeTrial", "6", 4, 99));
  // At 55 s this is slower than the 47 s run from level 2, yet it is preferred: time decides only
  // between records of other levels.
  StoreGhostIfBest(Finished("6", 4, 55));
  EXPECT_EQ(FindGhost("TimeTrial", "6", 4, kCourse)->level, 4) << "the level's own record comes first";
}

TEST_F(GhostStore, DamagedOrForeignRecordsAreIgnoredWithALogLine) {
  std::vector<uint8_t> good = EncodeGhost(Finished("1", 0, 30));
  std::vector<uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  const struct {
    const char* what;
    std::string text;
    uint32_t course;
    const char* log;
  } cases[] = {
      {"not Base64", "this is not a ghost!", kCourse, "not Base64"},
      {"a bit flipped", Base64Encode(flipped), kCourse, "damaged"},
      {"cut short", Base64Encode(std::span(good).first(40)), kCourse, "ignored"},
      {"a colour record", "AAAAgD8AAIA/AACAPwAAgD8=", kCourse, "not a ghost record"},
      {"another event's run", Base64Encode(EncodeGhost(Finished("5", 0, 30))), kCourse, "holds a run of TimeTrial 5"},
      {"another level's run", Base64Encode(EncodeGhost(Finished("1", 3, 30))), kCourse, "at level 3"},
      {"a course that changed", Base64Encode(good), 5, "another course"},
  };
  for (const auto& c : cases) {
    SaveData::SetString("GhostTimeTrial1Level0", c.text);
    // A new capture for each case keeps a message from an earlier one from satisfying the check.
    rl::ScopedLogCapture log;
    EXPECT_FALSE(LoadGhost("TimeTrial", "1", 0, c.course)) << c.what;
    EXPECT_TRUE(log.Contains(c.log) && log.Contains("ignored")) << c.what;
    // A finished run is stored over what cannot be used.
    EXPECT_TRUE(StoreGhostIfBest(Finished("1", 0, 99, c.course))) << c.what;
    // 99 s is far slower than the 30 s runs above, so it gets in only because a record that cannot
    // be used is no time to beat.
    EXPECT_NEAR(LoadGhost("TimeTrial", "1", 0, c.course)->totalTime, 99, 1e-3f) << c.what;
  }
  // A number under the key has to read as no ghost, without being taken for text.
  SaveData::SetInt("GhostTimeTrial1Level0", 12);  // another type under the key
  EXPECT_FALSE(LoadGhost("TimeTrial", "1", 0, kCourse));
}

TEST_F(GhostStore, TheSettingTurnsGhostsOffAndOn) {
  EXPECT_TRUE(GhostsEnabled()) << "on by default";
  SetGhostsEnabled(false);
  // The key records that ghosts are off, so a save that has never held it reads as on.
  EXPECT_EQ(SaveData::GetInt(keys::kGhostsOff), 1);
  EXPECT_FALSE(GhostsEnabled());
  SetGhostsEnabled(true);
  EXPECT_TRUE(GhostsEnabled());
}

// Adds an empty active scene to the fixture, so that tests can create cars and components in it
// directly.
class GhostScene : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->RegisterScene("GhostBench", [](rl::Scene&) {});
    Load("GhostBench");
  }
  // The reference is looked up on each call and is good only until another scene is loaded.
  rl::Scene& scene() { return *engine->activeScene(); }
};

TEST_F(GhostScene, TheRecorderTakesTenPosesASecondOnPhysicsTime) {
  rl::GameObject* car = scene().CreateObject("car");
  auto* recorder = scene().CreateObject("rec")->AddComponent<GhostRecorder>();
  // This run brings one pose and two splits of its own. Begin must take over only its event,
  // level, course and car: the counts below would be wrong if the old poses or splits stayed.
  GhostRun identity = Finished("0", 0, 0);
  recorder->Begin(car, identity);
  EXPECT_TRUE(recorder->recording());
  for (int i = 0; i < 120; ++i) {  // two seconds, moving 0.5 m a frame
    car->transform().SetPosition({0, 0, 0.5f * float(i + 1)});
    engine->Frame(1.f / 60);
  }
  // Time is counted in whole physics steps, which need not line up with the frames, so the
  // tolerance leaves room for about one step.
  EXPECT_NEAR(recorder->elapsed(), 2.f, 0.021f);
  const float at = recorder->Checkpoint();
  EXPECT_NEAR(at, recorder->elapsed(), 1e-6f);
  recorder->End();
  engine->Frame(1.f / 60);
  EXPECT_FALSE(recorder->recording());
  const GhostRun& run = recorder->run();
  // One pose at time 0 and one for each tenth of a second, rounded to the nearest: 2.0 s gives
  // 21.5, cut to 21.
  EXPECT_EQ(run.poses.size(), size_t(recorder->elapsed() * 10 + 1.5f));
  EXPECT_EQ(run.splits.size(), 1u);
  // The single checkpoint supplies both the one split and the total time.
  EXPECT_NEAR(run.totalTime, at, 1e-6f);
  EXPECT_EQ(run.eventNo, "0");
  // The car moves forward in every frame, so a position that did not grow would mean a pose taken
  // twice.
  for (size_t i = 1; i < run.poses.size(); ++i) EXPECT_GT(run.poses[i].position.z, run.poses[i - 1].position.z);
  // Paused (time scale 0): no physics steps, no poses.
  recorder->Begin(car, identity);
  engine->time().timeScale = 0;
  for (int i = 0; i < 60; ++i) engine->Frame(1.f / 60);
  // The one pose is taken by Begin itself, and the poses of the first recording are gone.
  EXPECT_EQ(recorder->run().poses.size(), 1u);
  EXPECT_EQ(recorder->elapsed(), 0.f);
  engine->time().timeScale = 1;
}

TEST_F(GhostScene, TheGhostCarIsASeeThroughCopyThatDrivesTheRunAndGoesAtItsEnd) {
  rl::GameObject* car = scene().CreateObject("car");
  rl::GameObject* body = car->CreateChild("body");
  body->transform().SetLocalPosition({0, 0.5f, 0.2f});
  body->AddComponent<rl::MeshRenderer>(rl::MakeBox({1.8f, 1, 4}), std::make_shared<rl::Material>());
  rl::GameObject* hidden = car->CreateChild("spareWheel");
  hidden->AddComponent<rl::MeshRenderer>(rl::MakeBox({1, 1, 1}), std::make_shared<rl::Material>());
  hidden->SetActive(false);

  rl::GameObject* ghost = MakeGhostCar(car);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->name(), "ghostCar");
  ASSERT_EQ(ghost->childCount(), 1u);
  auto* model = ghost->child(0)->GetComponent<rl::MeshRenderer>();
  ASSERT_NE(model, nullptr);
  // All ghosts share one material, so a change to it shows on every ghost car.
  EXPECT_EQ(model->sharedMaterial(), GhostReplayer::GhostMaterial());
  EXPECT_EQ(model->sharedMaterial()->shaderKind(), rl::ShaderKind::Glass);
  EXPECT_FALSE(model->castShadows);
  // One mesh of what the car draws (not its hidden parts), placed as on the car: one draw.
  EXPECT_EQ(model->mesh->vertexCount(), rl::MakeBox({1.8f, 1, 4})->vertexCount());
  EXPECT_EQ(model->mesh->subMeshCount(), 1u);
  // The box is centred on its own origin, so the merged mesh's centre shows the body's offset on
  // the car, 0.5 up and 0.2 forward. A merge that ignored child transforms would give 0.
  EXPECT_NEAR(model->mesh->bounds().center().y, 0.5f, 1e-4f);
  EXPECT_NEAR(model->mesh->bounds().center().z, 0.2f, 1e-4f);

  auto* replayer = ghost->GetComponent<GhostReplayer>();
  GhostRun run;
  // At ten poses a second these lie at 0, 0.1 and 0.2 s. At 0.05 s the car is halfway between the
  // first two: z = 1, turned by 45 degrees.
  run.poses = {{{0, 0, 0}, rl::QuatFromEuler({0, 0, 0})},
               {{0, 0, 2}, rl::QuatFromEuler({0, 90, 0})},
               {{500, 0, 2}, rl::QuatFromEuler({0, 90, 0})}};
  replayer->Play(run);
  const GhostRun::Pose half = replayer->PoseAt(0.05f);
  EXPECT_NEAR(half.position.z, 1.f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::angle(half.rotation * glm::inverse(rl::QuatFromEuler({0, 45, 0})))), 0.f, 0.05f);
  // Blending over the 500 m gap would give x = 250 here. A gap that large is not blended: the
  // earlier pose holds until the next one is due.
  EXPECT_NEAR(replayer->PoseAt(0.15f).position.x, 0.f, 1e-4f) << "a car put 500 m away jumps there";
  // Times outside the run are held at its ends: -3 gives the first pose and 99 the last.
  EXPECT_NEAR(replayer->PoseAt(-3).position.z, 0.f, 1e-4f);
  EXPECT_NEAR(replayer->PoseAt(99).position.x, 500.f, 1e-4f);

  for (int i = 0; i < 3; ++i) engine->Frame(1.f / 60);  // 0.05 s
  // Asking PoseAt for other times has not moved the playback, which still starts from 0.
  EXPECT_NEAR(ghost->transform().position().z, 1.f, 0.05f);
  EXPECT_TRUE(ghost->child(0)->activeSelf());
  for (int i = 0; i < 60; ++i) engine->Frame(1.f / 60);  // past the end and its half second
  EXPECT_FALSE(replayer->playing());
  // The model child is switched off, not the ghost object that carries the replayer.
  EXPECT_FALSE(ghost->child(0)->activeSelf()) << "gone at the end of its run";
}

}  // namespace
}  // namespace redline::test
