// test_window.cpp — the SDL window: size, context kind, close requests, events reaching the
// callback and the event sinks, the full-screen key, and frame pacing without vsync (offscreen
// video driver, so no X server is needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/input/event_sink.h"
#include "platform/render/window.h"

namespace rl {
namespace {

// Opens hidden windows on SDL's offscreen driver, pushes made-up events into SDL's queue and
// checks what PumpEvents does with them. An event takes effect only when the window is pumped, so
// each test pushes, pumps and then looks at the window's state or at what its callback or sinks
// counted. Tests are skipped where no OpenGL context can be created. The later ones share a
// fixture that opens a fresh window for each test and drains its opening events first.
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
  // epoxy gives the version as major times ten plus minor, so this asks for at least OpenGL ES 3.0
  // or desktop OpenGL 3.3.
  EXPECT_GE(epoxy_gl_version(), w->gles() ? 30 : 33);

  int seen = 0;
  // Clears what opening the window queued and shows that no user event was among it, so the count
  // of 1 below comes from the pushed event alone.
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
  // The return value turns false once a close is requested, which lets a main loop use PumpEvents
  // as its condition.
  EXPECT_FALSE(w->PumpEvents());
  EXPECT_TRUE(w->closeRequested());
}

struct CountingSink : EventSink {
  int user = 0, all = 0;
  bool HandleEvent(const SDL_Event& e) override {
    ++all;
    user += e.type == SDL_USEREVENT;
    // Reports user events as used, so the sink test can tell whether a used event is withheld from
    // later sinks.
    return e.type == SDL_USEREVENT;
  }
};

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  // Key code and scancode are both filled in, as in a real key press, so the event works whichever
  // of the two a handler reads.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return e;
}

class HiddenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.hidden = true;
    o.vsync = false;
    window = Window::Create(o);
    // A skip in SetUp also keeps the test body from running, so the tests can use window without a
    // null check.
    if (!window) GTEST_SKIP() << "no OpenGL context can be created on this machine";
    window->PumpEvents();  // what opening the window queued
  }
  std::unique_ptr<Window> window;
};

TEST_F(HiddenWindow, HandsEveryEventToEachSink) {
  CountingSink a, b;
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  SDL_PushEvent(&user);
  // The null entry in the middle must be passed over without stopping delivery to b.
  EXPECT_TRUE(window->PumpEvents({&a, nullptr, &b}));
  EXPECT_EQ(a.user, 2);
  EXPECT_EQ(b.user, 2) << "an event one sink used still reaches the next";
  // Totals are compared with each other, not with a fixed number, since the driver may queue
  // events of its own.
  EXPECT_EQ(a.all, b.all);
}

TEST_F(HiddenWindow, F11TogglesFullScreenOnceAPress) {
  // The starting state is remembered, not assumed, and the later checks are relative to it.
  const bool before = window->fullscreen();
  SDL_Event f11 = KeyDown(SDLK_F11), repeat = KeyDown(SDLK_F11, /*repeat=*/true), other = KeyDown(SDLK_F10);
  SDL_PushEvent(&other);
  window->PumpEvents();
  EXPECT_EQ(window->fullscreen(), before);
  SDL_PushEvent(&f11);
  // Sent in the same pump as the press, as a held key would: only the first of the two may toggle.
  SDL_PushEvent(&repeat);
  window->PumpEvents();
  if (window->fullscreen() == before) GTEST_SKIP() << "this video driver cannot change full screen";
  EXPECT_TRUE(window->TakeResized());
  SDL_PushEvent(&f11);
  window->PumpEvents();
  EXPECT_EQ(window->fullscreen(), before);
}

TEST_F(HiddenWindow, PacesToTheDisplayRateWithoutVsyncUnlessUncapped) {
  ASSERT_FALSE(window->vsync());
  const int display = window->refreshRate();
  // With no cap set, pacing follows the display, or 60 when the display reports no usable rate.
  EXPECT_EQ(window->pacedRate(), display > 0 ? display : 60);
  window->SetFrameCap(30);
  EXPECT_EQ(window->pacedRate(), 30);
  // The cap has three meanings: a positive value is the rate itself, 0 follows the display, and a
  // negative value turns pacing off, reported as 0.
  window->SetFrameCap(-1);
  EXPECT_EQ(window->pacedRate(), 0);
  // Where the driver takes vsync the swap does the waiting; where it refuses, the cap does.
  window->SetFrameCap(0);
  const bool accepted = window->SetVsync(true);
  EXPECT_EQ(window->vsync(), accepted);
  // With vsync on, the paced rate must be 0, or the loop would wait twice per frame.
  EXPECT_EQ(window->pacedRate(), accepted ? 0 : (display > 0 ? display : 60));
}

}  // namespace
}  // namespace rl
