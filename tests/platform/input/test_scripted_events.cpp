// test_scripted_events.cpp — touches made from a script's words: SDL's own finger events, which
// the input router takes as a touch screen's.
#include "platform/input/sdl_events_named.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_router.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

namespace rl {
namespace {

// Checks that TouchEventNamed turns a phase word, a finger id, a position and a movement into an
// SDL finger event, or returns nothing and explains why in its last argument. The final test
// passes such events to a real InputRouter, to show that scripted fingers hold buttons
// independently.
TEST(ScriptedTouches, EachPhaseIsTheFingerEventSdlDelivers) {
  struct Case {
    const char* phase;
    Uint32 type;
    float pressure;
  };
  for (const Case& c :
       {Case{"down", SDL_FINGERDOWN, 1}, Case{"move", SDL_FINGERMOTION, 1}, Case{"up", SDL_FINGERUP, 0}}) {
    SCOPED_TRACE(c.phase);
    std::string why;
    const auto e = TouchEventNamed(c.phase, 7, 0.25f, 0.75f, 0.1f, -0.1f, why);
    // Has to be an ASSERT: the checks below dereference the optional.
    ASSERT_TRUE(e) << why;
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->tfinger.touchId, kScriptedTouchId);
    EXPECT_NE(e->tfinger.touchId, SDL_MOUSE_TOUCHID) << "not a touch SDL makes up from the mouse";
    EXPECT_EQ(e->tfinger.fingerId, 7);
    EXPECT_FLOAT_EQ(e->tfinger.x, 0.25f);
    EXPECT_FLOAT_EQ(e->tfinger.y, 0.75f);
    EXPECT_FLOAT_EQ(e->tfinger.dx, 0.1f);
    EXPECT_FLOAT_EQ(e->tfinger.dy, -0.1f);
    EXPECT_FLOAT_EQ(e->tfinger.pressure, c.pressure);
  }
}

TEST(ScriptedTouches, APhaseOrPlaceNoFingerHasIsRefused) {
  struct Case {
    const char* phase;
    float x, y, dx;
    const char* why;
  };
  // Each row has one thing wrong. The last has a valid position but an infinite movement, which is
  // refused with the same message as a bad place.
  const Case cases[] = {
      {"press", 0.5f, 0.5f, 0, "down, move or up"}, {"", 0.5f, 0.5f, 0, "down, move or up"},
      {"down", 1.5f, 0.5f, 0, "inside the window"}, {"down", 0.5f, -0.01f, 0, "inside the window"},
      {"move", NAN, 0.5f, 0, "inside the window"},  {"move", 0.5f, 0.5f, INFINITY, "inside the window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    std::string why;
    EXPECT_FALSE(TouchEventNamed(c.phase, 1, c.x, c.y, c.dx, 0, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// Adds nothing to EngineTest; it only gives the test its own suite name.
class ScriptedTouchRouting : public testing::EngineTest {};

TEST_F(ScriptedTouchRouting, TwoScriptedFingersHoldTwoButtonsAtOnce) {
  InputRouter router(engine);
  auto button = [&](const char* name, Vec2 offset) {
    GameObject* o = Make(name);
    o->AddComponent<Sprite>()->SetSize({160, 160});
    o->GetComponent<Sprite>()->SetOffset(offset);
    return o->AddComponent<Button>();
  };
  Button* gas = button("Gas", {500, 200});       // around (1140, 560)
  Button* steer = button("Steer", {-500, 200});  // around (140, 560)
  std::string why;
  // Positions are fractions of the 1280 x 720 screen: 1140 / 1280 is about 0.89. Finger id 0 must
  // count as a finger like any other.
  ASSERT_TRUE(router.HandleEvent(*TouchEventNamed("down", 0, 1140 / 1280.f, 560 / 720.f, 0, 0, why)));
  ASSERT_TRUE(router.HandleEvent(*TouchEventNamed("down", 1, 140 / 1280.f, 560 / 720.f, 0, 0, why)));
  EXPECT_TRUE(router.IsHeld(gas));
  EXPECT_TRUE(router.IsHeld(steer));
  ASSERT_TRUE(router.HandleEvent(*TouchEventNamed("up", 1, 140 / 1280.f, 560 / 720.f, 0, 0, why)));
  EXPECT_TRUE(router.IsHeld(gas)) << "lifting the steering finger leaves the gas held";
  EXPECT_FALSE(router.IsHeld(steer));
}

}  // namespace
}  // namespace rl
