// test_ui_layout.cpp — reference-space scaling, anchored rectangles, nesting, draw order and
// hit testing.
#include "platform/ui/ui_layout.h"

#include <gtest/gtest.h>

#include "platform/tween/engine_test_util.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace rl {
namespace {

// Compares with a tolerance because scaling and anchoring leave float rounding. Failures point
// into this helper, so callers that loop add a SCOPED_TRACE to tell their cases apart.
void ExpectRect(const UiRect& r, Vec2 min, Vec2 size) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.size.x, size.x, 1e-3f);
  EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

TEST(UiLayoutScale, MatchHeightAndFitByWindowSize) {
  struct Case {
    Vec2 window;
    UiScaleMode mode;
    float scale;
    Vec2 root;
  };
  // The reference size is 1280 x 720, and root is the window divided by the scale. MatchHeight
  // uses height / 720: a 1024 x 768 window gives 1.0667 and a root 960 wide. Fit takes the smaller
  // of both ratios: min(1024 / 1280, 768 / 720) = 0.8, so the root becomes 1280 x 960 and the full
  // reference area stays visible.
  const Case cases[] = {
      {{1280, 720}, UiScaleMode::MatchHeight, 1.f, {1280, 720}},
      {{1920, 1080}, UiScaleMode::MatchHeight, 1.5f, {1280, 720}},
      {{2560, 720}, UiScaleMode::MatchHeight, 1.f, {2560, 720}},  // wider: more width shows
      {{1024, 768}, UiScaleMode::MatchHeight, 768.f / 720, {960, 720}},
      {{1024, 768}, UiScaleMode::Fit, 0.8f, {1280, 960}},  // narrower: width decides
      {{2560, 720}, UiScaleMode::Fit, 1.f, {2560, 720}},
      {{1920, 1080}, UiScaleMode::Fit, 1.5f, {1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.window.x) + "x" + ::testing::PrintToString(c.window.y));
    const UiLayout layout(c.window, c.mode);
    EXPECT_FLOAT_EQ(layout.scale(), c.scale);
    EXPECT_NEAR(layout.rootSize().x, c.root.x, 1e-3f);
    EXPECT_NEAR(layout.rootSize().y, c.root.y, 1e-3f);
    // Converting to the screen and back must return the same point, whatever the scale.
    EXPECT_EQ(layout.ToReference(layout.ToScreen({100, 50})), Vec2(100, 50));
  }
}

using UiLayoutTest = testing::EngineTest;

TEST_F(UiLayoutTest, AnchorsPlaceWidgetsOnTheScreenEdges) {
  struct Case {
    Anchor anchor;
    Vec2 min;  // in a 2560x720 window (root 2560x720 reference pixels)
  };
  // Each corner is anchor point + offset - pivot * size. For Center, x is 1280 + 10 - 100 = 1190
  // and y is 360 + 20 - 50 = 330. The offset points right and down for each anchor and is not
  // mirrored at the far edges: TopRight gives 2560 + 10 - 200 = 2370, so the widget ends 10 past
  // the right edge.
  const Case cases[] = {
      {Anchor::TopLeft, {10, 20}},     {Anchor::Top, {1190, 20}},     {Anchor::TopRight, {2370, 20}},
      {Anchor::Left, {10, 330}},       {Anchor::Center, {1190, 330}}, {Anchor::Right, {2370, 330}},
      {Anchor::BottomLeft, {10, 640}}, {Anchor::Bottom, {1190, 640}}, {Anchor::BottomRight, {2370, 640}},
  };
  const UiLayout wide({2560, 720});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AnchorName(c.anchor)));
    GameObject* o = Make("Badge");
    auto* w = o->AddComponent<Sprite>();
    w->SetSize({200, 100});
    w->SetPivot(AnchorFraction(c.anchor));  // the widget sits inside its corner or edge
    w->SetAnchor(c.anchor, {10, 20});
    ExpectRect(wide.ReferenceRect(*o), c.min, {200, 100});
    // A window 720 high has scale 1, so screen and reference rectangles are the same here.
    ExpectRect(wide.ScreenRect(*o), c.min, {200, 100});
  }
}

