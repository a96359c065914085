// test_ui_renderer.cpp — the UI drawn with OpenGL over the 3D frame on a real context (Mesa,
// SDL_VIDEODRIVER=offscreen): a rounded red card and a white label over a dark scene, alpha 0
// drawing nothing, fills, every built-in shape, image sprites, and the same on GLES 3.0.
#include "platform/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_test_util.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"

namespace rl {
namespace {

constexpr int kW = 640, kH = 360;  // half the reference size: one window pixel is two reference pixels
const Color kClear{0.05f, 0.06f, 0.08f, 1};

// A window rectangle, x right, y down.
struct Area {
  int x0, y0, x1, y1;
};

class UiGl : public ::testing::Test {
 protected:
  void SetUp() override { Open(false); }

  void Open(bool gles) {
    window = test::OpenHiddenTestWindow(kW, kH, gles);
    if (!window) GTEST_SKIP() << "no OpenGL context can be created on this machine";
    renderer = GlRenderer::Create();
    ASSERT_NE(renderer, nullptr);
    std::string error;
    ui = UiRenderer::Create(test::SourceContent(), &error);
    ASSERT_NE(ui, nullptr) << error;
    r.engine.screen() = {kW, kH};
    // The scene: a camera clearing the screen to a dark colour. The UI draws after it.
    GameObject* camera = r.scene().CreateObject("Camera");
    cam = camera->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = kClear;
    renderer->AttachTo(r.engine);
    ui->AttachTo(r.engine);
  }

  void TearDown() override {
    ui.reset();
    renderer.reset();
    window.reset();
  }

