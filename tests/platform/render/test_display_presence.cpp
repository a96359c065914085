// test_display_presence.cpp — which environments have no display for the game's window.
#include "platform/render/display_presence.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(DisplayPresence, OnlyNoDisplayNoWaylandAndNoChosenDriverMeansNoWindow) {
  struct Case {
    const char *display, *wayland, *driver;
    bool noWindow;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},  // a console or a CI job: SDL would pick offscreen
      {"", "", "", true},                 // set but empty counts as unset
      {":0", nullptr, nullptr, false},    // X11
      {nullptr, "wayland-0", nullptr, false},
      {nullptr, nullptr, "offscreen", false},  // asked for (the GL tests)
      {nullptr, nullptr, "kmsdrm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.display ? c.display : "(unset)") + " " + (c.wayland ? c.wayland : "(unset)") + " " +
                 (c.driver ? c.driver : "(unset)"));
    const std::string why = NoDisplayReason(c.display, c.wayland, c.driver);
    EXPECT_EQ(!why.empty(), c.noWindow) << why;
  }
}

}  // namespace
}  // namespace rl
