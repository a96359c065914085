// test_gl_image_effects.cpp — camera image effects on a real context (Mesa, SDL_VIDEODRIVER=
// offscreen): the background blur spreads edges but keeps the picture's colours, ambient
// occlusion darkens where the box meets the ground and leaves open ground alone, a scaled-down
// screen view still fills the window, the effect components load from templates, and the effect
// programs build for GLES 3.0 too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/gl_image_effects.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"
#include "gl_test_fixture.h"
#include "render_test_util.h"

namespace rl {
namespace {

constexpr int kW = test::GlTest::kWidth, kH = test::GlTest::kHeight;
// One step of an 8-bit channel: what two draws of the same picture may differ by.
constexpr float kOneStep = 1.f / 255 + 1e-5f;

using test::GlTest;

// The largest difference of any channel of any pixel between two pictures of the same size.
float MaxDifference(const Texture& a, const Texture& b) {
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  const auto& pa = a.pixels();
  const auto& pb = b.pixels();
  int worst = 0;
  for (size_t i = 0; i < std::min(pa.size(), pb.size()); ++i)
    worst = std::max(worst, std::abs(int(pa[i]) - int(pb[i])));
  return worst / 255.f;
}

float MeanLuma(const Texture& t) {
  double sum = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) sum += GlTest::Luma(t.GetPixel(x, y));
  return float(sum / (double(t.width()) * t.height()));
}

std::vector<float> RowLuma(const Texture& t, int y) {
  std::vector<float> row;
  for (int x = 0; x < t.width(); ++x) row.push_back(GlTest::Luma(t.GetPixel(x, y)));
  return row;
}

// Pixels of a row caught between 10% and 90% of the step from `lo` to `hi`: how wide its
// edges are smeared.
int EdgePixels(const std::vector<float>& row, float lo, float hi) {
  const float a = lo + 0.1f * (hi - lo), b = lo + 0.9f * (hi - lo);
  return int(std::count_if(row.begin(), row.end(), [&](float v) { return v > a && v < b; }));
}

// The biggest jump between neighbouring pixels of a row.
float SteepestStep(const std::vector<float>& row) {
  float worst = 0;
  for (size_t i = 1; i < row.size(); ++i) worst = std::max(worst, std::abs(row[i] - row[i - 1]));
  return worst;
}

// The shared GL test base with the scenes and read-backs of these tests.
class GlImageEffectsScene : public GlTest {
 protected:
  // A camera 6 m behind and 2.5 m above the origin, looking at it, drawing into a w x h target
  // (or onto the screen).
  Camera* AddCamera(bool toTexture = true, int w = kW, int h = kH) {
    GameObject* o = r.scene().CreateObject("Camera");
    o->transform().SetPosition({0, 2.5f, -6});
    o->transform().SetEulerAngles({22, 0, 0});
    auto* cam = o->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = {0.1f, 0.12f, 0.15f, 1};
    cam->fieldOfView = 50;
    if (toTexture) cam->targetTexture = std::make_shared<RenderTexture>(w, h);
    return cam;
  }

  void AddSun() {
    GameObject* o = r.scene().CreateObject("Sun");
    o->transform().SetEulerAngles({50, 30, 0});
    o->AddComponent<Light>()->intensity = 1.1f;
  }

  MeshRenderer* AddMesh(const char* name, std::shared_ptr<Mesh> mesh, const char* shader, const Color& c,
                        const Vec3& position) {
    auto m = std::make_shared<Material>(shader, shader);
    m->SetColor(c);
    GameObject* o = r.scene().CreateObject(name);
    o->transform().SetPosition(position);
    return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  }

  // Lit grey ground and a red 1.5 m box standing on it.
  void GroundAndBox() {
    AddSun();
    AddMesh("Ground", MakePlane({20, 20}), "Lit", {0.5f, 0.5f, 0.5f, 1}, Vec3(0));
    box = AddMesh("Box", MakeBox(Vec3(1.5f)), "Lit", {0.9f, 0.1f, 0.1f, 1}, {0, 0.75f, 0});
  }

