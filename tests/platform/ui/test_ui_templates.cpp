// test_ui_templates.cpp — UI components read from template files: every widget's fields,
// references to other objects of the template, actions, tweens left disabled, and bad fields
// reported with file, object and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_components.h"

namespace rl {
namespace {

using testing::OperationCounter;

// Fixture for templates written as JSON text inside the tests. The text goes through the template
// and Instantiate, so the tests check the finished live objects and the log, not the parsed JSON.
class UiTemplates : public testing::EngineTest {
 protected:
  // gtest makes a new fixture for each test, so this registration runs again for every test in the
  // process and has to stand being repeated.
  UiTemplates() { RegisterUiComponents(); }
  // Makes a live copy of a template given as JSON text.
  GameObject* Build(const char* path, const char* text) {
    // The path opens no file here; it is the name that load messages start with, as the
    // "Ui/Broken: " prefix expected below shows. Malformed JSON makes parse throw, so a typo in
    // the text fails the test before any field is read. The template is local and gone when Build
    // returns, while the tests go on using the copy.
    Template t(path, std::make_shared<nlohmann::json>(nlohmann::json::parse(text)), std::make_unique<GameObject>("p"),
               {});
    return Instantiate(t);
  }
};

// Shared by two tests, so a changed value here can break either. Object paths start below the root
// and leave its name out: the slider on Volume names its own child as "Volume/Fill", not "Fill" or
// "ShopScreen/Volume/Fill". An action entry with no "target" is meant for the scene's controllers.
constexpr const char* kShop = R"({
  "name": "ShopScreen",
  "components": [ { "type": "Panel", "alpha": 0.5, "depth": 3 },
                  { "type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.25, "delay": 0.1,
                    "ease": "OutQuad", "style": "PingPong", "ignoreTimeScale": true, "enabled": false,
                    "onFinished": [ { "target": "BuyButton", "operation": "Ping" } ] } ],
  "children": [
    { "name": "Title", "position": [0, 40, 0],
      "components": [ { "type": "Label", "text": "GARAGE", "fontSize": 32, "alignment": "Left",
                        "overflow": "ResizeFreely", "anchor": "Top", "pivot": [0.5, 0], "size": [400, 50],
                        "color": [1, 0.5, 0] } ] },
    { "name": "BuyButton",
      "components": [ { "type": "Sprite", "sprite": "UI/ButtonBlue", "size": [200, 60], "anchor": "BottomRight",
                        "offset": [-20, -20], "fillAmount": 0.5, "fillDirection": "Radial360", "fillInvert": true },
                      { "type": "Button", "target": "BuyButton/Icon", "pressedColor": [0, 0, 1, 1],
                        "onClick": [ { "target": "BuyButton", "operation": "Ping" }, { "operation": "BuyCar" } ] } ],
      "children": [ { "name": "Icon", "components": [ { "type": "Sprite", "stretch": true } ] } ] },
    { "name": "Volume",
      "components": [ { "type": "Sprite", "size": [300, 20] },
                      { "type": "Slider", "value": 0.6, "numberOfSteps": 6, "foreground": "Volume/Fill",
                        "direction": "Vertical", "onChange": [ { "operation": "VolumeChanged" } ] } ],
      "children": [ { "name": "Fill", "components": [ { "type": "Sprite" } ] } ] },
    { "name": "Loading", "components": [ { "type": "Sprite" }, { "type": "ProgressBar", "value": 0.25 } ] },
    { "name": "Cars",
      "components": [ { "type": "Sprite" },
                      { "type": "ScrollView", "content": "Cars/Content", "horizontal": false, "vertical": true,
                        "centerOnRelease": true, "isEnabled": false } ],
      "children": [ { "name": "Content" } ] },
    { "name": "Slide", "components": [ { "type": "TweenPosition", "from": [0, 0, 0], "to": [0, 100, 0],
                                         "ease": "Custom", "curve": [[0, 0], [0.5, 0.9, 0, 0], [1, 1]] } ] }
  ] })";

