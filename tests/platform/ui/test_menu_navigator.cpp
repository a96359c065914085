// test_menu_navigator.cpp — menus without a pointer: which control a move goes to, which
// controls can be reached (not hidden, disabled or under a modal panel), the first press acting
// from the main button, a screen opening on it with keys in use, sliders taking left and right,
// the colour picker by keys, and the highlight's frame.
#include "platform/ui/menu_navigator.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace rl {
namespace {

UiRect At(float x, float y, float w = 100, float h = 50) { return {{x - w / 2, y - h / 2}, {w, h}}; }

// A grid of three buttons on a row and one below the middle one:
//   0 (200,100)   1 (400,100)   2 (600,100)
//                 3 (400,300)
TEST(MenuNavigatorPick, MovesToTheNearestControlThatWayKeepingToItsRow) {
  const std::vector<UiRect> rects = {At(200, 100), At(400, 100), At(600, 100), At(400, 300)};
  struct Case {
    size_t from;
    NavMove move;
    std::optional<size_t> to;
  };
  const Case cases[] = {
      {0, NavMove::Right, 1},
      {1, NavMove::Right, 2},
      {2, NavMove::Right, std::nullopt},
      {2, NavMove::Left, 1},
      {1, NavMove::Down, 3},
      {3, NavMove::Up, 1},
      {0, NavMove::Down, 3},
      {3, NavMove::Right, 2},
      {0, NavMove::Up, std::nullopt},
      {1, NavMove::None, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " move " << int(c.move));
    EXPECT_EQ(MenuNavigator::Pick(rects, c.from, c.move), c.to);
  }
  // A control far along the row beats a nearer one well off it.
  const std::vector<UiRect> offRow = {At(100, 100), At(300, 300), At(600, 110)};
  EXPECT_EQ(MenuNavigator::Pick(offRow, 0, NavMove::Right), 2u);
}

class MenuNavigatorTest : public testing::EngineTest {
 protected:
  MenuNavigatorTest() : nav(engine) {}

  // A button of `size` reference pixels centred `offset` from the screen's centre.
  Button* AddButton(const char* name, Vec2 size, Vec2 offset, int* clicks = nullptr, int depth = 0) {
    GameObject* o = Make(name);
    auto* s = o->AddComponent<Sprite>();
    s->SetSize(size);
    s->SetOffset(offset);
    s->SetDepth(depth);
    auto* b = o->AddComponent<Button>();
    if (clicks) b->SetOnClickCallback([clicks] { ++*clicks; });
    return b;
  }
  std::vector<UiControl*> Reachable() {
    std::vector<UiControl*> out;
    for (auto& r : MenuNavigator::ReachableControls(engine, layout)) out.push_back(r.control);
    return out;
  }