TEST_F(UiLayoutTest, ScreenRectScalesTheReferenceRect) {
  GameObject* o = Make("CashLabel");
  auto* w = o->AddComponent<Sprite>();
  w->SetSize({200, 100});
  w->SetPivot({1, 1});
  w->SetAnchor(Anchor::BottomRight, {10, 20});
  const UiLayout hd({1920, 1080});  // 1.5 window pixels per reference pixel
  // With pivot {1, 1} the widget's bottom right corner sits on the anchor plus offset: 1280 + 10 -
  // 200 = 1090 and 720 + 20 - 100 = 640. The screen rectangle is this one times 1.5.
  ExpectRect(hd.ReferenceRect(*o), {1090, 640}, {200, 100});
  ExpectRect(hd.ScreenRect(*o), {1635, 960}, {300, 150});
  // FractionInRect takes a window position, not a reference one: 75 of 300 pixels across is 0.25,
  // and 150 of 150 down is 1, the bottom edge.
  EXPECT_NEAR(hd.FractionInRect(*o, {1635 + 75, 960 + 150}).x, 0.25f, 1e-5f);
  EXPECT_NEAR(hd.FractionInRect(*o, {1635 + 75, 960 + 150}).y, 1.f, 1e-5f);
}

TEST_F(UiLayoutTest, ChildrenSitInTheirParentsRectangleAndScale) {
  GameObject* canvas = Make("Canvas");  // a plain object: covers the screen
  GameObject* dialog = Make("Dialog", canvas);
  auto* d = dialog->AddComponent<Sprite>();
  d->SetSize({400, 300});
  d->SetAnchor(Anchor::Center, {100, 0});
  // Scaling acts around the pivot and leaves the dialog's own offset alone. The centre stays at
  // 640 + 100 = 740, the size becomes 200 x 150, and the corner is 740 - 100 = 640 and 360 - 75 =
  // 285.
  dialog->transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject* ok = Make("OkButton", dialog);
  auto* okSprite = ok->AddComponent<Sprite>();
  okSprite->SetSize({100, 40});
  okSprite->SetPivot({1, 1});
  // The dialog ends at (840, 435). The offset is halved to (-10, -5), which puts the button's
  // bottom right corner at (830, 430), and its 50 x 20 size then gives a minimum of (780, 410).
  okSprite->SetAnchor(Anchor::BottomRight, {-20, -10});
  GameObject* page = Make("Page", dialog);
  page->AddComponent<Panel>()->SetOffset({10, 0});

  const UiLayout layout;
  ExpectRect(layout.ReferenceRect(*canvas), {0, 0}, {1280, 720});
  ExpectRect(layout.ReferenceRect(*dialog), {640, 285}, {200, 150});
  // The child's size and offset are halved with its parent.
  ExpectRect(layout.ReferenceRect(*ok), {780, 410}, {50, 20});
  // The button sets no scale itself; the 0.5 comes from the dialog.
  EXPECT_EQ(layout.ScaleOf(*ok), Vec2(0.5f, 0.5f));
  // A panel stretches over its parent, shifted by its (scaled) offset.
  ExpectRect(layout.ReferenceRect(*page), {645, 285}, {200, 150});
}

TEST_F(UiLayoutTest, DrawOrderIsParentsFirstThenByDepth) {
  // A null parent makes a root object, whose depth is compared with that of the other roots.
  auto sprite = [&](const char* name, GameObject* parent, int depth) {
    GameObject* o = Make(name, parent);
    o->AddComponent<Sprite>()->SetDepth(depth);
    return o;
  };
  auto panel = [&](const char* name, int depth, float alpha) {
    GameObject* o = Make(name);
    auto* p = o->AddComponent<Panel>();
    p->SetDepth(depth);
    p->SetAlpha(alpha);
    return o;
  };
  GameObject* a = panel("A", 0, 1);
  sprite("A1", a, 5);
  GameObject* a2 = sprite("A2", a, 1);
  sprite("A2a", a2, -10);  // below its siblings' depth, still above its parent
  GameObject* b = panel("B", -1, 1);
  sprite("B1", b, 0);
  GameObject* c = sprite("C", nullptr, 0);
  c->GetComponent<Sprite>()->SetAlpha(0);  // not drawn, but a sprite does not hide its children
  sprite("C1", c, 0);
  GameObject* d = panel("D", 0, 0);  // a transparent panel hides everything under it
  sprite("D1", d, 0);
  // Inactive objects are left out of the drawing list whatever their depth or alpha.
  sprite("E", nullptr, 0)->SetActive(false);

  std::vector<std::string> names;
  for (const UiDrawItem& item : UiLayout().DrawOrder({&scene()})) names.push_back(item.widget->gameObject()->name());
  // Depth sorts siblings only, and each subtree is finished before the next sibling starts. B at
  // -1 comes first with B1; under A, A2 at 1 comes before A1 at 5, and A2a follows its parent in
  // spite of its -10. A precedes C1 although both roots have depth 0, which is their order of
  // creation.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "B1", "A", "A2", "A2a", "A1", "C1"}));
}

