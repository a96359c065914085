// test_null_renderer.cpp — what gets drawn, counted headless: live renderers only, culling by
// layer and view, draw order, decals, lights, flares, shadow casters, cameras and their targets.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_registry.h"
#include "render_test_util.h"

namespace rl {
namespace {

// Shared scene for the draw counts. Tests build cameras and boxes with the helpers, call Render
// and read stats() and lastList(), which describe the latest Render.
class NullScene : public ::testing::Test {
 protected:
  // With counting off a frame builds no lists and the mesh counts stay at zero.
  NullScene() { renderer.countDraws = true; }
  // A camera at the origin looking along +z, sky clear switched off so draw counts are the meshes'.
  Camera* AddCamera(const char* name = "Camera") {
    auto* cam = r.scene().CreateObject(name)->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->farClipPlane = 100;
    return cam;
  }
  MeshRenderer* AddBox(const char* name, const Vec3& at, std::shared_ptr<Material> m = nullptr,
                       GameObject* parent = nullptr) {
    GameObject* o = r.scene().CreateObject(name, parent);
    // The position is set after parenting and in world space, so a box lands at the given point
    // whatever its parent.
    o->transform().SetPosition(at);
    // The mesh is built anew for each box, so a test may edit its sub-meshes without touching
    // other boxes.
    return o->AddComponent<MeshRenderer>(MakeBox(Vec3(1)), m ? m : paint);
  }