  // A flat white box against the dark background: hard edges and nothing shaded.
  void WhiteBoxOnDark() { AddMesh("Box", MakeBox(Vec3(1.5f)), "Unlit", Color::White(), {0, 0.75f, 0}); }

  // Renders a frame and returns a copy of the camera's target.
  std::shared_ptr<Texture> Frame(Camera* cam) {
    renderer->Render();
    return Read(cam);
  }
  // A copy of the camera's target as last drawn.
  std::shared_ptr<Texture> Read(Camera* cam) {
    EXPECT_TRUE(renderer->ReadPixels(*cam->targetTexture));
    return Keep(*cam->targetTexture);
  }

  // Renders a frame and returns the screen.
  std::shared_ptr<Texture> Screen() {
    renderer->Render();
    auto shot = renderer->ReadScreen();
    EXPECT_NE(shot, nullptr);
    if (!shot) return std::make_shared<Texture>(kW, kH);
    return Keep(*shot);
  }

  std::shared_ptr<Texture> Keep(const Texture& t) {
    EXPECT_EQ(renderer->glErrorCount(), 0);
    auto copy = std::make_shared<Texture>(t.width(), t.height());
    copy->SetPixels(t.width(), t.height(), t.pixels());
    // REDLINE_TEST_DUMP=DIR keeps every frame the tests look at, to see what they saw.
    if (const char* dir = std::getenv("REDLINE_TEST_DUMP")) {
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      copy->SavePng(std::filesystem::path(dir) / ("fx_" + name + std::to_string(dumpN++) + ".png"));
    }
    return copy;
  }

  static int RowOf(const Texture& t, const Camera& cam, const Vec3& world) {
    return int(cam.WorldToViewportPoint(world, float(t.width()) / t.height()).y * t.height());
  }