  // One frame of the engine: the 3D pass, then the UI; the screen read back.
  void Frame() {
    r.engine.Frame(1.f / 60);
    screen = renderer->ReadScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(renderer->glErrorCount(), 0);
    ASSERT_EQ(ui->glErrorCount(), 0);
  }
  // The pixel at window (x, y), y down.
  Color At(int x, int y) const { return screen->GetPixel(x, kH - 1 - y); }
  bool IsClear(const Color& c) const {
    return std::abs(c.r - kClear.r) < 0.02f && std::abs(c.g - kClear.g) < 0.02f && std::abs(c.b - kClear.b) < 0.02f;
  }
  int Count(const Area& a, const std::function<bool(const Color&)>& test) const {
    int n = 0;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x) n += test(At(x, y));
    return n;
  }
  static bool Reddish(const Color& c) { return c.r > 0.7f && c.g < 0.25f && c.b < 0.25f; }
  static bool Bright(const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

  GameObject* Root(const char* name) {
    GameObject* o = r.scene().CreateObject(name);
    o->AddComponent<Panel>();
    return o;
  }
  Sprite* AddSprite(GameObject* parent, const std::string& sprite, Vec2 size, Vec2 offset, Color color) {
    GameObject* o = r.scene().CreateObject(sprite.empty() ? "Sprite" : sprite, parent);
    auto* s = o->AddComponent<Sprite>();
    s->SetSpriteName(sprite);
    s->SetSize(size);
    s->SetOffset(offset);
    s->SetColor(color);
    return s;
  }

  // The card: a red rounded sprite left of centre (window 70..270 x 105..255) and a white
  // "GARAGE" label right of centre (window 370..570 x 155..205).
  GameObject* Card() {
    GameObject* panel = Root("Panel");
    AddSprite(panel, "rounded", {400, 300}, {-300, 0}, {0.9f, 0.1f, 0.1f, 1});
    GameObject* l = r.scene().CreateObject("Title", panel);
    auto* label = l->AddComponent<Label>();
    label->SetText("GARAGE");
    label->SetSize({400, 100});
    label->SetOffset({300, 0});
    label->SetFontSize(60);
    label->SetColor(Color::White());
    return panel;
  }

  void ExpectCardDrawn() {
    EXPECT_TRUE(Reddish(At(170, 180))) << "the sprite's centre";
    EXPECT_EQ(Count({80, 115, 260, 245}, Reddish), 180 * 130) << "the sprite's inside is red";
    // Rounded: the very corner stays dark, a little in from it is red.
    EXPECT_TRUE(IsClear(At(70, 105))) << "the rounded corner";
    EXPECT_TRUE(IsClear(At(269, 254))) << "the rounded corner";
    EXPECT_TRUE(Reddish(At(75, 180))) << "the left edge, away from the corners";
    // The label: bright text on the dark scene, not a filled box.
    const Area label{370, 155, 570, 205};
    const int bright = Count(label, Bright);
    EXPECT_GT(bright, 300) << "the label shows text";
    EXPECT_LT(bright, 200 * 50 / 2) << "text, not a filled rectangle";
    EXPECT_EQ(Count(label, Reddish), 0);
    // Outside the widgets the scene shows.
    for (auto [x, y] : {std::pair{5, 5}, {320, 180}, {634, 354}, {170, 300}, {470, 100}, {470, 260}})
      EXPECT_TRUE(IsClear(At(x, y))) << x << "," << y;
  }

  test::RenderEngine r;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<UiRenderer> ui;
  std::shared_ptr<Texture> screen;
  Camera* cam = nullptr;
};

TEST_F(UiGl, DrawsARedRoundedCardAndAWhiteLabelOverTheScene) {
  Card();
  Frame();
  ExpectCardDrawn();
  EXPECT_EQ(ui->stats().drawCalls, 2u);  // one call for the card's shape, one for the label's glyphs
  EXPECT_EQ(ui->stats().glyphs, 6u);
}

TEST_F(UiGl, AStillUiIsNotRedrawnYetStaysOverAChangingScene) {
  Card();
  Frame();
  EXPECT_GT(ui->stats().redrawnPixels, 0);
  const int covered = ui->stats().compositedPixels;
  EXPECT_GT(covered, 180 * 130) << "at least the card";
  EXPECT_LT(covered, kW * kH / 2) << "only where the UI is, not the whole window";

  cam->backgroundColor = {0.1f, 0.5f, 0.1f, 1};  // the scene changes, the UI does not
  Frame();
  EXPECT_EQ(ui->stats().redrawnPixels, 0);
  EXPECT_EQ(ui->stats().redrawPasses, 0);
  EXPECT_EQ(ui->stats().drawCalls, 0u);
  EXPECT_EQ(ui->stats().compositedPixels, covered);
  EXPECT_EQ(Count({80, 115, 260, 245}, Reddish), 180 * 130) << "the card is still there";
  EXPECT_GT(Count({370, 155, 570, 205}, Bright), 300) << "and the label";
  const Color outside = At(320, 180);
  EXPECT_NEAR(outside.g, 0.5f, 0.02f) << "the new scene shows around the UI";
  const Color corner = At(70, 105);
  EXPECT_NEAR(corner.g, 0.5f, 0.02f) << "and through the card's rounded corner";
}

TEST_F(UiGl, AStillUiOverAStillWorldLetsTheFrameGoUndrawn) {
  GameObject* panel = Card();
  renderer->options().skipUnchangedFrames = true;
  renderer->SetOverlay(ui.get());
  std::vector<bool> skipped;
  for (int i = 0; i < 5; ++i) {
    Frame();
    skipped.push_back(renderer->frameSkipped());
  }
  EXPECT_EQ(skipped, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(ui->stats().compositedPixels, 0) << "nothing laid over a frame not drawn";

  // A label that changes on a still world: the frame is drawn, the label's tiles again.
  Label* label = panel->FindChild("Title")->GetComponent<Label>();
  label->SetText("DRIVE");
  Frame();
  EXPECT_FALSE(renderer->frameSkipped());
  EXPECT_GT(ui->stats().redrawnPixels, 0);
  EXPECT_GT(ui->stats().compositedPixels, 180 * 130);
  EXPECT_EQ(Count({80, 115, 260, 245}, Reddish), 180 * 130) << "the card stays";
  EXPECT_GT(Count({370, 155, 570, 205}, Bright), 300);
  Frame();
  EXPECT_TRUE(renderer->frameSkipped());

  // A widget gone is a change too.
  panel->FindChild("rounded")->SetActive(false);
  Frame();
  EXPECT_FALSE(renderer->frameSkipped());
  EXPECT_EQ(Count({80, 115, 260, 245}, Reddish), 0);
}

TEST_F(UiGl, TheLayerLaidOverInTheScenesLastPassLooksAsIfLaidOverOnItsOwn) {
  // A scene drawn at half size and scaled up: the UI's layer rides on that last pass.
  struct ScaleBack {
    ~ScaleBack() { RenderSettings::Reset(); }
  } scaleBack;
  RenderSettings::Current().renderScale = 0.5f;
  GameObject* panel = Card();
  renderer->SetOverlay(ui.get());
  renderer->options().reuseStillPicture = false;  // a frame of a kept picture lays the UI on its own
  std::vector<Color> own;
  for (bool inLastPass : {false, true}) {
    SCOPED_TRACE(inLastPass ? "in the last pass" : "on its own");
    renderer->options().overlayInLastPass = inLastPass;
    Frame();
    EXPECT_EQ(ui->stats().laidInLastPass, inLastPass);
    EXPECT_EQ(ui->stats().compositedPixels == 0, inLastPass) << "no pass of its own";
    ExpectCardDrawn();
    std::vector<Color> picture;
    for (int y = 0; y < kH; y += 3)
      for (int x = 0; x < kW; x += 3) picture.push_back(At(x, y));
    if (!inLastPass) {
      own = picture;
      continue;
    }
    int differ = 0;
    for (size_t i = 0; i < picture.size(); ++i)
      differ +=
          std::abs(picture[i].r - own[i].r) + std::abs(picture[i].g - own[i].g) + std::abs(picture[i].b - own[i].b) >
          0.02f;
    EXPECT_EQ(differ, 0);
  }
  // What the UI leaves is cleared from the layer: the scene shows there, through that pass too.
  panel->FindChild("rounded")->SetActive(false);
  cam->backgroundColor = {0.1f, 0.5f, 0.1f, 1};
  Frame();
  EXPECT_TRUE(ui->stats().laidInLastPass);
  EXPECT_EQ(Count({70, 105, 270, 255}, [](const Color& c) { return std::abs(c.g - 0.5f) < 0.03f; }), 200 * 150);
  EXPECT_GT(Count({370, 155, 570, 205}, Bright), 300) << "the label stays";
}

TEST_F(UiGl, AChangedLabelIsRedrawnAroundItselfAndLooksAsIfDrawnAfresh) {
  GameObject* panel = Card();
  Label* label = panel->FindChild("Title")->GetComponent<Label>();
  Frame();
  // New letters in the font atlas are sent to it as the rows they took; the glyphs already
  // drawn stay where they are, so only the label is drawn again, and its new letters show.
  label->SetText("DRIVE");
  Frame();
  EXPECT_GT(ui->stats().redrawnPixels, 0);
  EXPECT_LT(ui->stats().redrawnPixels, ui->stats().compositedPixels);
  EXPECT_GT(Count({370, 155, 570, 205}, Bright), 300) << "the new letters show";
  EXPECT_EQ(Count({80, 115, 260, 245}, Reddish), 180 * 130) << "the card is untouched";
  const Area area{360, 145, 580, 215};
  std::vector<Color> fresh;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) fresh.push_back(At(x, y));
  const int whole = ui->stats().compositedPixels;

  label->SetText("GARAGE");
  Frame();
  EXPECT_GT(ui->stats().redrawnPixels, 0);
  EXPECT_LT(ui->stats().redrawnPixels, whole) << "the card's tiles did not change";
  EXPECT_EQ(Count({80, 115, 260, 245}, Reddish), 180 * 130);

  label->SetText("DRIVE");
  Frame();
  size_t i = 0, differ = 0;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x, ++i) {
      const Color c = At(x, y);
      differ += std::abs(c.r - fresh[i].r) + std::abs(c.g - fresh[i].g) + std::abs(c.b - fresh[i].b) > 0.02f;
    }
  EXPECT_EQ(differ, 0u) << "no trace of the longer text it replaced";
}

TEST_F(UiGl, AHiddenSpriteLeavesTheSceneShowingWhereItWas) {
  GameObject* panel = Card();
  Frame();
  ASSERT_TRUE(Reddish(At(170, 180)));
  panel->FindChild("rounded")->SetActive(false);
  Frame();
  EXPECT_EQ(Count({70, 105, 270, 255}, [&](const Color& c) { return IsClear(c); }), 200 * 150);
  EXPECT_GT(Count({370, 155, 570, 205}, Bright), 300) << "the label stays";
  panel->FindChild("rounded")->SetActive(true);
  Frame();
  EXPECT_EQ(Count({80, 115, 260, 245}, Reddish), 180 * 130) << "and it comes back";
}

TEST_F(UiGl, APanelAtAlphaZeroDrawsNothing) {
  GameObject* panel = Card();
  panel->GetComponent<Panel>()->SetAlpha(0);
  Frame();
  EXPECT_EQ(Count({0, 0, kW, kH}, [&](const Color& c) { return !IsClear(c); }), 0);
  EXPECT_EQ(ui->stats().drawCalls, 0u);

  panel->GetComponent<Panel>()->SetAlpha(0.5f);  // half: the red blends with the scene
  Frame();
  const Color c = At(170, 180);
  EXPECT_NEAR(c.r, (0.9f + kClear.r) / 2, 0.03f);
  EXPECT_NEAR(c.g, (0.1f + kClear.g) / 2, 0.03f);
}

TEST_F(UiGl, AHorizontalHalfFillColoursOnlyTheLeftHalf) {
  GameObject* panel = Root("Panel");
  Sprite* bar = AddSprite(panel, "white", {800, 100}, {0, 0}, {0.9f, 0.1f, 0.1f, 1});  // window 120..520
  bar->SetFillAmount(0.5f);
  Frame();
  EXPECT_EQ(Count({122, 160, 318, 200}, Reddish), 196 * 40);
  EXPECT_EQ(Count({322, 160, 518, 200}, [&](const Color& c) { return IsClear(c); }), 196 * 40);

  bar->SetFillInvert(true);  // from the right
  Frame();
  EXPECT_TRUE(IsClear(At(200, 180)));
  EXPECT_TRUE(Reddish(At(440, 180)));

  bar->SetFillDirection(FillDirection::Vertical);  // inverted: from the top
  Frame();
  EXPECT_TRUE(Reddish(At(320, 165)));
  EXPECT_TRUE(IsClear(At(320, 195)));
}

TEST_F(UiGl, ARadialFillSweepsClockwiseFromTwelveOClock) {
  GameObject* panel = Root("Panel");
  Sprite* dial = AddSprite(panel, "white", {200, 200}, {0, 0}, {0.9f, 0.1f, 0.1f, 1});  // window 270..370 x 130..230
  dial->SetFillDirection(FillDirection::Radial360);
  dial->SetFillAmount(0.25f);
  Frame();
  EXPECT_TRUE(Reddish(At(345, 155))) << "top right";
  EXPECT_TRUE(IsClear(At(295, 155))) << "top left";
  EXPECT_TRUE(IsClear(At(345, 205))) << "bottom right";
  dial->SetFillInvert(true);  // anticlockwise
  Frame();
  EXPECT_TRUE(IsClear(At(345, 155)));
  EXPECT_TRUE(Reddish(At(295, 155)));
  dial->SetFillAmount(0.75f);
  Frame();
  EXPECT_TRUE(Reddish(At(295, 205)));
  EXPECT_TRUE(Reddish(At(345, 205)));
  EXPECT_TRUE(IsClear(At(345, 155)));
}

TEST_F(UiGl, EveryBuiltInShapeDrawsAnIconInsideItsRectangle) {
  GameObject* panel = Root("Panel");
  const std::vector<std::string> names = ui->shapes().names();
  ASSERT_GE(names.size(), 14u);
  // A grid of 120-reference-pixel (60-pixel) icons, 8 a row, from window (20, 20), 76 apart.
  for (size_t i = 0; i < names.size(); ++i) {
    Sprite* s = AddSprite(panel, names[i], {120, 120}, {0, 0}, Color::White());
    s->SetAnchor(Anchor::TopLeft, {40 + 152 * float(i % 8), 40 + 152 * float(i / 8)});
    s->SetPivot({0, 0});
  }
  Frame();
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const int x = 20 + 76 * int(i % 8), y = 20 + 76 * int(i / 8);
    const int ink = Count({x, y, x + 60, y + 60}, Bright);
    EXPECT_GT(ink, 60 * 60 / 8) << "an icon, not a speck";
    if (names[i] == "rounded") EXPECT_TRUE(IsClear(At(x, y))) << "rounded corners";
    else EXPECT_LT(ink, 60 * 60 * 9 / 10) << "a shape, not a filled square";
    // Nothing spills beyond the soft margin around the rectangle.
    EXPECT_EQ(Count({x - 8, y - 8, x + 68, y - 6}, [&](const Color& c) { return !IsClear(c); }), 0);
    EXPECT_EQ(Count({x - 8, y + 66, x + 68, y + 68}, [&](const Color& c) { return !IsClear(c); }), 0);
  }
}

TEST_F(UiGl, ImageSpritesShowTheirTextureTheRightWayUp) {
  // Rows run bottom to top: the upper half of this image is blue, the lower green.
  auto image = std::make_shared<Texture>(8, 8, Color{0, 1, 0, 1});
  for (int y = 4; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image->SetPixel(x, y, {0, 0, 1, 1});
  image->filterMode = FilterMode::Point;
  image->Apply();
  r.engine.resources().Put<Texture>("Ui/Test/Flag", image);
  GameObject* panel = Root("Panel");
  AddSprite(panel, "Ui/Test/Flag", {200, 200}, {0, 0}, Color::White());  // window 270..370 x 130..230
  Frame();
  EXPECT_EQ(test::DominantChannel(At(320, 145)), 2) << "top: blue";
  EXPECT_EQ(test::DominantChannel(At(320, 215)), 1) << "bottom: green";
}

TEST_F(UiGl, TheSameCardDrawsOnAGles3Context) {
  TearDown();
  Open(true);
  if (IsSkipped()) return;
  ASSERT_TRUE(renderer->gles()) << "asked for GLES 3.0 but got desktop GL";
  Card();
  Frame();
  ExpectCardDrawn();
}

}  // namespace
}  // namespace rl