  // Members are destroyed in reverse order, so the renderer goes before the engine it may be
  // attached to. Keep the engine declared first.
  test::RenderEngine r;
  NullRenderer renderer;
  std::shared_ptr<Material> paint = std::make_shared<Material>("paint", "Lit");
};

// Nine boxes, of which eight each have one reason not to be drawn. Those switched off by a flag
// stand well inside the view, so culling can't hide a flag that is ignored.
TEST_F(NullScene, CountsOnlyLiveVisibleMeshRenderers) {
  AddCamera();
  AddBox("Shown", {0, 0, 5});
  AddBox("DisabledComponent", {1, 0, 5})->SetEnabled(false);
  AddBox("InactiveObject", {-1, 0, 5})->gameObject()->SetActive(false);
  GameObject* hiddenParent = r.scene().CreateObject("HiddenParent");
  hiddenParent->SetActive(false);
  AddBox("ChildOfInactive", {0, 1, 5}, nullptr, hiddenParent);
  AddBox("NoMaterial", {0, -1, 5})->materials.clear();
  AddBox("NoMesh", {2, 0, 5})->mesh.reset();
  AddBox("Behind", {0, 0, -5});
  AddBox("BeyondFarClip", {0, 0, 150});
  AddBox("OnHiddenLayer", {0, 2, 5})->gameObject()->SetLayer(7);
  // All bits but the seventh, so layer 7 alone is hidden from this camera.
  r.scene().FindComponent<Camera>()->cullingMask = ~(1u << 7);

  renderer.Render();
  EXPECT_EQ(renderer.stats().cameras, 1);
  EXPECT_EQ(renderer.stats().meshRenderers, 1);
  EXPECT_EQ(renderer.stats().drawCalls, 1);
  EXPECT_EQ(renderer.stats().triangles, 12);

  // Turning things on and off shows at the next frame; destroyed objects are gone.
  r.scene().Find("InactiveObject")->SetActive(true);
  hiddenParent->SetActive(true);
  r.scene().Find("DisabledComponent")->GetComponent<MeshRenderer>()->SetEnabled(true);
  renderer.Render();
  // The three boxes just switched on join "Shown". The ones without mesh or material, out of view
  // or on the hidden layer stay out.
  EXPECT_EQ(renderer.stats().meshRenderers, 4);
  r.engine.Destroy(r.scene().Find("Shown"));
  r.engine.Frame(1.f / 60);
  renderer.Render();
  EXPECT_EQ(renderer.stats().meshRenderers, 3);

  // No camera, nothing drawn.
  r.scene().FindComponent<Camera>()->gameObject()->SetActive(false);
  renderer.Render();
  EXPECT_EQ(renderer.stats().cameras, 0);
  // The counts start again at each Render, so the 3 from the call before doesn't linger when no
  // camera is active.
  EXPECT_EQ(renderer.stats().meshRenderers, 0);
}

TEST_F(NullScene, WithoutCountingAFrameBuildsNoLists) {
  AddCamera();
  AddBox("Shown", {0, 0, 5});
  renderer.countDraws = false;
  renderer.Render();
  // Cameras are counted even while draws are not.
  EXPECT_EQ(renderer.stats().cameras, 1);
  EXPECT_EQ(renderer.stats().meshRenderers, 0);
  EXPECT_EQ(renderer.stats().drawCalls, 0);
  EXPECT_TRUE(renderer.lastList().opaque.empty());
  renderer.countDraws = true;
  renderer.Render();
  EXPECT_EQ(renderer.stats().meshRenderers, 1);
}

TEST_F(NullScene, AttachedRendererRunsInTheFrameAndScenesUnloadCleanly) {
  AddCamera();
  AddBox("A", {0, 0, 5});
  // From here the engine's own frame runs the renderer, and the test makes no Render call itself.
  renderer.AttachTo(r.engine);
  r.engine.Frame(1.f / 60);
  EXPECT_EQ(renderer.stats().meshRenderers, 1);
  // A scene load takes its renderers with it.
  r.engine.LoadSceneNow("T");
  r.engine.Frame(1.f / 60);
  EXPECT_EQ(renderer.stats().cameras, 0);
  EXPECT_EQ(renderer.stats().meshRenderers, 0);
  renderer.Detach();
  // A camera and a box that would count as 1 each if the renderer still ran. The zeros left by the
  // previous frame show that it did not.
  AddCamera();
  AddBox("B", {0, 0, 5});
  r.engine.Frame(1.f / 60);
  EXPECT_EQ(renderer.stats().cameras, 0) << "a detached renderer must not run";
}

TEST_F(NullScene, OpaqueSortedByMaterialTransparentBackToFront) {
  AddCamera();
  auto red = std::make_shared<Material>("red", "Lit");
  auto blue = std::make_shared<Material>("blue", "CarPaint");
  auto glass = std::make_shared<Material>("glass", "Glass");
  // The boxes are added out of order on purpose: materials alternate and the near glass comes
  // before the far one, so creation order would fail the checks.
  AddBox("R1", {-1, 0, 5}, red);
  AddBox("B1", {0, 0, 5}, blue);
  AddBox("R2", {1, 0, 5}, red);
  AddBox("GlassNear", {0, 0, 3}, glass);
  AddBox("GlassFar", {0, 0, 9}, glass);
  AddBox("B2", {2, 0, 6}, blue);
  renderer.Render();
  const RenderList& list = renderer.lastList();
  ASSERT_EQ(list.opaque.size(), 4u);
  ASSERT_EQ(list.transparent.size(), 2u);
  // One run per material, in shader order (Lit before CarPaint).
  EXPECT_EQ(list.opaque[0].material, red.get());
  EXPECT_EQ(list.opaque[1].material, red.get());
  EXPECT_EQ(list.opaque[2].material, blue.get());
  EXPECT_EQ(list.opaque[3].material, blue.get());
  // Glass blends over what is already drawn, so the box at z = 9 has to come before the one at z =
  // 3.
  EXPECT_EQ(list.transparent[0].renderer->gameObject()->name(), "GlassFar");
  EXPECT_EQ(list.transparent[1].renderer->gameObject()->name(), "GlassNear");
}

TEST_F(NullScene, SubMeshesDrawWithTheirOwnMaterials) {
  AddCamera();
  auto body = std::make_shared<Material>("body", "CarPaint");
  auto windows = std::make_shared<Material>("windows", "Glass");
  MeshRenderer* car = AddBox("Car", {0, 0, 5});
  // Each pair is a first index and an index count. A box's 36 indices split into two halves of 6
  // triangles, and sub-mesh i takes material i.
  car->mesh->submeshes = {{0, 18}, {18, 18}};
  car->materials = {body, windows};
  renderer.Render();
  // One renderer can make several draws, so the two counts differ. Its sub-meshes may even land in
  // different lists, here one opaque and one transparent.
  EXPECT_EQ(renderer.stats().drawCalls, 2);
  EXPECT_EQ(renderer.stats().meshRenderers, 1);
  ASSERT_EQ(renderer.lastList().opaque.size(), 1u);
  EXPECT_EQ(renderer.lastList().opaque[0].material, body.get());
  ASSERT_EQ(renderer.lastList().transparent.size(), 1u);
  EXPECT_EQ(renderer.lastList().transparent[0].submesh, 1u);
}

TEST_F(NullScene, CamerasDrawInDepthOrderIntoTheirTargets) {
  Camera* screen = AddCamera("Screen");
  Camera* mirror = AddCamera("Mirror");
  // The mirror is created second but has the lower depth, so it must be drawn first, ready for the
  // screen camera to use its texture.
  mirror->depth = -2;
  mirror->targetTexture = std::make_shared<RenderTexture>(64, 64);
  screen->gameObject()->SetTag("MainCamera");
  const auto order = Camera::allCameras();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], mirror);
  EXPECT_EQ(order[1], screen);
  EXPECT_EQ(Camera::main(), screen);

