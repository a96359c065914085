// test_action_map.cpp — keyboard and game-controller actions: values while held, presses and
// releases per frame, steering from keys and from the stick, triggers, rebinding, controllers
// going away and focus loss.
#include <optional>
#include "platform/input/action_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace rl {
namespace {

// Drives an ActionMap with hand-built SDL events and checks what the game would read from it. The
// helpers fill in a zeroed SDL_Event for a key, a controller axis or a controller button;
// HandleEvent takes it, and the tests then read value, pressed, released and active by action.
// Values follow what is held at the moment, while presses and releases gather until the next
// NewFrame, so a test calls NewFrame before the events whose edges it wants to see alone.
SDL_Event Key(Uint32 type, SDL_Scancode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Controller id 7 is the default here and in Button, so events made without an id all come from
// one controller.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID which = 7) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event Button(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID which = 7) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = which;
  e.cbutton.button = Uint8(button);
  return e;
}

// What the documented dead zone makes of a stick position, -1..1.
float PastDeadZone(float position) {
  // The travel left outside the dead zone is stretched back to the full range: a position equal to
  // dz gives 0, and full travel gives (1 - dz) / (1 - dz) = 1. There is no jump at the edge, and
  // copysign puts back the direction that abs removed.
  const float dz = ActionMap::kDefaultDeadZone;
  return std::abs(position) <= dz ? 0.f : std::copysign((std::abs(position) - dz) / (1 - dz), position);
}

TEST(ActionMap, HeldKeysGiveTheirActionAndPressesCountOncePerFrame) {
  struct Case {
    SDL_Scancode key;
    Action action;
    float value;
    std::optional<Action> also = std::nullopt;  // a second action of the same key (menus' back)
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, Action::Throttle, 1},
      {SDL_SCANCODE_UP, Action::Throttle, 1, Action::MenuUp},
      {SDL_SCANCODE_S, Action::Brake, 1},
      {SDL_SCANCODE_DOWN, Action::Brake, 1, Action::MenuDown},
      {SDL_SCANCODE_SPACE, Action::Handbrake, 1},
      {SDL_SCANCODE_LSHIFT, Action::Nitro, 1, Action::MenuFast},
      {SDL_SCANCODE_N, Action::Nitro, 1},
      {SDL_SCANCODE_C, Action::Camera, 1},
      {SDL_SCANCODE_M, Action::Map, 1},
      {SDL_SCANCODE_EQUALS, Action::ZoomIn, 1},
      {SDL_SCANCODE_MINUS, Action::ZoomOut, 1},
      {SDL_SCANCODE_ESCAPE, Action::Pause, 1, Action::Back},
      {SDL_SCANCODE_P, Action::Pause, 1},
      {SDL_SCANCODE_E, Action::GearUp, 1},
      {SDL_SCANCODE_Q, Action::GearDown, 1},
      {SDL_SCANCODE_A, Action::Steer, -1},
      {SDL_SCANCODE_RIGHT, Action::Steer, 1, Action::MenuRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ActionName(c.action)) + " " + SDL_GetScancodeName(c.key));
    // A fresh map for each row, so that nothing held or pressed in one row can show up in the
    // next.
    ActionMap map;
    map.NewFrame();
    EXPECT_EQ(map.value(c.action), 0);
    EXPECT_TRUE(map.HandleEvent(Key(SDL_KEYDOWN, c.key)));
    EXPECT_EQ(map.value(c.action), c.value);
    EXPECT_TRUE(map.pressed(c.action));
    EXPECT_TRUE(map.active(c.action));
    for (int a = 0; a < kActionCount; ++a) {
      if (Action(a) == c.action) continue;
      // An empty optional equals no action, so for keys with a single action this never matches
      // and every other action must read 0 below.
      if (Action(a) == c.also) {
        EXPECT_TRUE(map.pressed(Action(a))) << ActionName(Action(a));
        continue;
      }
      EXPECT_EQ(map.value(Action(a)), 0) << ActionName(Action(a));
    }

    map.NewFrame();  // still held: no new press, and key repeats are not presses
    map.HandleEvent(Key(SDL_KEYDOWN, c.key, /*repeat=*/true));
    EXPECT_FALSE(map.pressed(c.action));
    EXPECT_EQ(map.value(c.action), c.value);

    map.NewFrame();
    // The key goes up in a frame of its own, so the release is seen without the press from two
    // frames earlier.
    map.HandleEvent(Key(SDL_KEYUP, c.key));
    EXPECT_EQ(map.value(c.action), 0);
    EXPECT_TRUE(map.released(c.action));
    EXPECT_FALSE(map.pressed(c.action));
  }
}