TEST_F(UiTemplates, EveryWidgetReadsItsFields) {
  GameObject* shop = Build("Ui/Shop", kShop);
  ASSERT_NE(shop, nullptr);
  auto* panel = shop->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->alpha(), 0.5f);
  EXPECT_EQ(panel->depth(), 3);
  // The JSON gives no "stretch" for the panel, so this pins the default.
  EXPECT_TRUE(panel->stretch());

  auto* fade = shop->GetComponent<TweenAlpha>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(fade->enabled());
  EXPECT_EQ(fade->duration, 0.25f);
  EXPECT_EQ(fade->delay, 0.1f);
  EXPECT_EQ(fade->ease, Ease::OutQuad);
  EXPECT_EQ(fade->style, LoopType::PingPong);
  EXPECT_TRUE(fade->ignoreTimeScale);
  ASSERT_EQ(fade->onFinished.size(), 1u);
  // Comparing pointers shows that the path was resolved to the child of this live copy.
  EXPECT_EQ(fade->onFinished[0].target(), shop->FindChild("BuyButton"));

  auto* title = shop->FindChild("Title")->GetComponent<Label>();
  EXPECT_EQ(title->text(), "GARAGE");
  EXPECT_EQ(title->fontSize(), 32.f);
  EXPECT_EQ(title->alignment(), TextAlignment::Left);
  EXPECT_EQ(title->overflow(), TextOverflow::ResizeFreely);
  EXPECT_EQ(title->anchor(), Anchor::Top);
  EXPECT_EQ(title->pivot(), Vec2(0.5f, 0));
  EXPECT_EQ(title->size(), Vec2(400, 50));
  // Title has no "offset" field, so its object position supplies one; BuyButton below sets
  // "offset" itself.
  EXPECT_EQ(title->offset(), Vec2(0, 40));  // the template's position
  // Three numbers make a full colour with alpha 1. Two are refused, as the bad-field cases show.
  EXPECT_EQ(title->color(), (Color{1, 0.5f, 0, 1}));

  GameObject* buy = shop->FindChild("BuyButton");
  auto* buySprite = buy->GetComponent<Sprite>();
  EXPECT_EQ(buySprite->spriteName(), "UI/ButtonBlue");
  EXPECT_EQ(buySprite->offset(), Vec2(-20, -20));
  EXPECT_EQ(buySprite->fillAmount(), 0.5f);
  EXPECT_EQ(buySprite->fillDirection(), FillDirection::Radial360);
  EXPECT_TRUE(buySprite->fillInvert());
  auto* button = buy->GetComponent<Button>();
  // BuyButton has a Sprite of its own, so this also shows that the named target wins over it.
  EXPECT_EQ(button->target(), shop->FindChild("BuyButton/Icon")->GetComponent<Sprite>());
  EXPECT_EQ(button->colors().pressedColor, (Color{0, 0, 1, 1}));

  auto* slider = shop->FindChild("Volume")->GetComponent<Slider>();
  // Six even steps from 0 to 1 lie 0.2 apart: 0, 0.2, 0.4, 0.6, 0.8, 1. The value 0.6 is one of
  // them, so snapping to a step leaves it as written.
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_EQ(slider->numberOfSteps(), 6);
  EXPECT_EQ(slider->direction(), SliderDirection::Vertical);
  // Fill has no "fillAmount" in the JSON; the 0.6 comes from the slider, and it is there without a
  // frame being stepped.
  EXPECT_FLOAT_EQ(shop->FindChild("Volume/Fill")->GetComponent<Sprite>()->fillAmount(), 0.6f);
  ASSERT_EQ(slider->onChange().size(), 1u);
  EXPECT_TRUE(slider->onChange()[0].toControllers());

  // The progress bar names no sprite, and its value lands on the Sprite of its own object.
  EXPECT_EQ(shop->FindChild("Loading")->GetComponent<Sprite>()->fillAmount(), 0.25f);

  auto* cars = shop->FindChild("Cars")->GetComponent<ScrollView>();
  EXPECT_EQ(cars->content(), shop->FindChild("Cars/Content"));
  EXPECT_FALSE(cars->horizontal());
  EXPECT_TRUE(cars->vertical());
  EXPECT_TRUE(cars->centerOnRelease());
  EXPECT_FALSE(cars->isEnabled());

  auto* slide = shop->FindChild("Slide")->GetComponent<TweenPosition>();
  EXPECT_EQ(slide->ease, Ease::Custom);
  EXPECT_EQ(slide->to, Vec3(0, 100, 0));
  // Keys of two numbers and of four load side by side. The exact comparison below works because
  // 0.5 is the time of the middle key, so nothing is interpolated.
  ASSERT_EQ(slide->curve.keys().size(), 3u);
  EXPECT_EQ(slide->curve.Evaluate(0.5f), 0.9f);
}