  MeshRenderer* box = nullptr;
  int dumpN = 0;
};

// ---------------------------------------------------------------------------------------------
// Blur

// The box's front face: the row through it crosses both of its sides.
const Vec3 kFace{0, 0.75f, -0.75f};

TEST_F(GlImageEffectsScene, BlurSpreadsEdgesButKeepsTheMeanColour) {
  Camera* cam = AddCamera();
  WhiteBoxOnDark();
  auto sharp = Frame(cam);
  const int y = RowOf(*sharp, *cam, kFace);
  const float lo = Luma(sharp->GetPixel(0, 0)), hi = Luma(At(*sharp, *cam, kFace));
  ASSERT_GT(hi - lo, 0.6f) << "the box does not stand out from the background";
  const auto sharpRow = RowLuma(*sharp, y);
  EXPECT_LE(EdgePixels(sharpRow, lo, hi), 2);
  EXPECT_GT(SteepestStep(sharpRow), 0.8f * (hi - lo));

  auto* blur = cam->gameObject()->AddComponent<BlurEffect>();
  blur->blurSize = 6;
  blur->iterations = 2;
  ASSERT_EQ(BlurEffect::On(*cam), blur);
  auto blurred = Frame(cam);
  const auto row = RowLuma(*blurred, y);
  EXPECT_GE(EdgePixels(row, lo, hi), 10) << "the box's sides are still sharp";
  EXPECT_LT(SteepestStep(row), 0.3f * (hi - lo));
  // Blurred, not blanked: the box still shows bright in the middle, the corners stay dark and
  // the picture as a whole is as bright as before.
  EXPECT_GT(Luma(At(*blurred, *cam, kFace)), lo + 0.7f * (hi - lo));
  const int corners[][2] = {{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}};
  for (const auto& c : corners) EXPECT_NEAR(Luma(blurred->GetPixel(c[0], c[1])), lo, 0.02f) << c[0] << "," << c[1];
  EXPECT_NEAR(MeanLuma(*blurred), MeanLuma(*sharp), 0.03f * MeanLuma(*sharp));
}

TEST_F(GlImageEffectsScene, BlurWidensWithSizeAndIterations) {
  Camera* cam = AddCamera();
  WhiteBoxOnDark();
  auto sharp = Frame(cam);
  const int plainDraws = renderer->stats().drawCalls;
  const int y = RowOf(*sharp, *cam, kFace);
  const float lo = Luma(sharp->GetPixel(0, 0)), hi = Luma(At(*sharp, *cam, kFace));
  auto* blur = cam->gameObject()->AddComponent<BlurEffect>();
  auto edgeWidth = [&](float size, int iterations) {
    blur->blurSize = size;
    blur->iterations = iterations;
    return EdgePixels(RowLuma(*Frame(cam), y), lo, hi);
  };

  int previous = EdgePixels(RowLuma(*sharp, y), lo, hi);
  for (float size : {1.f, 6.f, 12.f}) {
    SCOPED_TRACE(size);
    const int width = edgeWidth(size, 2);
    EXPECT_GT(width, previous);
    previous = width;
  }
  const int once = edgeWidth(6, 1), onceDraws = renderer->stats().drawCalls;
  const int fourTimes = edgeWidth(6, 4), fourDraws = renderer->stats().drawCalls;
  EXPECT_GT(fourTimes, once);
  // The frame's draw calls count the effect passes: two (across, then down) an iteration.
  EXPECT_GT(onceDraws, plainDraws);
  EXPECT_EQ(fourDraws - onceDraws, 2 * 3);
}

TEST_F(GlImageEffectsScene, BlurThatIsOffLeavesThePictureAlone) {
  Camera* cam = AddCamera();
  GroundAndBox();
  auto plain = Frame(cam);
  const int plainDraws = renderer->stats().drawCalls;
  auto* blur = cam->gameObject()->AddComponent<BlurEffect>();
  struct Row {
    const char* what;
    bool enabled;
    float size;
    int iterations;
  };
  const Row rows[] = {
      {"disabled", false, 6, 2},
      {"size 0", true, 0, 2},
      {"size 0, four iterations", true, 0, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    blur->SetEnabled(row.enabled);
    blur->blurSize = row.size;
    blur->iterations = row.iterations;
    EXPECT_EQ(BlurEffect::On(*cam), nullptr);
    EXPECT_LE(MaxDifference(*Frame(cam), *plain), kOneStep);
    EXPECT_EQ(renderer->stats().drawCalls, plainDraws);
  }
}

TEST_F(GlImageEffectsScene, BlurStaysInsideItsCamerasViewport) {
  // Two cameras share one target side by side; only the left one blurs.
  Camera* left = AddCamera();
  left->rect = {0, 0, 0.5f, 1};
  Camera* right = AddCamera(false);
  right->targetTexture = left->targetTexture;
  right->rect = {0.5f, 0, 0.5f, 1};
  right->depth = 1;
  GroundAndBox();
  auto plain = Frame(left);
  left->gameObject()->AddComponent<BlurEffect>()->blurSize = 6;
  auto blurred = Frame(left);

  float leftChange = 0, rightChange = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Color a = plain->GetPixel(x, y), b = blurred->GetPixel(x, y);
      const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      (x < kW / 2 ? leftChange : rightChange) = std::max(x < kW / 2 ? leftChange : rightChange, d);
    }
  EXPECT_GT(leftChange, 0.2f) << "the left camera is not blurred";
  EXPECT_LE(rightChange, kOneStep) << "the blur reached into the right camera's half";
}

TEST_F(GlImageEffectsScene, OverlayCameraThatKeepsThePictureBelowIgnoresItsBlur) {
  Camera* base = AddCamera();
  base->cullingMask = ~(1u << 5);
  GroundAndBox();
  // A second camera draws a green marker over the same target, clearing only depth.
  Camera* overlay = AddCamera(false);
  overlay->targetTexture = base->targetTexture;
  overlay->clearFlags = CameraClear::DepthOnly;
  overlay->depth = 1;
  overlay->cullingMask = 1u << 5;
  AddMesh("Marker", MakeBox(Vec3(0.5f)), "Unlit", {0.1f, 0.9f, 0.1f, 1}, {2.5f, 0.25f, -1})->gameObject()->SetLayer(5);

  auto plain = Frame(base);
  ASSERT_EQ(test::DominantChannel(At(*plain, *base, {2.5f, 0.25f, -1.25f})), 1) << "no marker";
  ASSERT_EQ(test::DominantChannel(At(*plain, *base, kFace)), 0) << "the base camera's box is gone";
  overlay->gameObject()->AddComponent<BlurEffect>()->blurSize = 6;
  ASSERT_NE(BlurEffect::On(*overlay), nullptr);
  // Drawn offscreen, the overlay would paint its own empty background over the box.
  EXPECT_LE(MaxDifference(*Frame(base), *plain), kOneStep);
}

TEST_F(GlImageEffectsScene, BlurLooksTheSameAtEveryPictureSize) {
  // blurSize counts pixels of a 720-line picture: at 360 lines the spread is half as many pixels,
  // the same share of the picture.
  Camera* small = AddCamera(true, 640, 360);
  Camera* large = AddCamera(true, 1280, 720);
  WhiteBoxOnDark();
  renderer->Render();
  auto sharpSmall = Read(small), sharpLarge = Read(large);
  for (Camera* cam : {small, large}) cam->gameObject()->AddComponent<BlurEffect>()->blurSize = 6;
  renderer->Render();
  auto blurSmall = Read(small), blurLarge = Read(large);

  auto shareOfHeight = [&](const Camera& cam, const Texture& sharp, const Texture& blurred) {
    const int y = RowOf(sharp, cam, kFace);
    const float lo = Luma(sharp.GetPixel(0, 0)), hi = Luma(At(sharp, cam, kFace));
    return EdgePixels(RowLuma(blurred, y), lo, hi) / float(blurred.height());
  };
  const float s = shareOfHeight(*small, *sharpSmall, *blurSmall);
  const float l = shareOfHeight(*large, *sharpLarge, *blurLarge);
  ASSERT_GT(l, 0.02f) << "no blur at 720 lines";
  EXPECT_NEAR(s / l, 1.f, 0.25f) << "edges spread over " << s << " of the height at 360 lines, " << l << " at 720";
}

// ---------------------------------------------------------------------------------------------
// Ambient occlusion

// Ground just in front of the box's front face, and ground half a metre out.
const Vec3 kFoot{0, 0, -0.8f}, kHalfMetreOut{0, 0, -1.25f};

TEST_F(GlImageEffectsScene, AmbientOcclusionDarkensWhereTheBoxMeetsTheGroundOnly) {
  Camera* cam = AddCamera();
  GroundAndBox();
  auto* ao = cam->gameObject()->AddComponent<AmbientOcclusion>();
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    cam->orthographic = orthographic;
    cam->orthographicSize = 3;
    box->gameObject()->SetActive(true);
    ao->SetEnabled(false);
    auto plain = Frame(cam);
    ao->SetEnabled(true);
    ASSERT_EQ(AmbientOcclusion::On(*cam), ao);
    auto occluded = Frame(cam);

    for (const Vec3& p : {kFoot, Vec3{-0.5f, 0, -0.8f}, Vec3{0.5f, 0, -0.8f}}) {
      SCOPED_TRACE(testing::Message() << "ground at " << p.x << ", " << p.z);
      EXPECT_LT(Luma(At(*occluded, *cam, p)), Luma(At(*plain, *cam, p)) - 0.03f);
    }
    // Open ground (the bottom rows are a metre or more from the box), the far ground and the
    // flat front face above the contact stay as they were.
    float openGround = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < kW; ++x)
        openGround = std::max(openGround, std::abs(Luma(occluded->GetPixel(x, y)) - Luma(plain->GetPixel(x, y))));
    EXPECT_LE(openGround, 0.02f);
    for (const Vec3& p : {Vec3{4, 0, -2}, Vec3{-4, 0, -3}, Vec3{0, 1.2f, -0.75f}}) {
      SCOPED_TRACE(testing::Message() << "flat surface at " << p.x << ", " << p.y << ", " << p.z);
      EXPECT_NEAR(Luma(At(*occluded, *cam, p)), Luma(At(*plain, *cam, p)), 0.02f);
    }
  }
}