  UiLayout layout;  // 1280x720
  MenuNavigator nav;
};

TEST_F(MenuNavigatorTest, OnlyDrawnEnabledUncoveredControlsOfAScreenCanBeReached) {
  Button* a = AddButton("a", {200, 80}, {-300, 0});
  Button* b = AddButton("b", {200, 80}, {0, 0});
  Button* hidden = AddButton("hidden", {200, 80}, {300, 0});
  hidden->gameObject()->SetActive(false);
  Button* disabled = AddButton("disabled", {200, 80}, {0, 200});
  disabled->SetIsEnabled(false);
  AddButton("dragArea", {1280, 720}, {0, 0}, nullptr, -10);  // behind everything, the whole screen
  EXPECT_EQ(Reachable(), (std::vector<UiControl*>{a, b}));

  // A modal question over the screen: its blocker hides everything under it but its own button.
  GameObject* modal = Make("modal");
  auto* shade = modal->AddComponent<Sprite>();
  shade->SetSize({1280, 720});
  shade->SetDepth(50);
  modal->AddComponent<Button>();  // the blocker takes the presses behind the question
  GameObject* yes = Make("yes", modal);
  yes->AddComponent<Sprite>()->SetSize({160, 60});
  auto* yesButton = yes->AddComponent<Button>();
  EXPECT_EQ(Reachable(), (std::vector<UiControl*>{yesButton}));
}

TEST_F(MenuNavigatorTest, TheFirstPressActsFromTheMainButtonThenMovesAndEnterPresses) {
  int leftClicks = 0, mainClicks = 0, rightClicks = 0;
  Button* left = AddButton("left", {200, 80}, {-300, 200}, &leftClicks);
  Button* main = AddButton("main", {260, 84}, {0, 200}, &mainClicks);
  Button* right = AddButton("right", {200, 80}, {300, 200}, &rightClicks);

  EXPECT_FALSE(nav.Update(layout, NavMove::None, false));
  EXPECT_EQ(nav.focused(), nullptr) << "a pointer player sees no highlight";
  // The first move goes from the main button (the largest) to its neighbour that way.
  EXPECT_TRUE(nav.Update(layout, NavMove::Left, false));
  EXPECT_EQ(nav.focused(), left);
  EXPECT_TRUE(left->hovered());
  EXPECT_FALSE(main->hovered());
  EXPECT_FALSE(nav.Update(layout, NavMove::Left, false)) << "nothing further left";
  EXPECT_EQ(nav.focused(), left);
  nav.Update(layout, NavMove::Right, false);
  EXPECT_EQ(nav.focused(), main);
  nav.Update(layout, NavMove::Right, false);
  EXPECT_EQ(nav.focused(), right);
  EXPECT_TRUE(nav.Update(layout, NavMove::None, true));
  EXPECT_EQ(rightClicks, 1);
  EXPECT_EQ(leftClicks + mainClicks, 0);

  // Enter with nothing highlighted presses the main button.
  nav.Clear();
  EXPECT_FALSE(right->hovered());
  EXPECT_TRUE(nav.Update(layout, NavMove::None, true));
  EXPECT_EQ(nav.focused(), main);
  EXPECT_EQ(mainClicks, 1);
  // A first move with nothing that way lands on the main button.
  nav.Clear();
  EXPECT_TRUE(nav.Update(layout, NavMove::Up, false));
  EXPECT_EQ(nav.focused(), main);
  EXPECT_EQ(mainClicks, 1);
  EXPECT_EQ(leftClicks + rightClicks, 1);
}

TEST_F(MenuNavigatorTest, WithKeysInUseAScreenOpensOnItsMainButtonWhichFollowsTheScreenUntilMoved) {
  int mainClicks = 0;
  AddButton("left", {200, 80}, {-300, 200});
  Button* main = AddButton("main", {260, 84}, {0, 200}, &mainClicks);
  nav.SetShowMainButton(true);
  EXPECT_FALSE(nav.Update(layout, NavMove::None, false));
  EXPECT_EQ(nav.focused(), main) << "highlighted before any press";
  EXPECT_TRUE(main->hovered());
  ASSERT_NE(scene().Find("menuHighlight"), nullptr);
  EXPECT_TRUE(scene().Find("menuHighlight")->activeInHierarchy());
  EXPECT_EQ(mainClicks, 0);

  // The screen settles: a larger button comes in and takes the highlight.
  Button* larger = AddButton("larger", {300, 90}, {0, -100});
  nav.Update(layout, NavMove::None, false);
  EXPECT_EQ(nav.focused(), larger);
  EXPECT_FALSE(main->hovered());
  // Once the player moves it, the highlight stays where it was put.
  nav.Update(layout, NavMove::Down, false);
  EXPECT_EQ(nav.focused(), main);
  AddButton("largest", {400, 100}, {0, -250});
  nav.Update(layout, NavMove::None, false);
  EXPECT_EQ(nav.focused(), main);
  EXPECT_TRUE(nav.Update(layout, NavMove::None, true));
  EXPECT_EQ(mainClicks, 1);
}

TEST_F(MenuNavigatorTest, TheHighlightFramesItsControlAndGoesWhenTheControlCannotBeReached) {
  Button* only = AddButton("only", {240, 80}, {100, -50});
  nav.Update(layout, NavMove::Down, false);
  ASSERT_EQ(nav.focused(), only);
  GameObject* frame = scene().Find("menuHighlight");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->activeInHierarchy());
  EXPECT_EQ(layout.ReferenceRect(*frame), layout.ReferenceRect(*only->gameObject()));
  // Its four bars lie just outside the control's edges.
  const UiRect top = layout.ReferenceRect(*frame->child(0));
  EXPECT_FLOAT_EQ(top.max().y, layout.ReferenceRect(*only->gameObject()).min.y);

  only->gameObject()->SetActive(false);  // the screen closed
  nav.Update(layout, NavMove::None, false);
  EXPECT_EQ(nav.focused(), nullptr);
  EXPECT_FALSE(frame->activeInHierarchy());
}

