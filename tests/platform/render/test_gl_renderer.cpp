// test_gl_renderer.cpp — the OpenGL renderer on a real context (Mesa, SDL_VIDEODRIVER=offscreen):
// pictures are not blank, paint changes show, the car-paint vinyl, shadows, decals, glass, glow,
// fog, sprites, screenshots, and every program building for GLES 3.0 too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"
#include "gl_test_fixture.h"
#include "render_test_util.h"

namespace rl {
namespace {

constexpr int kW = test::GlTest::kWidth, kH = test::GlTest::kHeight;

// The shared GL test base with the scenes of these tests.
class GlScene : public test::GlTest {
 protected:
  // A camera 6 m behind and 2.5 m above the origin, looking at it, drawing into a 320x180 target.
  Camera* AddCamera(bool toTexture = true) {
    GameObject* o = r.scene().CreateObject("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0, 2.5f, -6});
    o->transform().SetEulerAngles({22, 0, 0});
    auto* cam = o->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = {0.1f, 0.12f, 0.15f, 1};
    cam->fieldOfView = 50;
    if (toTexture) cam->targetTexture = std::make_shared<RenderTexture>(kW, kH);
    return cam;
  }

  Light* AddSun(const Vec3& euler = {50, 30, 0}, bool shadows = false) {
    GameObject* o = r.scene().CreateObject("Sun");
    o->transform().SetEulerAngles(euler);
    auto* l = o->AddComponent<Light>();
    l->intensity = 1.1f;
    l->shadows = shadows;
    return l;
  }

  MeshRenderer* AddMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                        const Vec3& position = Vec3(0)) {
    GameObject* o = r.scene().CreateObject(name);
    o->transform().SetPosition(position);
    return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  }

  std::shared_ptr<Material> Mat(const char* shader, const Color& c) {
    auto m = std::make_shared<Material>(shader, shader);
    m->SetColor(c);
    return m;
  }

  // Thick green fog from the camera on: anything 3 m away or more is fog.
  RenderSettings& GreenFog() {
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogColor = {0.2f, 0.9f, 0.2f, 1};
    rs.fogStartDistance = 0;
    rs.fogEndDistance = 3;  // the box is about 6.5 m away
    return rs;
  }

  // Grey ground and a red box on it: the scene most tests start from.
  void GroundAndBox() {
    ground = Mat("Lit", {0.5f, 0.5f, 0.5f, 1});
    boxPaint = Mat("Lit", {0.9f, 0.1f, 0.1f, 1});
    AddMesh("Ground", MakePlane({20, 20}), ground);
    box = AddMesh("Box", MakeBox(Vec3(1.5f)), boxPaint, {0, 0.75f, 0});
  }

  // Renders a frame and reads the camera's target back.
  RenderTexture& Frame(Camera* cam) {
    renderer->Render();
    EXPECT_TRUE(renderer->ReadPixels(*cam->targetTexture));
    EXPECT_EQ(renderer->glErrorCount(), 0);
    // REDLINE_TEST_DUMP=DIR keeps every frame the tests look at, to see what they saw.
    if (const char* dir = std::getenv("REDLINE_TEST_DUMP")) {
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      cam->targetTexture->SavePng(std::filesystem::path(dir) / (name + std::to_string(dumpN++) + ".png"));
    }
    return *cam->targetTexture;
  }

  static Color Centre(const Texture& t) { return t.GetPixel(t.width() / 2, t.height() / 2); }

  std::shared_ptr<Material> ground, boxPaint;
  MeshRenderer* box = nullptr;
  int dumpN = 0;
};

TEST_F(GlScene, RedBoxOnGreyGroundThenRepaintedBlue) {
  Camera* cam = AddCamera();
  AddSun();
  GroundAndBox();

  RenderTexture& img = Frame(cam);
  std::set<uint32_t> colours;
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) {
      const Color c = img.GetPixel(x, y);
      colours.insert(uint32_t(c.r * 15) << 8 | uint32_t(c.g * 15) << 4 | uint32_t(c.b * 15));
    }
  EXPECT_GE(colours.size(), 4u) << "the picture is nearly one colour";
  EXPECT_EQ(test::DominantChannel(Centre(img)), 0) << "centre is not red";
  const Color groundPixel = At(img, *cam, {4, 0, -2});
  EXPECT_EQ(test::DominantChannel(groundPixel), -1) << "ground should be grey";
  EXPECT_GT(Luma(groundPixel), 0.15f);
  EXPECT_EQ(renderer->stats().meshRenderers, 2);