  // A box seen at the screen's edge by a wide 16:9 view is outside the square mirror's view.
  AddBox("Edge", {4.4f, 0, 5});
  // Fixes the screen camera's aspect at 16:9. The mirror takes its own from the 64 by 64 texture,
  // so its view is as wide as it is high. The box spans x from 3.9 to 4.9.
  renderer.SetScreenSize(1280, 720);
  renderer.Render();
  EXPECT_EQ(renderer.stats().cameras, 2);
  EXPECT_EQ(renderer.stats().meshRenderers, 1);
  EXPECT_FALSE(renderer.ReadPixels(*mirror->targetTexture)) << "the null renderer has no pixels";
  EXPECT_EQ(renderer.ReadScreen(), nullptr);
}

TEST_F(NullScene, ProjectorsDecalVisibleSurfacesInTheirVolume) {
  AddCamera();
  GameObject* groundObj = r.scene().CreateObject("Ground");
  groundObj->transform().SetPosition({0, -1, 10});
  groundObj->AddComponent<MeshRenderer>(MakePlane({20, 20}), paint);
  MeshRenderer* car = AddBox("Car", {0, -0.5f, 10});
  car->gameObject()->SetLayer(8);
  AddBox("FarAway", {6, -0.5f, 10});

  GameObject* p = r.scene().CreateObject("BlobShadow", car->gameObject());
  p->transform().SetLocalPosition({0, 1, 0});
  // A pitch of 90 degrees turns forward to straight down. The projector sits at y = 0.5 and
  // reaches 3 m to y = -2.5, past the ground at -1. It covers 1.5 m to each side, so the box at x
  // = 6 is outside.
  p->transform().SetEulerAngles({90, 0, 0});
  auto* projector = p->AddComponent<Projector>();
  projector->orthographicSize = 1.5f;
  projector->farClipPlane = 3;

  renderer.Render();
  EXPECT_EQ(renderer.stats().decals, 0) << "a projector without a material draws nothing";
  projector->material = std::make_shared<Material>("blob", "Projector");
  renderer.Render();
  EXPECT_EQ(renderer.stats().decals, 2);  // the ground and the car itself
  // A set bit excludes a layer, the opposite of a camera's cullingMask. The car is on layer 8 and
  // drops out, as a car should under its own blob shadow.
  projector->ignoreLayers = 1u << 8;
  renderer.Render();
  ASSERT_EQ(renderer.stats().decals, 1);
  EXPECT_EQ(renderer.lastList().decals[0].receiver->gameObject()->name(), "Ground");
  // The projected box follows the car.
  EXPECT_NEAR(projector->worldBounds().center().x, 0.f, 1e-4f);
  car->transform().SetPosition({3, -0.5f, 10});
  // No Render lies between the move and this read: the bounds come from the current transform, not
  // from values kept at the last frame.
  EXPECT_NEAR(projector->worldBounds().center().x, 3.f, 1e-4f);
  // The depth runs from the near plane to the far one: 2.9 with the far plane at 3 puts the near
  // plane at 0.1.
  EXPECT_NEAR(projector->worldBounds().size().y, 2.9f, 1e-4f);
}

