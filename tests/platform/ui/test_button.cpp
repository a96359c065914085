// test_button.cpp — buttons: what a click runs, when clicks are ignored, and state colours.
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/sprite.h"

namespace rl {
namespace {

using testing::OperationCounter;

// The button is wired to two named targets, to the scene's controllers and to a callback, so one
// click should add exactly one to each expected count. Tests that need other actions add to this
// wiring or clear it first.
class ButtonTest : public testing::EngineTest {
 protected:
  ButtonTest() {
    GameObject* garage = Make("Garage");
    // The list type is spelled out because a bare braced list has no type that a template
    // parameter could be deduced from.
    controller = garage->AddComponent<OperationCounter>(std::initializer_list<const char*>{"BuyCar"});
    // The action added below with a null target reaches this counter only through the scene's
    // controllers, so it has to be registered here.
    scene().RegisterController(controller);
    GameObject* shop = Make("Shop");
    shopA = shop->AddComponent<OperationCounter>(std::initializer_list<const char*>{"OpenShop", "Close"});
    // Two components on one object share an operation name, which lets the tests see that an
    // action runs on both, while "Close" on the first shows that operations not asked for stay
    // untouched.
    shopB = shop->AddComponent<OperationCounter>(std::initializer_list<const char*>{"OpenShop"});
    GameObject* hud = Make("Hud");
    hudOps = hud->AddComponent<OperationCounter>(std::initializer_list<const char*>{"Hide"});

    buttonObject = Make("BuyButton");
    sprite = buttonObject->AddComponent<Sprite>();
    button = buttonObject->AddComponent<Button>();
    button->AddOnClick(shop, "OpenShop");
    button->AddOnClick(hud, "Hide");
    button->AddOnClick(nullptr, "BuyCar");  // the scene's controllers
    button->SetOnClickCallback([this] { ++callbacks; });
  }
  // Counts run from the construction of the fixture and are never reset, so `n` is the total so
  // far: a second click is checked with 2, not 1.
  void ExpectCalls(int n) {
    EXPECT_EQ(shopA->Count("OpenShop"), n);
    EXPECT_EQ(shopB->Count("OpenShop"), n);  // every component of the target that has it
    EXPECT_EQ(shopA->Count("Close"), 0);
    EXPECT_EQ(hudOps->Count("Hide"), n);
    EXPECT_EQ(controller->Count("BuyCar"), n);
    EXPECT_EQ(callbacks, n);
  }

  OperationCounter* controller;
  OperationCounter* shopA;
  OperationCounter* shopB;
  OperationCounter* hudOps;
  GameObject* buttonObject;
  Sprite* sprite;
  Button* button;
  int callbacks = 0;
};

TEST_F(ButtonTest, ClickRunsEachActionOnceThenTheCallback) {
  // The operations and the callback hold this local by reference while the button belongs to the
  // fixture, so nothing may click the button once the test body has ended.
  std::vector<std::string> order;
  button->ClearOnClick();
  GameObject* log = Make("Log");
  auto* first = log->AddComponent<OperationCounter>(std::initializer_list<const char*>{});
  // Each operation writes its own name, since the counters keep totals and could not show which
  // ran first.
  first->Add("First", [&] { order.push_back("first"); });
  first->Add("Second", [&] { order.push_back("second"); });
  button->AddOnClick(log, "First");
  button->AddOnClick(log, "Second");
  button->SetOnClickCallback([&] { order.push_back("callback"); });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "callback"}));
}

TEST_F(ButtonTest, ClickRunsEveryTargetsOperation) {
  EXPECT_TRUE(button->Click());
  ExpectCalls(1);
  EXPECT_TRUE(button->Click());
  ExpectCalls(2);
}

TEST_F(ButtonTest, PressAndReleaseOverTheButtonIsAClickReleaseElsewhereIsNot) {
  EXPECT_TRUE(button->Press());
  // A press alone runs nothing; the actions wait for the release.
  ExpectCalls(0);
  EXPECT_TRUE(button->Release(/*over=*/true));
  ExpectCalls(1);
  EXPECT_TRUE(button->Press());
  EXPECT_FALSE(button->Release(/*over=*/false));
  EXPECT_FALSE(button->Release(true));  // no press to release
  ExpectCalls(1);
}

TEST_F(ButtonTest, ButtonThatIsNotInteractableIgnoresClicks) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so each case gets the
    // button as an argument.
    void (*disable)(Button&);
  };
  const Case cases[] = {
      {"isEnabled false", [](Button& b) { b.SetIsEnabled(false); }},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }},
      {"object inactive", [](Button& b) { b.gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.disable(*button);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(button->Click());
    EXPECT_FALSE(button->Press());
    // The zero holds across all the cases, so a click let through by an earlier one would fail
    // here too.
    ExpectCalls(0);
    // All three switches are turned back on whichever one the case used, so the next case is
    // blocked by its own switch alone.
    button->SetIsEnabled(true);
    button->SetEnabled(true);
    buttonObject->SetActive(true);
  }
  // A click that works at the end shows that the zeros above came from the button refusing, not
  // from lost wiring.
  EXPECT_TRUE(button->Click());
  ExpectCalls(1);
}