  boxPaint->SetColor({0.1f, 0.1f, 0.9f, 1});
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 2) << "centre did not turn blue";
}

TEST_F(GlScene, CarPaintVinylCoversTheBaseWhereItsAlphaIsOne) {
  Camera* cam = AddCamera();
  AddSun();
  auto paint = Mat("CarPaint", {0.9f, 0.05f, 0.05f, 1});
  paint->SetFloat("_Glossiness", 0.5f);
  paint->SetFloat("_ReflectionGlossiness", 0.3f);
  AddMesh("Body", MakeBox(Vec3(2.5f)), paint, {0, 1.25f, 0});

  struct Row {
    const char* what;
    Color texel;
    Color overlayColor;
    int expected;  // dominant channel at the centre
  };
  const Row rows[] = {
      {"green vinyl, opaque", {0, 1, 0, 1}, Color::White(), 1},
      {"green vinyl, fully transparent", {0, 1, 0, 0}, Color::White(), 0},
      {"white vinyl tinted blue", {1, 1, 1, 1}, {0.1f, 0.1f, 1, 1}, 2},
      {"opaque vinyl, tint with zero alpha", {0, 1, 0, 1}, {1, 1, 1, 0}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    paint->SetTexture("_OverlayMainTex", std::make_shared<Texture>(8, 8, row.texel));
    paint->SetColor("_OverlayColor", row.overlayColor);
    EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), row.expected);
  }
}

TEST_F(GlScene, EveryProgramVariantBuildsForDesktopGlAndGles) {
  std::string error;
  EXPECT_TRUE(GlRenderer::BuildAllPrograms(&error)) << error;
  TearDown();
  Open(true);
  if (IsSkipped()) return;
  ASSERT_TRUE(renderer->gles()) << "asked for GLES 3.0 but got desktop GL";
  EXPECT_TRUE(GlRenderer::BuildAllPrograms(&error)) << error;
  Camera* cam = AddCamera();
  AddSun({50, 30, 0}, true);
  GroundAndBox();
  RenderSettings::Current().fog = true;
  RenderSettings::Current().fogEndDistance = 500;
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 0);
}

TEST_F(GlScene, SunShadowDarkensTheGroundBesideTheBox) {
  Camera* cam = AddCamera();
  // Light travels towards +x and down at 45 degrees: the box's shadow falls on +x.
  Light* sun = AddSun({45, 90, 0}, true);
  GroundAndBox();
  const Vec3 inShadow{1.4f, 0, 0}, inSun{-1.6f, 0, -1.2f};

  RenderTexture& on = Frame(cam);
  const float shadowed = Luma(At(on, *cam, inShadow)), lit = Luma(At(on, *cam, inSun));
  EXPECT_GT(renderer->stats().shadowCasters, 0);
  EXPECT_LT(shadowed, lit * 0.8f) << "no shadow beside the box";

  struct Row {
    const char* what;
    bool option, lightShadows, receive, cameraShadows = true;
  };
  for (const Row& row : {Row{"renderer option off", false, true, true}, Row{"light without shadows", true, false, true},
                         Row{"ground does not receive", true, true, false},
                         Row{"camera without the sun's shadow", true, true, true, false}}) {
    SCOPED_TRACE(row.what);
    renderer->options().shadows = row.option;
    sun->shadows = row.lightShadows;
    cam->sunShadows = row.cameraShadows;
    r.scene().Find("Ground")->GetComponent<MeshRenderer>()->receiveShadows = row.receive;
    EXPECT_NEAR(Luma(At(Frame(cam), *cam, inShadow)), Luma(At(*cam->targetTexture, *cam, inSun)), 0.06f);
  }
}