TEST_F(NullScene, SunLocalLightsFlaresAndShadowCasters) {
  AddCamera();
  auto addLight = [&](const char* name, LightType type, float intensity, const Vec3& at) {
    GameObject* o = r.scene().CreateObject(name);
    o->transform().SetPosition(at);
    auto* l = o->AddComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    l->range = 5;
    return l;
  };
  // The weaker directional light is added first, so taking the first one found would pick the
  // wrong sun.
  addLight("Moon", LightType::Directional, 0.2f, Vec3(0));
  Light* sun = addLight("Sun", LightType::Directional, 1.2f, Vec3(0));
  sun->transform().SetEulerAngles({60, 0, 0});
  addLight("Far", LightType::Point, 1, {0, 0, 80});
  addLight("Near", LightType::Spot, 1, {0, 0, 2});
  addLight("Off", LightType::Point, 0, {0, 0, 1});
  // "Off" is closest to the origin but has no intensity, and "Far" is 80 m away with a range of 5.
  // That leaves "Near", 2 m away.
  const LightSet set = RenderList::PickLights(Vec3(0), RenderRegistry::Get(), 1);
  EXPECT_EQ(set.sun, sun);
  ASSERT_EQ(set.local.size(), 1u);
  EXPECT_EQ(set.local[0]->gameObject()->name(), "Near");

  MeshRenderer* caster = AddBox("Caster", {0, 0, 5});
  AddBox("NoShadow", {1, 0, 5})->castShadows = false;
  renderer.Render();
  EXPECT_EQ(renderer.stats().shadowCasters, 0) << "the sun has shadows off";
  sun->shadows = true;
  renderer.Render();
  // "NoShadow" is just as visible as "Caster" and differs in its castShadows flag, so the count is
  // 1.
  EXPECT_EQ(renderer.stats().shadowCasters, 1);
  // The renderer's option overrides the light's own setting.
  renderer.options().shadows = false;
  renderer.Render();
  EXPECT_EQ(renderer.stats().shadowCasters, 0);
  (void)caster;

  auto addFlare = [&](const char* name, const Vec3& at) {
    GameObject* o = r.scene().CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<LensFlare>();
  };
  addFlare("Ahead", {0, 0, 10});
  addFlare("Behind", {0, 0, -10});
  addFlare("FarBeyondClip", {0, 0, 500});
  // Same place as "Ahead", so brightness alone decides. The others fail by lying behind the camera
  // or past its far plane at 100.
  addFlare("Dark", {0, 0, 10})->brightness = 0;
  renderer.Render();
  EXPECT_EQ(renderer.stats().flares, 1);
}

TEST_F(NullScene, ParticleSystemsCountWhenTheyHaveParticlesInView) {
  AddCamera();
  GameObject* o = r.scene().CreateObject("Smoke");
  o->transform().SetPosition({0, 0, 5});
  auto* smoke = o->AddComponent<ParticleSystem>();
  // No engine frame runs in this test, so the particles are exactly those Emit asks for and the
  // counts can be exact.
  smoke->playOnAwake = false;
  renderer.Render();
  EXPECT_EQ(renderer.stats().particleSystems, 0);
  smoke->Emit(7);
  renderer.Render();
  EXPECT_EQ(renderer.stats().particleSystems, 1);
  EXPECT_EQ(renderer.stats().particles, 7);
  o->transform().SetPosition({0, 0, -5});  // world-space particles stay where they were emitted
  renderer.Render();
  EXPECT_EQ(renderer.stats().particles, 7);
  // Clearing first matters: the seven old particles are still in front of the camera and would
  // keep the system counted.
  smoke->Clear();
  smoke->Emit(2);  // now behind the camera
  renderer.Render();
  EXPECT_EQ(renderer.stats().particleSystems, 0);
}

}  // namespace
}  // namespace rl