TEST_F(ButtonTest, DisablingWhilePressedCancelsTheClick) {
  button->Press();
  button->SetIsEnabled(false);
  // The pointer is over the button, yet the release is no click, because disabling has already
  // dropped the press.
  EXPECT_FALSE(button->Release(true));
  ExpectCalls(0);
}

TEST_F(ButtonTest, TargetSpriteTakesTheColourOfEachState) {
  const ButtonColors colors{{1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.3f, 0.3f, 0.3f, 1}};
  GameObject* icon = Make("Icon", buttonObject);
  auto* iconSprite = icon->AddComponent<Sprite>();
  button->SetColors(colors);
  EXPECT_EQ(button->target(), sprite);  // its own object's sprite until told otherwise
  EXPECT_EQ(sprite->color(), colors.defaultColor);
  // From here the icon's sprite, on a child object, is the one that must change colour with the
  // state.
  button->SetTarget(iconSprite);
  // This local type hides the fixture's Step(), so frames cannot be stepped by that name further
  // down in this test.
  struct Step {
    const char* what;
    void (*act)(Button&);
    ButtonState state;
    Color color;
  };
  // The steps build on each other and must keep their order: "release over" returns to Hover only
  // because the first step set it. Hovering while disabled changes nothing visible, and the later
  // "enable" gives Normal.
  const Step steps[] = {
      {"hover", [](Button& b) { b.SetHovered(true); }, ButtonState::Hover, colors.hoverColor},
      {"press", [](Button& b) { b.Press(); }, ButtonState::Pressed, colors.pressedColor},
      {"release over", [](Button& b) { b.Release(true); }, ButtonState::Hover, colors.hoverColor},
      {"leave", [](Button& b) { b.SetHovered(false); }, ButtonState::Normal, colors.defaultColor},
      {"disable", [](Button& b) { b.SetIsEnabled(false); }, ButtonState::Disabled, colors.disabledColor},
      {"hover while disabled", [](Button& b) { b.SetHovered(true); }, ButtonState::Disabled, colors.disabledColor},
      {"enable", [](Button& b) { b.SetIsEnabled(true); }, ButtonState::Normal, colors.defaultColor},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*button);
    EXPECT_EQ(button->state(), s.state);
    EXPECT_EQ(iconSprite->color(), s.color);
  }
}

TEST_F(ButtonTest, UnknownOperationsAndDestroyedTargetsAreLoggedAndSkipped) {
  GameObject* gone = Make("Gone");
  gone->AddComponent<OperationCounter>(std::initializer_list<const char*>{"Hide"});
  // The action is added while its target still exists; the target is destroyed afterwards, and a
  // frame runs before the click.
  button->AddOnClick(gone, "Hide");
  button->AddOnClick(Make("Empty"), "Missing");
  engine.Destroy(gone);
  Step(1);
  // The capture starts just before the click, after the setup is done.
  ScopedLogCapture log;
  // The click still counts as one although two of its actions could not run.
  EXPECT_TRUE(button->Click());
  ExpectCalls(1);  // the other actions still ran
  EXPECT_TRUE(log.Contains("the target of \"Hide\" is gone"));
  EXPECT_TRUE(log.Contains("has no operation \"Missing\""));
}

}  // namespace
}  // namespace rl

namespace rl {

TEST(ButtonPressCallback, ToldOfEveryPressAndItsEndHoweverItEnds) {
  Engine engine;
  engine.RegisterScene("T", [](Scene&) {});
  engine.LoadSceneNow("T");
  GameObject* o = engine.activeScene()->CreateObject("pedal");
  o->AddComponent<Sprite>();
  auto* b = o->AddComponent<Button>();
  std::vector<bool> told;
  // The callback gets true when a press begins and false when it ends, whatever ended it.
  b->SetOnPressCallback([&](bool p) { told.push_back(p); });
  b->Press();
  b->Press();         // already held: no second notice
  b->Release(false);  // released elsewhere: the press ends without a click
  b->Press();
  b->SetIsEnabled(false);  // cancelled
  b->SetIsEnabled(true);
  b->Press();
  o->SetActive(false);  // cancelled with its object
  // Three presses took hold, each giving one true and one false: the first ended by a release
  // elsewhere, the second by disabling, the third by its object going inactive. The repeated press
  // and the re-enabling add no entry.
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace rl