// Flat ground occludes nothing, right up to the edges of the picture: occlusion samples that land
// off the picture must not darken the rows along its border.
TEST_F(GlImageEffectsScene, AmbientOcclusionLeavesBareGroundAloneUpToThePictureEdges) {
  Camera* cam = AddCamera();
  AddSun();
  AddMesh("Ground", MakePlane({20, 20}), "Lit", {0.5f, 0.5f, 0.5f, 1}, Vec3(0));
  auto* ao = cam->gameObject()->AddComponent<AmbientOcclusion>();
  struct Row {
    const char* what;
    float pitch;  // degrees down
    bool orthographic;
  };
  const Row rows[] = {
      {"perspective, the sky above the ground", 22, false},
      {"perspective, ground up to the top edge", 60, false},
      {"orthographic, ground up to the top edge", 22, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    cam->gameObject()->transform().SetEulerAngles({row.pitch, 0, 0});
    cam->orthographic = row.orthographic;
    cam->orthographicSize = 3;
    ao->SetEnabled(false);
    auto bare = Frame(cam);
    ao->SetEnabled(true);
    auto occluded = Frame(cam);
    float worst = 0;
    int worstRow = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float d = std::abs(Luma(occluded->GetPixel(x, y)) - Luma(bare->GetPixel(x, y)));
        if (d > worst) worst = d, worstRow = y;
      }
    EXPECT_LE(worst, 0.02f) << "flat ground darkens by " << worst << " in row " << worstRow << " (0 is the bottom of "
                            << kH << ")";
  }
}