TEST_F(GlScene, ProjectorDecalsDarkenOrLightTheGround) {
  Camera* cam = AddCamera();
  AddSun();
  ground = Mat("Lit", {0.5f, 0.5f, 0.5f, 1});
  AddMesh("Ground", MakePlane({20, 20}, 20), ground);  // 800 triangles, 1 m cells
  GameObject* p = r.scene().CreateObject("BlobShadow");
  p->transform().SetPosition({0, 1.5f, 0});
  p->transform().SetEulerAngles({90, 0, 0});  // looking straight down
  auto* projector = p->AddComponent<Projector>();
  projector->orthographicSize = 1.2f;

  const float bare = Luma(At(Frame(cam), *cam, Vec3(0)));
  projector->material = Mat("Projector", {0, 0, 0, 0.9f});
  const float shadowed = Luma(At(Frame(cam), *cam, Vec3(0)));
  EXPECT_EQ(renderer->stats().decals, 1);
  EXPECT_LT(shadowed, bare * 0.6f);
  // Only the ground's triangles under the 2.4 m square are drawn again: at most 4 x 4 cells.
  EXPECT_GT(renderer->stats().decalTriangles, 0);
  EXPECT_LE(renderer->stats().decalTriangles, 32);
  // Outside the projected square the ground is untouched.
  EXPECT_NEAR(Luma(At(*cam->targetTexture, *cam, {3, 0, 0})), Luma(At(*cam->targetTexture, *cam, {-3, 0, 0})), 0.03f);

  auto glow = Mat("ProjectorAdditive", {0, 0.2f, 1, 1});
  projector->material = glow;
  const Color lit = At(Frame(cam), *cam, Vec3(0));
  EXPECT_GT(Luma(lit), bare);
  EXPECT_EQ(test::DominantChannel(lit), 2);

  projector->ignoreLayers = 1u << 0;  // the ground's layer
  EXPECT_NEAR(Luma(At(Frame(cam), *cam, Vec3(0))), bare, 0.02f);
  EXPECT_EQ(renderer->stats().decals, 0);
}

TEST_F(GlScene, PointAndSpotLightsLightOnlyWhatTheyReach) {
  Camera* cam = AddCamera();
  RenderSettings::Current().ambientColor = {0.1f, 0.1f, 0.1f, 1};
  AddMesh("Ground", MakePlane({20, 20}, 8), Mat("Lit", {0.8f, 0.8f, 0.8f, 1}));
  auto addLight = [&](LightType type, const Vec3& at, const Vec3& euler) {
    GameObject* o = r.scene().CreateObject("Lamp");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    auto* l = o->AddComponent<Light>();
    l->type = type;
    l->range = 3;
    l->intensity = 2;
    l->spotAngle = 40;
    return l;
  };
  const float dark = Luma(At(Frame(cam), *cam, {2.5f, 0, 0}));
  addLight(LightType::Point, {2.5f, 1, 0}, Vec3(0));
  addLight(LightType::Spot, {-2.5f, 2, 0}, {90, 0, 0})->range = 5;  // pointing straight down
  RenderTexture& img = Frame(cam);
  EXPECT_GT(Luma(At(img, *cam, {2.5f, 0, 0})), dark + 0.3f) << "under the point light";
  EXPECT_GT(Luma(At(img, *cam, {-2.5f, 0, 0})), dark + 0.3f) << "inside the spot's cone";
  EXPECT_NEAR(Luma(At(img, *cam, {-2.5f, 0, 1.8f})), dark, 0.03f) << "outside the spot's cone";
  EXPECT_NEAR(Luma(At(img, *cam, {0, 0, 3})), dark, 0.03f) << "out of both lights' range";
}

TEST_F(GlScene, GlassTintsWhatIsBehindIt) {
  Camera* cam = AddCamera();
  AddSun();
  GroundAndBox();
  auto glass = Mat("Glass", {0.1f, 0.2f, 1.0f, 0.6f});
  glass->SetFloat("_Glossiness", 0.1f);
  AddMesh("Window", MakeBox({3, 3, 0.05f}), glass, {0, 1, -2.5f});
  const Color c = Centre(Frame(cam));
  EXPECT_GT(c.b, 0.25f) << "no blue tint";
  EXPECT_GT(c.r, c.g + 0.05f) << "the red box no longer shows through";
}

