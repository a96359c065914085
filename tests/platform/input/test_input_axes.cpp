// test_input_axes.cpp — named axes and buttons read through the action map that registers
// itself, and nothing without one.
#include "platform/input/input_axes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/action_map.h"

namespace rl {
namespace {

SDL_Event Key(Uint32 type, SDL_Scancode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  return e;
}

TEST(InputAxes, ReadTheActionMapByNameWhileItLives) {
  EXPECT_EQ(InputAxes::source(), nullptr);
  EXPECT_EQ(InputAxes::GetAxis("Vertical"), 0.f);
  EXPECT_FALSE(InputAxes::GetButtonDown("Cancel"));
  {
    ActionMap map;
    EXPECT_EQ(InputAxes::source(), &map);
    map.NewFrame();
    map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_FLOAT_EQ(InputAxes::GetAxis("Vertical"), 1.f);
    EXPECT_FLOAT_EQ(InputAxes::GetAxis("Horizontal"), -1.f);
    EXPECT_FLOAT_EQ(InputAxes::GetAxis("Jump"), 1.f);
    EXPECT_TRUE(InputAxes::GetButtonDown("Cancel"));
    EXPECT_FALSE(InputAxes::GetButtonDown("Camera"));
    EXPECT_EQ(InputAxes::GetAxis("NoSuchAxis"), 0.f);
    // Brake against throttle: the axis is their difference.
    map.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_S));
    EXPECT_FLOAT_EQ(InputAxes::GetAxis("Vertical"), 0.f);
    map.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_FLOAT_EQ(InputAxes::GetAxis("Vertical"), -1.f);
    // Pressed only in the frame it went down.
    map.NewFrame();
    EXPECT_FALSE(InputAxes::GetButtonDown("Cancel"));
  }
  EXPECT_EQ(InputAxes::source(), nullptr);
  EXPECT_EQ(InputAxes::GetAxis("Horizontal"), 0.f);
}

}  // namespace
}  // namespace rl