TEST_F(GlImageEffectsScene, AmbientOcclusionFollowsIntensityAndRadius) {
  Camera* cam = AddCamera();
  GroundAndBox();
  auto plain = Frame(cam);
  const int plainDraws = renderer->stats().drawCalls;
  const float bare = Luma(At(*plain, *cam, kFoot));
  auto* ao = cam->gameObject()->AddComponent<AmbientOcclusion>();

  // Nothing to do: the picture is drawn as without the component.
  for (auto [what, enabled, intensity] : {std::tuple{"intensity 0", true, 0.f}, std::tuple{"disabled", false, 1.f}}) {
    SCOPED_TRACE(what);
    ao->SetEnabled(enabled);
    ao->intensity = intensity;
    EXPECT_LE(MaxDifference(*Frame(cam), *plain), kOneStep);
    EXPECT_EQ(renderer->stats().drawCalls, plainDraws);
  }
  ao->SetEnabled(true);
  float previous = bare;
  for (float intensity : {0.5f, 1.f, 2.f}) {
    SCOPED_TRACE(intensity);
    ao->intensity = intensity;
    const float foot = Luma(At(*Frame(cam), *cam, kFoot));
    EXPECT_LT(foot, previous - 0.01f);
    EXPECT_GT(renderer->stats().drawCalls, plainDraws);
    previous = foot;
  }

  // The radius is the reach: half a metre out from the box only a long reach darkens.
  ao->intensity = 2;
  const float out = Luma(At(*plain, *cam, kHalfMetreOut));
  ao->radius = 0.3f;
  EXPECT_NEAR(Luma(At(*Frame(cam), *cam, kHalfMetreOut)), out, 0.01f);
  ao->radius = 1.5f;
  EXPECT_LT(Luma(At(*Frame(cam), *cam, kHalfMetreOut)), out - 0.03f);
}

// ---------------------------------------------------------------------------------------------
// Render scale