TEST_F(MenuNavigatorTest, AHighlightedSliderTakesLeftAndRightAndUpLeavesIt) {
  Button* above = AddButton("above", {300, 80}, {0, -200});
  GameObject* o = Make("volume");
  o->AddComponent<Sprite>()->SetSize({400, 40});
  o->transform().SetLocalPosition({0, 0, 0});
  auto* slider = o->AddComponent<Slider>();
  slider->SetValue(0.5f);
  nav.Update(layout, NavMove::Up, false);  // nothing above the main button: it takes the highlight
  ASSERT_EQ(nav.focused(), above);
  nav.Update(layout, NavMove::Down, false);
  ASSERT_EQ(nav.focused(), slider);
  nav.Update(layout, NavMove::Right, false);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
  nav.Update(layout, NavMove::Left, false);
  nav.Update(layout, NavMove::Left, false);
  EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
  EXPECT_EQ(nav.focused(), slider);
  nav.Update(layout, NavMove::Up, false);
  EXPECT_EQ(nav.focused(), above);
}

TEST_F(MenuNavigatorTest, TheColourPickerTakesArrowsTheStripLikeASliderTheSquareOnceHeld) {
  // The square at (500, 200)-(800, 500), the strip at (500, 520)-(800, 550); OK below them.
  ColorPicker* picker = ColorPicker::Create(scene(), engine.resources(), nullptr, "picker", Anchor::TopLeft, {500, 200},
                                            {300, 300}, 30, 20);
  std::vector<Vec2> squares;
  std::vector<float> hues;
  int releases = 0;
  picker->onSaturationBrightness = [&](float s, float b) { squares.push_back({s, b}); };
  picker->onHue = [&](float h) { hues.push_back(h); };
  picker->onRelease = [&] { ++releases; };
  picker->SetColor(HsbColor(0.5f, 0.5f, 0.5f));
  Button* ok = AddButton("ok", {200, 60}, {10, 270});
  ASSERT_NE(ok, nullptr);

  nav.Update(layout, NavMove::Up, false);  // from OK: the strip
  ASSERT_EQ(nav.focused(), picker->hueStrip());
  nav.Update(layout, NavMove::Right, false);
  nav.Update(layout, NavMove::Right, false, /*fast=*/true);
  ASSERT_EQ(hues.size(), 2u);
  EXPECT_NEAR(hues[0], 0.5f + MenuNavigator::kDragStep, 1e-5f);
  EXPECT_NEAR(hues[1], 0.5f + MenuNavigator::kDragStep + MenuNavigator::kFastDragStep, 1e-5f);
  EXPECT_EQ(releases, 2) << "each step is a whole press and release";
  EXPECT_EQ(nav.focused(), picker->hueStrip()) << "left and right stay on the strip";

  // Up to the square: arrows pass it by until Enter takes hold of it.
  nav.Update(layout, NavMove::Up, false);
  ASSERT_EQ(nav.focused(), picker->square());
  EXPECT_FALSE(nav.holding());
  EXPECT_TRUE(nav.Update(layout, NavMove::None, true));
  EXPECT_TRUE(nav.holding());
  nav.Update(layout, NavMove::Right, false);     // more saturated
  nav.Update(layout, NavMove::Up, false, true);  // brighter, fast
  nav.Update(layout, NavMove::Down, false);
  ASSERT_EQ(squares.size(), 3u);
  EXPECT_NEAR(squares[0].x, 0.5f + MenuNavigator::kDragStep, 1e-5f);
  EXPECT_NEAR(squares[1].y, 0.5f + MenuNavigator::kFastDragStep, 1e-5f);
  EXPECT_NEAR(squares[2].y, 0.5f + MenuNavigator::kFastDragStep - MenuNavigator::kDragStep, 1e-5f);
  EXPECT_EQ(nav.focused(), picker->square()) << "held, every arrow moves the marker";
  EXPECT_NEAR(picker->color().s, 0.5f + MenuNavigator::kDragStep, 1e-5f);
  // Past the edge the marker stops at it.
  for (int i = 0; i < 20; ++i) nav.Update(layout, NavMove::Up, false, true);
  EXPECT_NEAR(picker->color().b, 1.f, 1e-5f);
  // Enter lets go; then a move leaves the square.
  nav.Update(layout, NavMove::None, true);
  EXPECT_FALSE(nav.holding());
  nav.Update(layout, NavMove::Down, false);
  EXPECT_EQ(nav.focused(), picker->hueStrip());
  // Release() lets go too (the game's Escape).
  nav.Update(layout, NavMove::Up, false);
  nav.Update(layout, NavMove::None, true);
  EXPECT_TRUE(nav.Release());
  EXPECT_FALSE(nav.holding());
  EXPECT_FALSE(nav.Release());
}

}  // namespace
}  // namespace rl