TEST_F(UiTemplates, ActionsFromATemplateRunOnClick) {
  GameObject* garage = Make("Garage");
  auto* controller = garage->AddComponent<OperationCounter>(std::initializer_list<const char*>{"BuyCar"});
  scene().RegisterController(controller);
  GameObject* shop = Build("Ui/Shop", kShop);
  GameObject* buy = shop->FindChild("BuyButton");
  // The counter is added after the template is built, so the action has to find "Ping" when the
  // click runs it, not at load.
  auto* self = buy->AddComponent<OperationCounter>(std::initializer_list<const char*>{"Ping"});
  EXPECT_TRUE(buy->GetComponent<Button>()->Click());
  EXPECT_EQ(self->Count("Ping"), 1);
  EXPECT_EQ(controller->Count("BuyCar"), 1);

  // The disabled fade plays once enabled, and its ping-pong never finishes.
  auto* fade = shop->GetComponent<TweenAlpha>();
  // The template left the tween disabled, so it is rewound and started by hand.
  fade->ResetToBeginning();
  fade->PlayForward();
  // At 60 steps a second, 0.1 s is 6 steps and 0.25 s is 15. That stops the ping-pong at its far
  // end, alpha 1; more steps would bring it back down.
  Step(6 + 15);  // delay 0.1 s, then 0.25 s
  EXPECT_NEAR(shop->GetComponent<Panel>()->alpha(), 1.f, 1e-3f);
  // The fade's onFinished would ping this same counter, so a count still at 1, from the click,
  // shows that it did not fire.
  EXPECT_EQ(self->Count("Ping"), 1);
}

TEST_F(UiTemplates, BadFieldsAreReportedWithFileObjectAndField) {
  struct Case {
    const char* component;
    const char* message;
  };
  // Each message is only the start of what is logged after the object's name, so the real text may
  // go on, for instance to list what is accepted.
  const Case cases[] = {
      {R"({ "type": "Sprite", "anchor": "Middle" })", "field \"anchor\": unknown anchor \"Middle\""},
      {R"({ "type": "Sprite", "alpha": "half" })", "field \"alpha\": expected a number"},
      {R"({ "type": "Sprite", "color": [1, 0] })", "field \"color\": expected a colour"},
      {R"({ "type": "Label", "overflow": "Wrap" })", "field \"overflow\": unknown overflow \"Wrap\""},
      {R"({ "type": "Button", "target": "Nowhere" })", "field \"target\": no object at path \"Nowhere\""},
      {R"({ "type": "Button", "onClick": [ { "target": "X" } ] })",
       "field \"onClick\": each entry needs an \"operation\""},
      {R"({ "type": "TweenAlpha", "ease": "Wobbly" })", "field \"ease\": unknown ease \"Wobbly\""},
      {R"({ "type": "TweenAlpha", "style": "Bounce" })", "field \"style\": unknown loop style \"Bounce\""},
      {R"({ "type": "TweenAlpha", "curve": [[0]] })", "field \"curve\": expected each key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const std::string text = std::string(R"({ "name": "Broken", "components": [ )") + c.component + " ] }";
    // A new capture for each case, opened before Build, keeps one case's message from satisfying
    // the next.
    ScopedLogCapture log;
    GameObject* o = Build("Ui/Broken", text.c_str());
    // ASSERT ends the whole test, so a null object here also skips the remaining cases; a missing
    // message below fails only its own case.
    ASSERT_NE(o, nullptr);  // the object is still made
    EXPECT_TRUE(log.Contains(std::string("Ui/Broken: object \"Broken\", ") + c.message));
  }
}

}  // namespace
}  // namespace rl