TEST(ActionMap, ATapWithinOneFrameIsStillAPress) {
  ActionMap map;
  map.NewFrame();
  map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_N));
  map.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_N));
  // Both edges outlive the key itself: the value is already back to 0, yet a game that looks once
  // a frame still learns of the tap.
  EXPECT_TRUE(map.pressed(Action::Nitro));
  EXPECT_TRUE(map.released(Action::Nitro));
  EXPECT_EQ(map.value(Action::Nitro), 0);
  map.NewFrame();
  EXPECT_FALSE(map.pressed(Action::Nitro));
}

TEST(ActionMap, SteeringFromTheKeysCancelsWhenBothAreHeld) {
  ActionMap map;
  struct Step {
    SDL_Scancode key;
    bool down;
    float steer;
  };
  // The rows are one continuous sequence on one map, so their order matters. A gives -1, adding D
  // gives 0, letting go of A leaves D's 1, and so on. With LEFT and A both down a plain sum would
  // be -2, but steering must stay at -1, and letting go of one of them changes nothing.
  const Step steps[] = {
      {SDL_SCANCODE_A, true, -1},     {SDL_SCANCODE_D, true, 0},   {SDL_SCANCODE_A, false, 1},
      {SDL_SCANCODE_LEFT, true, 0},   {SDL_SCANCODE_D, false, -1}, {SDL_SCANCODE_A, true, -1},  // two lefts: still -1
      {SDL_SCANCODE_LEFT, false, -1}, {SDL_SCANCODE_A, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(SDL_GetScancodeName(s.key)) + (s.down ? " down" : " up"));
    map.HandleEvent(Key(s.down ? SDL_KEYDOWN : SDL_KEYUP, s.key));
    EXPECT_EQ(map.value(Action::Steer), s.steer);
  }
}

TEST(ActionMap, TheStickSteersPastItsDeadZoneAndTriggersGiveThrottleAndBrake) {
  ActionMap map;
  for (Sint16 raw :
       {Sint16(0), Sint16(3000), Sint16(-4000), Sint16(16384), Sint16(-16384), Sint16(32767), Sint16(-32768)}) {
    SCOPED_TRACE(raw);
    EXPECT_TRUE(map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, raw)));
    // Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so the
    // expected position is cut off at -1.
    const float position = std::max(-1.f, raw / 32767.f);
    EXPECT_NEAR(map.value(Action::Steer), PastDeadZone(position), 1e-4f);
  }
  // Relies on -32768 being the last value in the list above. Full travel must give exactly -1,
  // hence no tolerance.
  EXPECT_EQ(map.value(Action::Steer), -1);
  EXPECT_TRUE(map.active(Action::Steer));
  map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));

  // Triggers: throttle and brake, 0..1.
  map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  EXPECT_NEAR(map.value(Action::Throttle), 1, 1e-4f);
  map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384));
  // 16384 / 32767 is about 0.5, and triggers are expected to go through the same dead zone as the
  // stick.
  EXPECT_NEAR(map.value(Action::Throttle), PastDeadZone(16384 / 32767.f), 1e-4f);
  map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 24000));
  EXPECT_NEAR(map.value(Action::Brake), PastDeadZone(24000 / 32767.f), 1e-4f);
  // A held key and a half-pressed trigger: the stronger wins.
  map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  EXPECT_EQ(map.value(Action::Throttle), 1);
  map.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_W));
  // No new trigger event is sent. The map has to remember the trigger's last position while the
  // key outweighs it, and fall back to it when the key goes up.
  EXPECT_NEAR(map.value(Action::Throttle), PastDeadZone(16384 / 32767.f), 1e-4f);
}

// The left stick pushed well over moves a menu's highlight, once a push; a light touch does not.
TEST(ActionMap, TheStickPushedOverIsAMenuMoveOncePerPush) {
  struct Case {
    SDL_GameControllerAxis axis;
    Sint16 raw;
    Action move;
  };
  // SDL's vertical stick axis grows downwards, so the negative end is up.
  const Case cases[] = {{SDL_CONTROLLER_AXIS_LEFTY, -32768, Action::MenuUp},
                        {SDL_CONTROLLER_AXIS_LEFTY, 32767, Action::MenuDown},
                        {SDL_CONTROLLER_AXIS_LEFTX, -32768, Action::MenuLeft},
                        {SDL_CONTROLLER_AXIS_LEFTX, 32767, Action::MenuRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ActionName(c.move));
    ActionMap map;
    map.NewFrame();
    // An eighth of the travel: -32768 / 8 = -4096, about -0.125.
    map.HandleEvent(Axis(c.axis, Sint16(c.raw / 8)));  // a light touch
    EXPECT_FALSE(map.pressed(c.move));
    map.HandleEvent(Axis(c.axis, c.raw));
    EXPECT_TRUE(map.pressed(c.move));
    map.NewFrame();
    // SDL may report an axis again while it is held over. Only the passage from not pushed to
    // pushed is a press, so a second report of the same position must not move the highlight
    // again.
    map.HandleEvent(Axis(c.axis, c.raw));  // still held over
    EXPECT_FALSE(map.pressed(c.move));
    for (Action other : {Action::MenuUp, Action::MenuDown, Action::MenuLeft, Action::MenuRight})
      if (other != c.move) {
        EXPECT_FALSE(map.active(other)) << ActionName(other);
      }
  }
}

