// test_input_router.cpp — pointer input reaching the UI: clicks, releases elsewhere, hover,
// several fingers holding their own buttons, slider and scroll-view drags, disabled buttons,
// coordinates from SDL events (mouse units, normalised touches, made-up events ignored).
#include "platform/input/input_router.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/game_object.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace rl {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class InputRouterTest : public testing::EngineTest {
 protected:
  InputRouterTest() : router(engine) {}

  // A button of `size` reference pixels centred `offset` from the screen's centre.
  Button* AddButton(const char* name, Vec2 size, Vec2 offset, int* clicks, GameObject* parent = nullptr) {
    GameObject* o = Make(name, parent);
    auto* s = o->AddComponent<Sprite>();
    s->SetSize(size);
    s->SetOffset(offset);
    auto* b = o->AddComponent<Button>();
    b->SetOnClickCallback([clicks] { ++*clicks; });
    return b;
  }

  InputRouter router;
};

TEST_F(InputRouterTest, AMousePressAndReleaseOverAButtonClicksItOnce) {
  int clicks = 0;
  Button* buy = AddButton("Buy", {200, 80}, {0, 0}, &clicks);  // 540..740 x 320..400
  EXPECT_TRUE(router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360)));
  EXPECT_TRUE(buy->pressed());
  EXPECT_TRUE(router.IsHeld(buy));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(router.HandleEvent(Mouse(SDL_MOUSEMOTION, 700, 380)));  // moving within it
  EXPECT_TRUE(router.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 700, 380)));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(buy->pressed());
  EXPECT_FALSE(router.IsHeld(buy));
  EXPECT_EQ(router.pointerCount(), 0u);

  // Other mouse buttons, and mouse events SDL makes up from touches, press nothing.
  EXPECT_FALSE(router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(buy->pressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, AReleaseAwayFromTheButtonDoesNotClick) {
  int clicks = 0, otherClicks = 0;
  Button* buy = AddButton("Buy", {200, 80}, {0, 0}, &clicks);
  AddButton("Other", {200, 80}, {300, 0}, &otherClicks);  // 840..1040
  struct Case {
    const char* name;
    Vec2 releaseAt;
  };
  const Case cases[] = {{"on empty screen", {100, 100}}, {"on another button", {940, 360}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    router.PointerDown(PointerId::Mouse(), {640, 360});
    router.PointerMove(PointerId::Mouse(), c.releaseAt);
    EXPECT_TRUE(router.IsHeld(buy)) << "a held pointer keeps its button wherever it goes";
    EXPECT_TRUE(router.PointerUp(PointerId::Mouse(), c.releaseAt));
    EXPECT_FALSE(buy->pressed());
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);  // a release is no press
  // Coming back over the button before letting go still clicks.
  router.PointerDown(PointerId::Mouse(), {640, 360});
  router.PointerMove(PointerId::Mouse(), {100, 100});
  router.PointerMove(PointerId::Mouse(), {600, 350});
  router.PointerUp(PointerId::Mouse(), {600, 350});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, TwoFingersHoldTwoButtonsIndependently) {
  int gasClicks = 0, brakeClicks = 0;
  Button* gas = AddButton("Gas", {160, 200}, {500, 200}, &gasClicks);         // around (1140, 560)
  Button* brake = AddButton("Brake", {160, 200}, {-500, 200}, &brakeClicks);  // around (140, 560)
  const float W = 1280, H = 720;
  EXPECT_TRUE(router.HandleEvent(Finger(SDL_FINGERDOWN, 1, 1140 / W, 560 / H)));
  EXPECT_TRUE(router.HandleEvent(Finger(SDL_FINGERDOWN, 2, 140 / W, 560 / H)));
  EXPECT_TRUE(router.IsHeld(gas));
  EXPECT_TRUE(router.IsHeld(brake));
  EXPECT_EQ(router.pointerCount(), 2u);

  // The brake finger slides off its button: the brake stays held by that finger, the gas too.
  EXPECT_TRUE(router.HandleEvent(Finger(SDL_FINGERMOTION, 2, 640 / W, 360 / H)));
  EXPECT_TRUE(router.IsHeld(brake));
  EXPECT_TRUE(router.IsHeld(gas));
  // A third finger on the held gas button takes nothing from the first.
  EXPECT_TRUE(router.HandleEvent(Finger(SDL_FINGERDOWN, 3, 1150 / W, 570 / H)));
  EXPECT_EQ(router.HeldControl(PointerId::Finger(1, 3)), nullptr);
  EXPECT_FALSE(router.HandleEvent(Finger(SDL_FINGERUP, 3, 1150 / W, 570 / H)));  // it held nothing
  EXPECT_TRUE(router.IsHeld(gas));
  EXPECT_EQ(gasClicks, 0);

  // Lifting the gas finger over the gas clicks it and leaves the brake held.
  EXPECT_TRUE(router.HandleEvent(Finger(SDL_FINGERUP, 1, 1140 / W, 560 / H)));
  EXPECT_FALSE(router.IsHeld(gas));
  EXPECT_TRUE(router.IsHeld(brake));
  EXPECT_EQ(gasClicks, 1);
  // The brake finger lifts away from the brake: no click.
  EXPECT_TRUE(router.HandleEvent(Finger(SDL_FINGERUP, 2, 640 / W, 360 / H)));
  EXPECT_FALSE(router.IsHeld(brake));
  EXPECT_EQ(brakeClicks, 0);

  // Touches SDL makes up from the mouse are not fingers.
  EXPECT_FALSE(router.HandleEvent(Finger(SDL_FINGERDOWN, 1, 1140 / W, 560 / H, SDL_MOUSE_TOUCHID)));
  EXPECT_FALSE(router.IsHeld(gas));
}

TEST_F(InputRouterTest, DraggingASliderSetsItsValueFromThePointer) {
  GameObject* o = Make("Volume");
  o->AddComponent<Sprite>()->SetSize({400, 40});  // 440..840 x 340..380
  auto* slider = o->AddComponent<Slider>();
  std::vector<float> changes;
  slider->SetOnChangeCallback([&](float v) { changes.push_back(v); });
  struct Step {
    float x;
    float value;
  };
  EXPECT_TRUE(router.PointerDown(PointerId::Mouse(), {540, 360}));
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  const Step moves[] = {{740, 0.75f}, {1200, 1.f}, {0, 0.f}, {640, 0.5f}};  // held beyond its ends too
  for (const Step& s : moves) {
    SCOPED_TRACE(s.x);
    EXPECT_TRUE(router.PointerMove(PointerId::Mouse(), {s.x, 500}));
    EXPECT_NEAR(slider->value(), s.value, 1e-4f);
  }
  EXPECT_TRUE(router.PointerUp(PointerId::Mouse(), {640, 500}));
  EXPECT_EQ(changes.size(), 5u);
  router.PointerMove(PointerId::Mouse(), {840, 360});  // not held any more
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);

  // A vertical slider reads from the bottom.
  slider->SetDirection(SliderDirection::Vertical);
  router.PointerDown(PointerId::Mouse(), {640, 370});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  router.PointerUp(PointerId::Mouse(), {640, 370});
}

TEST_F(InputRouterTest, DisabledButtonsIgnorePressesAndLetGoWhenDisabledWhileHeld) {
  int clicks = 0;
  Button* buy = AddButton("Buy", {200, 80}, {0, 0}, &clicks);
  buy->SetIsEnabled(false);
  EXPECT_FALSE(router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360)));
  EXPECT_FALSE(buy->pressed());
  EXPECT_FALSE(router.IsHeld(buy));
  router.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 640, 360));
  EXPECT_EQ(clicks, 0);

  buy->SetIsEnabled(true);
  router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
  EXPECT_TRUE(router.IsHeld(buy));
  buy->SetIsEnabled(false);  // disabled under the finger
  EXPECT_FALSE(router.IsHeld(buy));
  router.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 640, 360));
  EXPECT_EQ(clicks, 0);

  // An inactive button is not there at all.
  buy->SetIsEnabled(true);
  buy->gameObject()->SetActive(false);
  EXPECT_FALSE(router.PointerDown(PointerId::Mouse(), {640, 360}));
  router.PointerUp(PointerId::Mouse(), {640, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, TheMouseHoversButtonsWhenNotPressed) {
  int clicks = 0;
  Button* a = AddButton("A", {200, 80}, {-300, 0}, &clicks);
  Button* b = AddButton("B", {200, 80}, {300, 0}, &clicks);
  router.HandleEvent(Mouse(SDL_MOUSEMOTION, 340, 360));
  EXPECT_TRUE(a->hovered());
  EXPECT_EQ(router.hoveredButton(), a);
  router.HandleEvent(Mouse(SDL_MOUSEMOTION, 940, 360));
  EXPECT_FALSE(a->hovered());
  EXPECT_TRUE(b->hovered());
  router.HandleEvent(Mouse(SDL_MOUSEMOTION, 640, 100));
  EXPECT_FALSE(b->hovered());
  EXPECT_EQ(router.hoveredButton(), nullptr);
  // Fingers never hover.
  router.HandleEvent(Finger(SDL_FINGERMOTION, 1, 340 / 1280.f, 0.5f));
  EXPECT_FALSE(a->hovered());
}

TEST_F(InputRouterTest, ScrollViewsFollowTheDragAndPressesOnTheirItemsBecomeDrags) {
  GameObject* view = Make("CarList");
  view->AddComponent<Sprite>()->SetSize({800, 300});
  auto* scroll = view->AddComponent<ScrollView>();
  GameObject* content = Make("Content", view);
  scroll->SetContent(content);
  int clicks = 0;
  AddButton("Car", {150, 150}, {0, 0}, &clicks, content);

  // In a window twice the reference size a drag of 100 pixels is 50 reference pixels.
  engine.screen() = {2560, 1440};
  router.PointerDown(PointerId::Mouse(), {600, 720});  // on the view, beside the car
  EXPECT_TRUE(router.IsHeld(scroll));
  router.PointerMove(PointerId::Mouse(), {700, 720});
  EXPECT_NEAR(content->transform().localPosition().x, 50, 1e-3f);
  router.PointerMove(PointerId::Mouse(), {650, 760});  // horizontal only
  EXPECT_NEAR(content->transform().localPosition().x, 25, 1e-3f);
  EXPECT_NEAR(content->transform().localPosition().y, 0, 1e-3f);
  router.PointerUp(PointerId::Mouse(), {650, 760});

  // A press on the car that travels far enough drags the list, without a click.
  const float x0 = content->transform().localPosition().x;
  const Vec2 car = Vec2(1280 + 2 * x0, 720);
  router.PointerDown(PointerId::Mouse(), car);
  EXPECT_EQ(router.HeldControl(PointerId::Mouse()), content->child(0)->GetComponent<Button>());
  router.PointerMove(PointerId::Mouse(), car + Vec2(2 * InputRouter::kDragThreshold - 4, 0));  // not yet
  EXPECT_NEAR(content->transform().localPosition().x, x0, 1e-3f);
  router.PointerMove(PointerId::Mouse(), car + Vec2(-80, 0));
  EXPECT_EQ(router.HeldControl(PointerId::Mouse()), scroll);
  EXPECT_NEAR(content->transform().localPosition().x, x0 - 40, 1e-3f);
  router.PointerUp(PointerId::Mouse(), car + Vec2(-80, 0));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, EventCoordinatesBecomeDrawablePixels) {
  int clicks = 0;
  AddButton("Corner", {100, 100}, {-590, -310}, &clicks);  // reference 0..100 x 0..100
  engine.screen() = {2560, 1440};                          // a high-DPI drawable
  router.SetWindowSize(1280, 720);                         // SDL's mouse units
  router.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 90, 90));  // 180 pixels: 90 reference
  router.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 90, 90));
  EXPECT_EQ(clicks, 1);
  // Touches are fractions of the window.
  router.HandleEvent(Finger(SDL_FINGERDOWN, 5, 50 / 1280.f, 50 / 720.f));
  const auto at = router.PointerPosition(PointerId::Finger(1, 5));
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 100, 1e-3f);
  EXPECT_NEAR(at->y, 100, 1e-3f);
  router.HandleEvent(Finger(SDL_FINGERUP, 5, 50 / 1280.f, 50 / 720.f));
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputRouterTest, LosingFocusLetsGoOfEverythingWithoutClicks) {
  int clicks = 0;
  Button* gas = AddButton("Gas", {200, 200}, {400, 0}, &clicks);
  router.PointerDown(PointerId::Finger(1, 1), {1040, 360});
  router.HandleEvent(Mouse(SDL_MOUSEMOTION, 1040, 360));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  router.HandleEvent(focus);
  EXPECT_FALSE(router.IsHeld(gas));
  EXPECT_FALSE(gas->pressed());
  EXPECT_EQ(router.pointerCount(), 0u);
  router.PointerUp(PointerId::Finger(1, 1), {1040, 360});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace rl