TEST_F(GlImageEffectsScene, ScaledDownScreenViewStillFillsTheWindow) {
  Camera* cam = AddCamera(/*toTexture=*/false);
  GroundAndBox();
  const int corners[][2] = {{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}};

  for (auto [clear, scale] : {std::pair{CameraClear::SolidColor, 0.5f}, std::pair{CameraClear::SolidColor, 0.25f},
                              std::pair{CameraClear::Skybox, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << (clear == CameraClear::Skybox ? "sky" : "solid colour") << " at " << scale);
    cam->clearFlags = clear;
    RenderSettings::Current().renderScale = 1;
    auto full = Screen();
    const int fullDraws = renderer->stats().drawCalls;
    ASSERT_EQ(test::DominantChannel(At(*full, *cam, kFace)), 0);
    RenderSettings::Current().renderScale = scale;
    auto shot = Screen();
    ASSERT_EQ(shot->width(), kW);
    ASSERT_EQ(shot->height(), kH);
    EXPECT_GT(renderer->stats().drawCalls, fullDraws) << "not drawn offscreen";
    EXPECT_GT(MaxDifference(*shot, *full), 0.1f) << "the view was not drawn smaller";
    EXPECT_EQ(test::DominantChannel(At(*shot, *cam, kFace)), 0) << "the box is not in the middle";
    // Scaled up to the whole window: no unpainted pixel anywhere (nothing in the scene is
    // black), the corners as at full size (background at the top, ground at the bottom).
    int black = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Color c = shot->GetPixel(x, y);
        black += c.r + c.g + c.b < 0.05f;
      }
    EXPECT_EQ(black, 0);
    for (const auto& c : corners)
      EXPECT_NEAR(Luma(shot->GetPixel(c[0], c[1])), Luma(full->GetPixel(c[0], c[1])), 0.03f) << c[0] << "," << c[1];
    EXPECT_NEAR(MeanLuma(*shot), MeanLuma(*full), 0.02f);
  }

  // Below a quarter the scale stops at a quarter.
  cam->clearFlags = CameraClear::SolidColor;
  RenderSettings::Current().renderScale = 0.25f;
  auto quarter = Screen();
  RenderSettings::Current().renderScale = 0.1f;
  EXPECT_LE(MaxDifference(*Screen(), *quarter), kOneStep);
}

TEST_F(GlImageEffectsScene, RenderTextureCameraIgnoresRenderScale) {
  Camera* cam = AddCamera();
  GroundAndBox();
  auto full = Frame(cam);
  const int fullDraws = renderer->stats().drawCalls;
  for (float scale : {0.5f, 0.25f}) {
    SCOPED_TRACE(scale);
    RenderSettings::Current().renderScale = scale;
    EXPECT_LE(MaxDifference(*Frame(cam), *full), kOneStep);
    EXPECT_EQ(renderer->stats().drawCalls, fullDraws);
  }
}

// ---------------------------------------------------------------------------------------------
// The effect passes themselves