TEST(ActionMap, ControllerButtonsGiveActionsUntilTheControllerGoesAway) {
  ActionMap map;
  struct Case {
    SDL_GameControllerButton button;
    Action action;
    float value;
  };
  // A and B are listed twice because each drives a driving action and a menu action at once.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, Action::Nitro, 1},
      {SDL_CONTROLLER_BUTTON_B, Action::Handbrake, 1},
      {SDL_CONTROLLER_BUTTON_START, Action::Pause, 1},
      {SDL_CONTROLLER_BUTTON_Y, Action::GearUp, 1},
      {SDL_CONTROLLER_BUTTON_X, Action::GearDown, 1},
      {SDL_CONTROLLER_BUTTON_BACK, Action::Map, 1},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::Steer, -1},
      {SDL_CONTROLLER_BUTTON_B, Action::Back, 1},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::MenuDown, 1},
      {SDL_CONTROLLER_BUTTON_A, Action::Confirm, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ActionName(c.action));
    map.NewFrame();
    map.HandleEvent(Button(SDL_CONTROLLERBUTTONDOWN, c.button));
    EXPECT_EQ(map.value(c.action), c.value);
    // Holds for the D-pad's steering too, where the value is -1: a press does not depend on the
    // sign.
    EXPECT_TRUE(map.pressed(c.action));
    map.HandleEvent(Button(SDL_CONTROLLERBUTTONUP, c.button));
    EXPECT_EQ(map.value(c.action), 0);
  }
  // Two controllers: each counts; unplugging one forgets what it held.
  map.HandleEvent(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 7));
  map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 9));
  // No device-added event was sent; the two ids seen in the input events are enough to count two
  // controllers.
  EXPECT_EQ(map.controllerCount(), 2u);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  // Starts a new frame so that the release checked below can only come from the removal, as no
  // button-up event is sent for controller 7.
  map.NewFrame();
  map.HandleEvent(removed);
  EXPECT_EQ(map.value(Action::Nitro), 0);
  EXPECT_TRUE(map.released(Action::Nitro));
  // Controller 9 still holds its trigger, so only the state of the removed id may be dropped.
  EXPECT_NEAR(map.value(Action::Throttle), 1, 1e-4f);
  EXPECT_EQ(map.controllerCount(), 1u);
}

TEST(ActionMap, BindingsCanBeReplaced) {
  ActionMap map;
  map.ClearBindings();
  map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  EXPECT_EQ(map.value(Action::Throttle), 0);
  map.BindKey(SDL_SCANCODE_I, Action::Throttle);
  map.BindKey(SDL_SCANCODE_J, Action::Steer, -0.5f);
  map.BindAxis(SDL_CONTROLLER_AXIS_RIGHTY, Action::Brake, 1, 0);  // no dead zone
  map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_I));
  map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_J));
  map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_RIGHTY, 8192));
  EXPECT_EQ(map.value(Action::Throttle), 1);
  EXPECT_EQ(map.value(Action::Steer), -0.5f);
  EXPECT_TRUE(map.active(Action::Steer));  // half-way counts as active
  // With a dead zone of 0 the position passes through unstretched: 8192 / 32767 is about 0.25.
  EXPECT_NEAR(map.value(Action::Brake), 8192 / 32767.f, 1e-4f);
  map.SetDefaultBindings();
  // No key event follows the rebinding, so the value has to come from keys that were already down.
  EXPECT_EQ(map.value(Action::Throttle), 1);  // W is still down
}

TEST(ActionMap, LosingFocusLetsGoOfEverything) {
  ActionMap map;
  map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  map.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
  map.NewFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(map.HandleEvent(focus));
  EXPECT_EQ(map.value(Action::Throttle), 0);
  // The stick counts as centred although no axis event said so; otherwise the car would keep
  // steering while the window is in the background.
  EXPECT_EQ(map.value(Action::Steer), 0);
  EXPECT_TRUE(map.released(Action::Throttle));
  EXPECT_TRUE(map.released(Action::Steer));
  // Pointer events are not the actions' business.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_FALSE(map.HandleEvent(click));
}

TEST(ActionMap, NamesRoundTrip) {
  for (int a = 0; a < kActionCount; ++a) {
    SCOPED_TRACE(a);
    // Two actions sharing a name would fail here, since a name parses to just one of them.
    EXPECT_EQ(ParseAction(ActionName(Action(a))), Action(a));
  }
  // The round trip would still pass if a name changed on both sides, so one spelling is pinned
  // down.
  EXPECT_EQ(ActionName(Action::GearUp), "gearUp");
  EXPECT_EQ(ParseAction("warp"), std::nullopt);
}

}  // namespace
}  // namespace rl
