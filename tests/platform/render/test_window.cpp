// test_window.cpp — the SDL window: size, context kind, close requests and events reaching the
// callback (offscreen video driver, so no X server is needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/window.h"

namespace rl {
namespace {

TEST(Window, OpensWithAContextAndReportsCloseRequests) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions o;
  o.width = 320;
  o.height = 180;
  o.hidden = true;
  auto w = Window::Create(o);
  if (!w) GTEST_SKIP() << "no OpenGL context can be created on this machine";
  EXPECT_EQ(w->width(), 320);
  EXPECT_EQ(w->height(), 180);
  EXPECT_EQ(w->drawableWidth(), 320);
  EXPECT_EQ(w->drawableHeight(), 180);
  EXPECT_EQ(w->gles(), !epoxy_is_desktop_gl());
  EXPECT_GE(epoxy_gl_version(), w->gles() ? 30 : 33);

  int seen = 0;
  EXPECT_TRUE(w->PumpEvents([&](const SDL_Event& e) { seen += e.type == SDL_USEREVENT; }));
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  EXPECT_TRUE(w->PumpEvents([&](const SDL_Event& e) { seen += e.type == SDL_USEREVENT; }));
  EXPECT_EQ(seen, 1) << "the callback did not get the event";
  EXPECT_FALSE(w->closeRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(w->PumpEvents());
  EXPECT_TRUE(w->closeRequested());
}

}  // namespace
}  // namespace rl