TEST_F(UiLayoutTest, ChildControlIsHitAboveItsParent) {
  GameObject* card = Make("CarCard");
  card->AddComponent<Sprite>()->SetSize({400, 400});
  auto* cardButton = card->AddComponent<Button>();
  GameObject* buy = Make("BuyButton", card);
  buy->AddComponent<Sprite>()->SetSize({100, 50});
  buy->GetComponent<Sprite>()->SetDepth(-5);  // depth orders siblings; a child is always above
  auto* buyButton = buy->AddComponent<Button>();
  const UiLayout layout;
  // The card covers (440, 160) to (840, 560) and the button (590, 335) to (690, 385), both centred
  // on the screen. The first point lies in both, the second in the card alone and the third in
  // neither, which gives null.
  EXPECT_EQ(layout.HitTest({&scene()}, {640, 360}), buyButton);
  EXPECT_EQ(layout.HitTest({&scene()}, {460, 180}), cardButton);
  EXPECT_EQ(layout.HitTest({&scene()}, {100, 100}), nullptr);
}

TEST_F(UiLayoutTest, TopMostVisibleInteractableControlWins) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; they reach the
    // objects through their parameters.
    void (*change)(GameObject& topRoot, GameObject& top);
    const char* expected;  // name of the hit object
  };
  // The first case changes nothing and shows that Top wins by default. Each later one takes away a
  // single condition for being hit, on the button or on the panel above it, and the pointer must
  // then fall through to Bottom.
  const Case cases[] = {
      {"higher depth on top", [](GameObject&, GameObject&) {}, "Top"},
      {"lower depth loses", [](GameObject& r, GameObject&) { r.GetComponent<Panel>()->SetDepth(-1); }, "Bottom"},
      {"alpha 0", [](GameObject&, GameObject& t) { t.GetComponent<Sprite>()->SetAlpha(0); }, "Bottom"},
      {"panel alpha 0", [](GameObject& r, GameObject&) { r.GetComponent<Panel>()->SetAlpha(0); }, "Bottom"},
      {"inactive", [](GameObject&, GameObject& t) { t.SetActive(false); }, "Bottom"},
      {"disabled button", [](GameObject&, GameObject& t) { t.GetComponent<Button>()->SetIsEnabled(false); }, "Bottom"},
      {"button component off", [](GameObject&, GameObject& t) { t.GetComponent<Button>()->SetEnabled(false); },
       "Bottom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloading removes the previous case's objects; otherwise its changed widgets would still
    // take part in the hit test.
    engine.LoadSceneNow("T");  // a fresh scene per case
    // Two full-screen roots: "TopRoot" (a panel at depth 1 holding button "Top") above "Bottom" (a slider).
    GameObject* topRoot = Make("TopRoot");
    topRoot->AddComponent<Panel>()->SetDepth(1);
    GameObject* top = Make("Top", topRoot);
    top->AddComponent<Sprite>()->SetStretch(true);
    top->AddComponent<Button>();
    GameObject* bottom = Make("Bottom");
    bottom->AddComponent<Sprite>()->SetStretch(true);
    bottom->AddComponent<Slider>();
    // A sprite without a control above everything lets the pointer through.
    GameObject* overlay = Make("Overlay");
    auto* o = overlay->AddComponent<Sprite>();
    o->SetStretch(true);
    o->SetDepth(10);
    // Applied after the whole tree is built, so a change cannot be overwritten by the setup.
    c.change(*topRoot, *top);
    UiControl* hit = UiLayout().HitTest(engine, {640, 360});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->name(), c.expected);
  }
}

TEST_F(UiLayoutTest, ObjectsKeptAcrossLoadsAreHitToo) {
  GameObject* bank = Make("BankPanel");
  bank->AddComponent<Panel>()->SetDepth(50);
  GameObject* close = Make("CloseButton", bank);
  close->AddComponent<Sprite>();
  auto* closeButton = close->AddComponent<Button>();
  // Only the root is passed, and the button below it is kept along with it. This has to come
  // before the load, which destroys the objects that are not kept.
  engine.DontDestroyOnLoad(bank);
  engine.LoadSceneNow("T");
  // Created after the load, so it belongs to the new scene while the bank panel lives outside it.
  // The hit test has to order both together.
  GameObject* under = Make("Under");
  under->AddComponent<Sprite>()->SetStretch(true);
  under->AddComponent<Button>();
  EXPECT_EQ(UiLayout().HitTest(engine, {640, 360}), closeButton);
  // The bank panel also covers this point at a higher depth, but it carries no control and its
  // button is elsewhere, so the hit goes to the scene's button.
  EXPECT_EQ(UiLayout().HitTest(engine, {10, 10})->gameObject(), under);
}

}  // namespace
}  // namespace rl