TEST_F(GlImageEffectsScene, EachEffectAddsItsPasses) {
  std::string error;
  auto fx = GlImageEffects::Create(false, &error);
  ASSERT_NE(fx, nullptr) << error;
  EXPECT_NE(fx->BeginScene(200, 100), 0u);
  EXPECT_EQ(fx->sceneWidth(), 200);
  EXPECT_EQ(fx->sceneHeight(), 100);
  glGetError();  // start from a clean slate

  // Every picture ends with one copy to the target; the occlusion adds one pass, the blur its
  // quarter-size copy and two passes an iteration (1 to 4).
  struct Row {
    const char* what;
    float blurSize;
    int iterations;
    float aoIntensity;
    int passes;
  };
  const Row rows[] = {
      {"no effect (render scale only)", 0, 2, 0, 1},
      {"occlusion", 0, 2, 1, 2},
      {"blur, once", 6, 1, 0, 1 + 2 + 1},
      {"blur, three times", 6, 3, 0, 1 + 6 + 1},
      {"blur, iterations below 1", 6, 0, 0, 1 + 2 + 1},
      {"blur, iterations above 4", 6, 9, 0, 1 + 8 + 1},
      {"blur and occlusion", 6, 2, 1, 1 + 1 + 4 + 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ImageEffectParams p;
    p.blurSize = row.blurSize;
    p.blurIterations = row.iterations;
    p.aoIntensity = row.aoIntensity;
    fx->BeginScene(200, 100);
    fx->Finish(p, 0, 0, 0, kW, kH);
    EXPECT_EQ(fx->lastPassCount(), row.passes);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }

  // A picture of no size is still one pixel, and the half- and quarter-size copies of it too.
  fx->BeginScene(0, -5);
  EXPECT_EQ(fx->sceneWidth(), 1);
  EXPECT_EQ(fx->sceneHeight(), 1);
  ImageEffectParams both;
  both.blurSize = 6;
  both.aoIntensity = 1;
  fx->Finish(both, 0, 0, 0, kW, kH);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlImageEffectsScene, EffectProgramsBuildAndDrawOnGles) {
  std::string error;
  EXPECT_NE(GlImageEffects::Create(false, &error), nullptr) << error;
  TearDown();
  Open(true);
  if (IsSkipped()) return;
  ASSERT_TRUE(renderer->gles()) << "asked for GLES 3.0 but got desktop GL";
  EXPECT_NE(GlImageEffects::Create(true, &error), nullptr) << error;

  Camera* cam = AddCamera();
  GroundAndBox();
  auto plain = Frame(cam);
  cam->gameObject()->AddComponent<AmbientOcclusion>();
  EXPECT_LT(Luma(At(*Frame(cam), *cam, kFoot)), Luma(At(*plain, *cam, kFoot)) - 0.03f);
  cam->gameObject()->AddComponent<BlurEffect>()->blurSize = 6;
  auto blurred = Frame(cam);
  EXPECT_GT(MaxDifference(*blurred, *plain), 0.1f);
  EXPECT_EQ(test::DominantChannel(At(*blurred, *cam, kFace)), 0);
  EXPECT_NEAR(MeanLuma(*blurred), MeanLuma(*plain), 0.03f);
}

// ---------------------------------------------------------------------------------------------
// The components as data

using test::RenderEngine;
using test::ScratchContent;

TEST(ImageEffectComponents, LoadFromTemplates) {
  ScratchContent content;
  content.Write("Misc/GarageCamera.json", R"({
    "name": "GarageCamera",
    "components": [
      {"type": "Camera", "clearFlags": "color"},
      {"type": "BlurEffect", "blurSize": 6, "iterations": 3},
      {"type": "AmbientOcclusion", "intensity": 1.5, "radius": 0.8}
    ],
    "children": [
      {"name": "Plain", "components": [{"type": "Camera"}, {"type": "BlurEffect"}, {"type": "AmbientOcclusion"}]}
    ]})");
  RenderEngine r(content.root());
  ScopedLogCapture log;
  GameObject* o = Instantiate("Misc/GarageCamera");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  const BlurEffect* blur = BlurEffect::On(*o->GetComponent<Camera>());
  ASSERT_NE(blur, nullptr);
  EXPECT_FLOAT_EQ(blur->blurSize, 6);
  EXPECT_EQ(blur->iterations, 3);
  const AmbientOcclusion* ao = AmbientOcclusion::On(*o->GetComponent<Camera>());
  ASSERT_NE(ao, nullptr);
  EXPECT_FLOAT_EQ(ao->intensity, 1.5f);
  EXPECT_FLOAT_EQ(ao->radius, 0.8f);

  // Fields left out keep their defaults: a mild blur done twice, ordinary occlusion.
  GameObject* plain = o->FindChild("Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->GetComponent<BlurEffect>()->blurSize, 3);
  EXPECT_EQ(plain->GetComponent<BlurEffect>()->iterations, 2);
  EXPECT_FLOAT_EQ(plain->GetComponent<AmbientOcclusion>()->intensity, 1);
  EXPECT_FLOAT_EQ(plain->GetComponent<AmbientOcclusion>()->radius, 0.6f);
}

float FieldOf(const GameObject& o, const std::string& field) {
  if (const auto* b = o.GetComponent<BlurEffect>()) {
    if (field == "blurSize") return b->blurSize;
    if (field == "iterations") return float(b->iterations);
  }
  if (const auto* a = o.GetComponent<AmbientOcclusion>()) {
    if (field == "intensity") return a->intensity;
    if (field == "radius") return a->radius;
  }
  ADD_FAILURE() << "no field " << field;
  return std::nanf("");
}

TEST(ImageEffectComponents, OutOfRangeValuesAreReportedAndClamped) {
  struct Row {
    const char* component;
    std::string field;
    const char* value;
    bool reported;
    float expected;
  };
  const Row rows[] = {
      {"BlurEffect", "blurSize", "-2", true, 0},
      {"BlurEffect", "blurSize", "\"strong\"", true, 3},  // not a number: the default stays
      {"BlurEffect", "blurSize", "0", false, 0},
      {"BlurEffect", "iterations", "0", true, 1},
      {"BlurEffect", "iterations", "9", true, 4},
      {"BlurEffect", "iterations", "2.5", true, 2},  // not a whole number
      {"BlurEffect", "iterations", "4", false, 4},
      {"AmbientOcclusion", "intensity", "-1", true, 0},
      {"AmbientOcclusion", "intensity", "3", true, 2},
      {"AmbientOcclusion", "intensity", "2", false, 2},
      {"AmbientOcclusion", "intensity", "0", false, 0},
      {"AmbientOcclusion", "radius", "0", true, 0.01f},
      {"AmbientOcclusion", "radius", "-4", true, 0.01f},
      {"AmbientOcclusion", "radius", "[1]", true, 0.6f},
  };
  ScratchContent content;
  for (size_t i = 0; i < std::size(rows); ++i)
    content.Write("Misc/Effect" + std::to_string(i) + ".json",
                  std::string(R"({"name": "Effect", "components": [{"type": ")") + rows[i].component + R"(", ")" +
                      rows[i].field + "\": " + rows[i].value + "}]}");
  RenderEngine r(content.root());
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(std::string(row.component) + "." + row.field + " = " + row.value);
    const std::string path = "Misc/Effect" + std::to_string(i);
    auto t = r.engine.resources().Load<Template>(path);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(FieldOf(*t->root(), row.field), row.expected, 1e-6f);
    if (!row.reported) {
      EXPECT_TRUE(t->errors().empty()) << t->errors().front();
      continue;
    }
    ASSERT_EQ(t->errors().size(), 1u);
    const std::string& e = t->errors().front();
    EXPECT_EQ(e.find(path), 0u) << e;
    EXPECT_NE(e.find("\"Effect\""), std::string::npos) << e;
    EXPECT_NE(e.find("\"" + row.field + "\""), std::string::npos) << e;
  }
}