TEST_F(GlScene, EmissiveBrakeLightGlowsWithIntensity) {
  Camera* cam = AddCamera();
  AddSun();
  auto brake = Mat("Emissive", {1, 0.05f, 0.03f, 1});
  AddMesh("BrakeLight", MakeBox(Vec3(2)), brake, {0, 1, 0});
  float previous = -1;
  for (float intensity : {0.f, 0.5f, 1.f}) {
    SCOPED_TRACE(intensity);
    brake->SetFloat("_Intensity", intensity);
    const Color c = Centre(Frame(cam));
    EXPECT_GT(c.r, previous + 0.2f);
    EXPECT_LT(c.g, 0.1f);
    previous = c.r;
  }
}

TEST_F(GlScene, FogHidesDistantSurfaces) {
  Camera* cam = AddCamera();
  AddSun();
  GroundAndBox();
  RenderSettings& rs = GreenFog();
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 1);
  rs.fog = false;
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 0);
}

// Variants no frame has drawn with lately go; the plain programs stay, and a variant needed again
// is built again and draws as before.
TEST_F(GlScene, UnusedProgramVariantsAreReleasedAndBuiltAgainWhenNeeded) {
  Camera* cam = AddCamera();
  AddSun();
  GroundAndBox();
  RenderSettings& rs = GreenFog();
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 1);
  const size_t withFog = renderer->programCount();

  // Still in use: nothing goes.
  EXPECT_EQ(renderer->ReleaseUnusedPrograms(1), 0u);
  EXPECT_EQ(renderer->programCount(), withFog);

  // Without fog for a while, the fog variants are not drawn with and go; the red box still shows.
  rs.fog = false;
  for (int i = 0; i < 4; ++i) Frame(cam);
  EXPECT_EQ(renderer->ReleaseUnusedPrograms(10), 0u) << "used within the last 10 frames";
  const size_t released = renderer->ReleaseUnusedPrograms(3);
  EXPECT_GT(released, 0u);
  EXPECT_EQ(renderer->programCount(), withFog - released);
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 0);

  // Fog again: its variants are built again and the fog shows as before.
  rs.fog = true;
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 1);
  EXPECT_EQ(renderer->programCount(), withFog);

  // Nothing drawn for long: only the plain programs, one of each kind, are left.
  for (int i = 0; i < 3; ++i) renderer->Render();
  renderer->ReleaseUnusedPrograms(0);
  EXPECT_EQ(renderer->programCount(), size_t(GlProgramId::Count));
  EXPECT_EQ(test::DominantChannel(Centre(Frame(cam))), 1);
  EXPECT_EQ(renderer->glErrorCount(), 0);
}

TEST_F(GlScene, SkyParticlesAndFlaresDraw) {
  Camera* cam = AddCamera();
  cam->clearFlags = CameraClear::Skybox;
  RenderSettings& rs = RenderSettings::Current();
  rs.skyColor = rs.horizonColor = {0.1f, 0.2f, 0.9f, 1};
  rs.groundColor = {0.9f, 0.2f, 0.1f, 1};
  // The view's top edge looks just above the horizon, its bottom edge well below it.
  RenderTexture& bare = Frame(cam);
  EXPECT_EQ(test::DominantChannel(bare.GetPixel(kW / 2, kH - 1)), 2) << "no sky above the horizon";
  EXPECT_EQ(test::DominantChannel(bare.GetPixel(kW / 2, 0)), 0) << "no ground colour below the horizon";
  const Color sky = At(bare, *cam, Vec3(0));

  GameObject* flareObj = r.scene().CreateObject("HeadlightFlare");
  flareObj->transform().SetPosition({0, 0, 0});
  auto* flare = flareObj->AddComponent<LensFlare>();
  flare->color = {1, 1, 0.2f, 1};
  flare->brightness = 1;
  const Color withFlare = At(Frame(cam), *cam, Vec3(0));
  EXPECT_EQ(renderer->stats().flares, 1);
  EXPECT_GT(withFlare.g, sky.g + 0.4f);

  GameObject* smokeObj = r.scene().CreateObject("Smoke");
  smokeObj->transform().SetPosition({-2, 1, 0});
  auto* smoke = smokeObj->AddComponent<ParticleSystem>();
  smoke->startSpeed = 0;
  smoke->startSize = 1.0f;
  smoke->startColor = smoke->endColor = {1, 1, 1, 1};
  smoke->Emit(3);
  const Color withSmoke = At(Frame(cam), *cam, {-2, 1, 0});
  EXPECT_EQ(renderer->stats().particleSystems, 1);
  EXPECT_EQ(renderer->stats().particles, 3);
  EXPECT_GT(Luma(withSmoke), Luma(sky) + 0.3f);
}

