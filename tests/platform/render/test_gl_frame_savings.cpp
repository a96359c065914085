// test_gl_frame_savings.cpp — ways the GL renderer spends less on a frame without changing what
// it shows: a world that did not change is shown from its kept picture; particles stay within
// their screen budget while looking as dense as all of them would; matte surfaces under the sun
// alone are lit per vertex at the levels that light per pixel, and look the same.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "gl_test_fixture.h"
#include "render_test_util.h"

namespace rl {
namespace {

constexpr int kW = test::GlTest::kWidth, kH = test::GlTest::kHeight;

class GlFrameSavings : public test::GlTest {
 protected:
  // A camera 6 m behind and 2.5 m above the origin looking at it, onto the screen or a texture.
  Camera* AddCamera(bool toTexture) {
    GameObject* o = r.scene().CreateObject(toTexture ? "Mirror" : "Camera");
    o->transform().SetPosition({0, 2.5f, -6});
    o->transform().SetEulerAngles({22, 0, 0});
    auto* cam = o->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = {0.1f, 0.12f, 0.15f, 1};
    cam->fieldOfView = 50;
    if (toTexture) cam->targetTexture = std::make_shared<RenderTexture>(kW, kH);
    return cam;
  }
  MeshRenderer* GroundAndBox() {
    r.scene().CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});
    auto grey = std::make_shared<Material>("ground", "Lit");
    grey->SetColor({0.5f, 0.5f, 0.5f, 1});
    r.scene().CreateObject("Ground")->AddComponent<MeshRenderer>(MakePlane({20, 20}), grey);
    auto red = std::make_shared<Material>("box", "Lit");
    red->SetColor({0.9f, 0.1f, 0.1f, 1});
    GameObject* b = r.scene().CreateObject("Box");
    b->transform().SetPosition({0, 0.75f, 0});
    return b->AddComponent<MeshRenderer>(MakeBox(Vec3(1.5f)), red);
  }
  static double MeanLuma(const Texture& t) {
    double sum = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) sum += Luma(t.GetPixel(x, y));
    return sum / (double(t.width()) * t.height());
  }
  static bool SamePixels(const Texture& a, const Texture& b) { return a.pixels() == b.pixels(); }
};

TEST_F(GlFrameSavings, AStillWorldIsShownFromItsKeptPictureUntilSomethingChanges) {
  AddCamera(false);
  Camera* mirror = AddCamera(true);
  mirror->depth = -1;
  MeshRenderer* box = GroundAndBox();
  // Far haze: drawn with a fog variant of the programs, which can be released when unused.
  RenderSettings& rs = RenderSettings::Current();
  rs.fog = true;
  rs.fogStartDistance = 100;
  rs.fogEndDistance = 200;
  int still[4] = {};
  std::shared_ptr<Texture> shots[4];
  std::vector<uint8_t> mirrored;
  for (int i = 0; i < 4; ++i) {
    renderer->Render();
    still[i] = renderer->stats().stillPictures;
    shots[i] = renderer->ReadScreen();
    ASSERT_NE(shots[i], nullptr);
    if (i == 0) {
      ASSERT_TRUE(renderer->ReadPixels(*mirror->targetTexture));
      mirrored = mirror->targetTexture->pixels();
    }
  }
  // The first frame is new, the second the same world again (its picture is kept), the rest show it.
  EXPECT_EQ(still[0], 0);
  EXPECT_EQ(still[1], 0);
  EXPECT_EQ(still[2], 1);
  EXPECT_EQ(still[3], 1);
  EXPECT_EQ(renderer->stats().drawCalls, 0) << "a kept picture draws nothing";
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(SamePixels(*shots[0], *shots[i])) << "frame " << i;
  // The texture camera's picture stays readable while it is not drawn again.
  ASSERT_TRUE(renderer->ReadPixels(*mirror->targetTexture));
  EXPECT_EQ(mirror->targetTexture->pixels(), mirrored);
  EXPECT_GT(MeanLuma(*mirror->targetTexture), Luma(mirror->backgroundColor) + 0.05) << "the mirror shows the scene";

  // A move is drawn at once, and the picture follows it.
  box->transform().SetPosition({1.5f, 0.75f, 0});
  renderer->Render();
  EXPECT_EQ(renderer->stats().stillPictures, 0);
  EXPECT_GT(renderer->stats().drawCalls, 0);
  auto moved = renderer->ReadScreen();
  EXPECT_FALSE(SamePixels(*moved, *shots[0]));
  renderer->Render();
  renderer->Render();
  EXPECT_EQ(renderer->stats().stillPictures, 1);
  EXPECT_TRUE(SamePixels(*renderer->ReadScreen(), *moved));

  // The programs it was drawn with stay in use while it is shown: none goes, none is built again.
  const size_t programs = renderer->programCount();
  ASSERT_GT(programs, size_t(GlProgramId::Count)) << "a variant is in use";
  for (int i = 0; i < 5; ++i) renderer->Render();
  EXPECT_EQ(renderer->ReleaseUnusedPrograms(2), 0u);
  EXPECT_EQ(renderer->programCount(), programs);

  // Switched off, every frame is drawn.
  renderer->options().reuseStillPicture = false;
  for (int i = 0; i < 3; ++i) {
    renderer->Render();
    EXPECT_EQ(renderer->stats().stillPictures, 0);
    EXPECT_GT(renderer->stats().drawCalls, 0);
  }
  EXPECT_TRUE(SamePixels(*renderer->ReadScreen(), *moved));
}