TEST(ImageEffectComponents, OnlyAnEffectThatDoesSomethingActs) {
  RenderEngine r;
  GameObject* o = r.scene().CreateObject("Camera");
  auto* cam = o->AddComponent<Camera>();
  EXPECT_EQ(BlurEffect::On(*cam), nullptr);
  EXPECT_EQ(AmbientOcclusion::On(*cam), nullptr);
  auto* blur = o->AddComponent<BlurEffect>();
  auto* ao = o->AddComponent<AmbientOcclusion>();

  struct Row {
    const char* what;
    std::function<void()> change;
    bool blurActs, aoActs;
  };
  const Row rows[] = {
      {"both as added", [] {}, true, true},
      {"blur disabled", [&] { blur->SetEnabled(false); }, false, true},
      {"blur of size 0", [&] { blur->blurSize = 0; }, false, true},
      {"occlusion disabled", [&] { ao->SetEnabled(false); }, true, false},
      {"occlusion of intensity 0", [&] { ao->intensity = 0; }, true, false},
      {"occlusion of radius 0", [&] { ao->radius = 0; }, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    blur->SetEnabled(true);
    blur->blurSize = 6;
    ao->SetEnabled(true);
    ao->intensity = 1;
    ao->radius = 0.6f;
    row.change();
    EXPECT_EQ(BlurEffect::On(*cam), row.blurActs ? blur : nullptr);
    EXPECT_EQ(AmbientOcclusion::On(*cam), row.aoActs ? ao : nullptr);
  }

  // Effects act on the camera of their own object only.
  GameObject* other = r.scene().CreateObject("OtherCamera");
  auto* otherCam = other->AddComponent<Camera>();
  EXPECT_EQ(BlurEffect::On(*otherCam), nullptr);
  EXPECT_EQ(AmbientOcclusion::On(*otherCam), nullptr);
}

}  // namespace
}  // namespace rl