TEST_F(GlScene, ScreenCameraScreenshotIsWrittenAndNotBlank) {
  AddCamera(/*toTexture=*/false);
  AddSun();
  GroundAndBox();
  test::ScratchContent out;
  const auto file = out.root() / "shot.png";
  EXPECT_FALSE(renderer->SaveScreenshotPng(file)) << "nothing was drawn yet";
  renderer->Render();
  ASSERT_TRUE(renderer->SaveScreenshotPng(file));
  auto shot = Texture::LoadFile(file);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), kW);
  EXPECT_EQ(shot->height(), kH);
  EXPECT_EQ(test::DominantChannel(Centre(*shot)), 0);
  // Rows run bottom to top: the top row (y = height - 1) is the dark background above the
  // horizon, the bottom row the lit ground; a file saved upside down swaps them.
  EXPECT_NEAR(shot->GetPixel(kW / 2, kH - 1).b, 0.15f, 0.03f);
  EXPECT_GT(Luma(shot->GetPixel(kW / 2, 0)), Luma(shot->GetPixel(kW / 2, kH - 1)) + 0.1f);
}

TEST_F(GlScene, RenderTexturesCanBeSampledAndFreedGpuCopiesGo) {
  // A mirror camera renders the red box into a texture, which a screen-sized quad then shows.
  Camera* mirror = AddCamera();
  AddSun();
  GroundAndBox();
  mirror->depth = -1;
  mirror->cullingMask = 1u << 0;

  GameObject* viewer = r.scene().CreateObject("Viewer");
  viewer->SetLayer(5);
  viewer->transform().SetPosition({50, 0, -2});
  auto* viewCam = viewer->AddComponent<Camera>();
  viewCam->cullingMask = 1u << 5;
  viewCam->targetTexture = std::make_shared<RenderTexture>(kW, kH);
  auto screen = Mat("Unlit", Color::White());
  screen->SetMainTexture(mirror->targetTexture);
  MeshRenderer* quad = AddMesh("MirrorQuad", MakeBox({3, 3, 0.01f}), screen, {50, 0, 0});
  quad->gameObject()->SetLayer(5);

  renderer->Render();
  ASSERT_TRUE(renderer->ReadPixels(*viewCam->targetTexture));
  EXPECT_EQ(renderer->stats().cameras, 2);
  EXPECT_EQ(test::DominantChannel(Centre(*viewCam->targetTexture)), 0) << "the mirror image is not shown";

  const size_t meshes = renderer->gpuMeshCount();
  r.engine.Destroy(box->gameObject());
  r.engine.Frame(1.f / 60);
  for (int i = 0; i < 60; ++i) renderer->Render();
  EXPECT_LT(renderer->gpuMeshCount(), meshes);
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

// The local-light count is compiled into the lit programs, so their light loop has a fixed length.
TEST(GlShaderSources, LocalLightCountIsCompiledIn) {
  EXPECT_EQ(LocalLightFeatures(0), 0u);
  EXPECT_EQ(LocalLightFeatures(1), kFeatureLocalLights);
  EXPECT_EQ(LocalLightFeatures(9), LocalLightFeatures(4));
  for (int n = 1; n <= 4; ++n) {
    const GlShaderText lit = GlShaderSource(GlProgramId::Lit, false, LocalLightFeatures(n));
    EXPECT_NE(lit.fragment.find("#define LOCAL_LIGHT_COUNT " + std::to_string(n) + "\n"), std::string::npos) << n;
  }
  // Programs without local lights ignore the count bits.
  const GlShaderText unlit = GlShaderSource(GlProgramId::Unlit, false, LocalLightFeatures(3));
  EXPECT_EQ(unlit.fragment.find("#define LOCAL_LIGHT_COUNT"), std::string::npos);
  EXPECT_EQ(GlShaderSource(GlProgramId::Lit, false, 0).fragment.find("#define USE_LOCAL_LIGHTS"), std::string::npos);
}

}  // namespace
}  // namespace rl
