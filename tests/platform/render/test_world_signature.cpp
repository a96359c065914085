// test_world_signature.cpp — the number a renderer compares to show the last picture again: the
// same while nothing in the world changes, different after any change a picture would show.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/render/world_signature.h"
#include "render_test_util.h"

namespace rl {
namespace {

// Builds a small world of a camera, a light, a textured box and a stopped particle system, and
// compares the numbers WorldSignature gives for it at different moments. The number must first
// repeat while nothing changes; then a table of changes runs in order on that same world, each
// judged against the number left by the one before. Changes pile up and are not undone, so the
// order of the table matters: the smoke can only drift once particles have been emitted.
class WorldSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* c = r.scene().CreateObject("Camera");
    c->transform().SetPosition({0, 2, -6});
    cam = c->AddComponent<Camera>();
    sun = r.scene().CreateObject("Sun")->AddComponent<Light>();
    paint = std::make_shared<Material>("paint", "Lit");
    paint->SetMainTexture(std::make_shared<Texture>(2, 2, Color::White()));
    GameObject* b = r.scene().CreateObject("Box");
    box = b->AddComponent<MeshRenderer>(MakeBox(Vec3(1)), paint);
    GameObject* s = r.scene().CreateObject("Smoke");
    smoke = s->AddComponent<ParticleSystem>();
    // The smoke must not start by itself: particles moving during the idle frames would change the
    // number while the test expects it to stand still.
    smoke->playOnAwake = false;
    smoke->Stop(true);
  }
  // The settings are shared by the whole process, and the test leaves fog, draw scale and sky
  // changed in them.
  void TearDown() override { RenderSettings::Reset(); }

  // Reads the registry and the camera list anew at each call, so objects made halfway through a
  // test count without further setup. The size is fixed, so two results can differ only through
  // the world, the settings or `extra`.
  uint64_t Now(uint64_t extra = 0) const {
    return WorldSignature(RenderRegistry::Get(), Camera::allCameras(), 320, 180, extra);
  }

  test::RenderEngine r;
  Camera* cam = nullptr;
  Light* sun = nullptr;
  MeshRenderer* box = nullptr;
  ParticleSystem* smoke = nullptr;
  std::shared_ptr<Material> paint;
};

TEST_F(WorldSignatureTest, StaysWhileNothingChangesAndMovesWithEveryChangeAPictureShows) {
  const uint64_t still = Now();
  EXPECT_EQ(Now(), still) << "nothing changed";
  box->transform().SetPosition({0, 0, 0});  // the same pose again
  EXPECT_EQ(Now(), still) << "setting the same pose is no change";
  r.engine.Frames(3);  // frames of a world where nothing moves
  EXPECT_EQ(Now(), still);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"an object moved",
       [&] {
         box->transform().SetPosition({0, 0.5f, 0});
       }},
      {"the camera turned",
       [&] {
         cam->transform().SetEulerAngles({10, 0, 0});
       }},
      {"the camera's field of view", [&] { cam->fieldOfView = 40; }},
      {"a parent moved",
       [&] {
         // The number is taken after all three steps, so this entry checks their joint effect on
         // the box.
         GameObject* rig = r.scene().CreateObject("Rig");
         box->gameObject()->SetParent(rig);
         rig->transform().SetPosition({1, 0, 0});
       }},
      {"a colour painted",
       [&] {
         paint->SetColor({1, 0, 0, 1});
       }},
      {"a texture's pixels", [&] { paint->mainTexture()->Apply(); }},
      {"a mesh's vertices", [&] { box->mesh->MarkChanged(); }},
      {"the sun dimmed", [&] { sun->intensity = 0.5f; }},
      {"the sun casts", [&] { sun->shadows = true; }},
      {"an object hidden", [&] { box->gameObject()->SetActive(false); }},
      {"fog", [&] { RenderSettings::Current().fog = true; }},
      {"the draw scale", [&] { RenderSettings::Current().renderScale = 0.5f; }},
      {"the sky",
       [&] {
         RenderSettings::Current().skyColor = {1, 0, 0, 1};
       }},
      {"a blur on the camera", [&] { cam->gameObject()->AddComponent<BlurEffect>(); }},
      {"smoke puffed", [&] { smoke->Emit(2); }},
      {"smoke drifted", [&] { smoke->Simulate(0.02f); }},
      {"a new camera", [&] { r.scene().CreateObject("Second")->AddComponent<Camera>(); }},
  };
  uint64_t last = Now();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    const uint64_t now = Now();
    EXPECT_NE(now, last);
    // Guards against a number that differs at every call, which would pass the check above without
    // reflecting any change.
    EXPECT_EQ(Now(), now) << "the same again once the change is made";
    last = now;
  }
  EXPECT_NE(Now(1), Now(2)) << "the renderer's own settings count";
  EXPECT_NE(WorldSignature(RenderRegistry::Get(), Camera::allCameras(), 640, 360, 0), Now()) << "the screen's size";
}

}  // namespace
}  // namespace rl