TEST_F(GlFrameSavings, AFrameThatWouldShowWhatTheScreenShowsIsNotDrawnAtAll) {
  AddCamera(false);
  MeshRenderer* box = GroundAndBox();
  // An overlay with nothing to lay over the frame, still or not as the case says.
  struct StillOverlay : ScreenOverlay {
    bool still = true;
    int asked = 0, skipped = 0;
    bool PrepareFrame() override {
      ++asked;
      return still;
    }
    unsigned PictureForLastPass() override { return 0; }
    void FrameSkipped() override { ++skipped; }
  } overlay;
  bool& overlayStill = overlay.still;
  renderer->SetOverlay(&overlay);
  const auto frames = [&](int n) {
    std::vector<bool> skipped;
    for (int i = 0; i < n; ++i) {
      renderer->Render();
      skipped.push_back(renderer->frameSkipped());
    }
    return skipped;
  };
  // Off (the default): the kept picture is shown every frame.
  EXPECT_EQ(frames(4), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(overlay.asked, 4) << "laid out every frame";
  EXPECT_EQ(overlay.skipped, 0);

  renderer->options().skipUnchangedFrames = true;
  box->transform().SetPosition({1, 0.75f, 0});
  // Drawn, drawn again and kept, shown once from the kept picture; from then on the screen
  // shows it already.
  EXPECT_EQ(frames(5), (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  EXPECT_EQ(renderer->stats().stillPictures, 1);
  EXPECT_EQ(overlay.skipped, 2) << "told of each frame skipped";
  const auto shown = renderer->ReadScreen();

  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<bool> skipped;
  };
  const Case cases[] = {
      {"the overlay changed", [&] { overlayStill = false; }, {false, false}},
      {"the overlay still again", [&] { overlayStill = true; }, {true, true}},
      {"a redraw asked for (the window uncovered)", [&] { renderer->RedrawNextFrame(); }, {false, true}},
      {"the world moved",
       [&] {
         box->transform().SetPosition({1.5f, 0.75f, 0});
       },
       {false, false, false, true}},
      {"no overlay", [&] { renderer->SetOverlay(nullptr); }, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(frames(int(c.skipped.size())), c.skipped);
  }
  EXPECT_FALSE(SamePixels(*renderer->ReadScreen(), *shown)) << "the moved box was drawn";
}

TEST_F(GlFrameSavings, SmokeBeyondTheScreenBudgetDrawsFewerDenserPuffsThatLookTheSame) {
  Camera* cam = AddCamera(true);
  GameObject* o = r.scene().CreateObject("Smoke");
  o->transform().SetPosition({0, 1, 0});
  o->transform().SetEulerAngles({-30, 0, 0});
  auto* smoke = o->AddComponent<ParticleSystem>();
  smoke->playOnAwake = false;
  smoke->startSpeed = 2;
  smoke->coneAngle = 120;
  smoke->startSize = smoke->endSize = 1.2f;
  smoke->startColor = smoke->endColor = {0.9f, 0.9f, 0.9f, 0.25f};
  smoke->lifetime = 10;
  smoke->maxParticles = 400;
  smoke->Emit(400);
  smoke->Simulate(0.5f);

  auto frame = [&] {
    renderer->Render();
    EXPECT_TRUE(renderer->ReadPixels(*cam->targetTexture));
    return MeanLuma(*cam->targetTexture);
  };
  const double all = frame();
  EXPECT_EQ(renderer->stats().particles, 400) << "no budget: every puff";
  RenderSettings::Current().particleCoverage = 2;
  const double budgeted = frame();
  const int kept = renderer->stats().particles;
  EXPECT_LT(kept, 200) << "the puffs cover far more than two views";
  EXPECT_GT(kept, 10);
  const double background = Luma(cam->backgroundColor);
  EXPECT_GT(all, background + 0.03) << "the smoke shows";
  std::printf("mean luma: background %.3f, every puff %.3f, within the budget %.3f (%d puffs)\n", background, all,
              budgeted, kept);
  EXPECT_NEAR(budgeted, all, 0.15 * (all - background)) << "the fewer puffs are as dense together";
  // The same puffs from frame to frame.
  frame();
  EXPECT_EQ(renderer->stats().particles, kept);
  // A budget the puffs fit in draws them all.
  RenderSettings::Current().particleCoverage = 1000;
  frame();
  EXPECT_EQ(renderer->stats().particles, 400);
}

TEST_F(GlFrameSavings, APuffOverTheWholeViewFadesOutInsteadOfCoveringIt) {
  Camera* cam = AddCamera(true);
  GameObject* o = r.scene().CreateObject("Smoke");
  auto* smoke = o->AddComponent<ParticleSystem>();
  smoke->playOnAwake = false;
  smoke->startSpeed = 0;
  smoke->startColor = smoke->endColor = {1, 1, 1, 0.5f};
  smoke->lifetime = 10;
  struct Row {
    float metresAhead, size;
    bool drawn;
  };
  // At 50 degrees a puff d metres ahead is d x 0.93 m tall on screen: 2 m across at 1 m covers it
  // twice over (faded out), at 3 m it covers under half (drawn).
  for (const Row& row : {Row{1, 2.f, false}, Row{3, 2.f, true}}) {
    SCOPED_TRACE(row.metresAhead);
    smoke->Clear();
    o->transform().SetPosition(cam->transform().position() + cam->transform().forward() * row.metresAhead);
    smoke->startSize = smoke->endSize = row.size;
    smoke->Emit(1);
    renderer->Render();
    ASSERT_TRUE(renderer->ReadPixels(*cam->targetTexture));
    EXPECT_EQ(renderer->stats().particles, row.drawn ? 1 : 0);
    const Color centre = cam->targetTexture->GetPixel(kW / 2, kH / 2);
    if (row.drawn) EXPECT_GT(Luma(centre), Luma(cam->backgroundColor) + 0.2f);
    else EXPECT_NEAR(Luma(centre), Luma(cam->backgroundColor), 0.02f);
  }
}

TEST_F(GlFrameSavings, MatteSurfacesUnderTheSunAloneLookTheSameLitPerVertex) {
  Camera* cam = AddCamera(true);
  GroundAndBox();
  GameObject* o = r.scene().CreateObject("Metal");
  o->transform().SetPosition({-2, 0.5f, 0});
  auto metal = std::make_shared<Material>("metal", "Lit");
  metal->SetColor({0.7f, 0.7f, 0.75f, 1});
  metal->SetFloat("_Metallic", 1);
  metal->SetFloat("_Glossiness", 0.9f);
  o->AddComponent<MeshRenderer>(MakeCylinder(0.6f, 1.f, 24), metal);
  RenderSettings& rs = RenderSettings::Current();
  rs.matteVertexLighting = false;
  renderer->Render();
  ASSERT_TRUE(renderer->ReadPixels(*cam->targetTexture));
  const std::vector<uint8_t> perPixel = cam->targetTexture->pixels();
  rs.matteVertexLighting = true;
  renderer->Render();
  ASSERT_TRUE(renderer->ReadPixels(*cam->targetTexture));
  const std::vector<uint8_t>& mixed = cam->targetTexture->pixels();
  ASSERT_EQ(mixed.size(), perPixel.size());
  // The ground and the box (matte) within a few levels of 255 everywhere; the metal ball (per
  // pixel either way) exactly as it was.
  int worst = 0;
  for (size_t i = 0; i < mixed.size(); ++i) worst = std::max(worst, std::abs(int(mixed[i]) - int(perPixel[i])));
  EXPECT_LE(worst, 8);
  const Vec3 ball = cam->WorldToViewportPoint({-2, 0.5f, 0}, float(kW) / kH);
  const size_t at = (size_t(ball.y * kH) * kW + size_t(ball.x * kW)) * 4;
  for (size_t c = 0; c < 3; ++c) EXPECT_EQ(mixed[at + c], perPixel[at + c]) << "the metal stays lit per pixel";
}

}  // namespace
}  // namespace rl
