// test_car_control.cpp — the player's inputs into the kit's car: the on-screen pedals and
// arrows through their buttons, and the keyboard through the named axes.
#include <gtest/gtest.h>

#include <SDL.h>

#include "kit_test_world.h"
#include "platform/input/action_map.h"
#include "platform/ui/button.h"
#include "racingkit/car_control.h"
#include "racingkit/ui_manager.h"

namespace redline::racingkit::test {
namespace {

TEST(CarControl, OnScreenPedalsAndArrowsDriveThePlayersCar) {
  KitWorld w("RaceTrack");
  CarEngine* car = w.scene().FindComponent<UiManager>()->car[0].get();
  auto press = [&](const char* name, bool down) {
    auto* b = w.scene().Find(name)->GetComponent<rl::Button>();
    if (down) b->Press();
    else b->Release();
    w.engine.Frame(0.02f);
  };
  press("gasButton", true);
  EXPECT_FLOAT_EQ(car->_controllerThrottle, 1.f);
  press("rightButton", true);
  EXPECT_GT(car->_steer, 0.f);
  press("leftButton", true);  // both arrows: straight on
  EXPECT_EQ(car->_steer, 0.f);
  press("rightButton", false);
  EXPECT_LT(car->_steer, 0.f);
  press("leftButton", false);
  press("gasButton", false);
  EXPECT_EQ(car->_controllerThrottle, 0.f);
  press("brakeButton", true);
  EXPECT_FLOAT_EQ(car->_controllerThrottle, -1.f);
  EXPECT_FLOAT_EQ(car->BrakeInput, 1.f);
  press("brakeButton", false);
  EXPECT_EQ(car->BrakeInput, 0.f);
}

TEST(CarControl, KeyboardThroughTheNamedAxesAndTheStrongerOfTwoWins) {
  KitWorld w("RaceTrack");
  CarEngine* car = w.scene().FindComponent<UiManager>()->car[0].get();
  rl::ActionMap keys;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_D;
  keys.HandleEvent(e);
  e.key.keysym.scancode = SDL_SCANCODE_S;
  keys.HandleEvent(e);
  w.engine.Frame(0.02f);
  EXPECT_GT(car->_steer, 0.f);
  EXPECT_FLOAT_EQ(car->_controllerThrottle, -1.f);
  // A held gas pedal against the brake key: equally strong, the key wins.
  w.scene().Find("gasButton")->GetComponent<rl::Button>()->Press();
  w.engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(car->_controllerThrottle, -1.f);
}

}  // namespace
}  // namespace redline::racingkit::test
