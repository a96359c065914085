// test_pause_menu.cpp — the kit's pause menu in the race: pausing stops time and sound and
// gives them back, its buttons leave for the garage or the race again, and its round button
// takes presses only on its face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_test_world.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/log.h"
#include "platform/ui/sprite.h"
#include "racingkit/kit_event_system.h"
#include "racingkit/main_menu.h"
#include "racingkit/menu_pause.h"
#include "racingkit/toggle.h"

namespace redline::racingkit::test {
namespace {

struct PausableRace : KitWorld {
  std::vector<std::string> opened;
  Toggle* toggle = nullptr;
  MainMenu* menu = nullptr;
  PausableRace() : KitWorld("RaceTrack") {
    RegisterRacingKit(engine, [this](const std::string& s) { opened.push_back(s); });
    toggle = scene().Find("pauseToggle")->GetComponent<Toggle>();
    menu = scene().FindComponent<MainMenu>();
    engine.Frame(1.f / 60);  // Start
  }
  ~PausableRace() { RegisterRacingKit(engine); }
};

TEST(PauseMenu, PausingStopsTimeAndSoundAndResumingGivesThemBack) {
  PausableRace r;
  ASSERT_NE(r.toggle, nullptr);
  ASSERT_NE(r.menu, nullptr);
  rl::AudioListener::SetVolume(0.8f);
  r.engine.time().timeScale = 1;
  rl::GameObject* panel = r.scene().Find("PausePanel");
  EXPECT_FALSE(panel->activeSelf());
  r.toggle->Click();
  EXPECT_EQ(r.engine.time().timeScale, 0.f);
  EXPECT_EQ(rl::AudioListener::volume(), 0.f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(r.menu->menuPause()->paused());
  // Game time stands still while paused.
  const double t = r.engine.time().time;
  r.engine.Frames(30);
  EXPECT_EQ(r.engine.time().time, t);
  ASSERT_TRUE(r.engine.Invoke("Resume"));
  EXPECT_EQ(r.engine.time().timeScale, 1.f);
  EXPECT_FLOAT_EQ(rl::AudioListener::volume(), 0.8f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(r.toggle->isOn());
  // The named operation toggles it too (what Escape does through the event system).
  ASSERT_TRUE(r.engine.Invoke("TogglePause"));
  EXPECT_EQ(r.engine.time().timeScale, 0.f);
  ASSERT_TRUE(r.engine.Invoke("TogglePause"));
  EXPECT_EQ(r.engine.time().timeScale, 1.f);
}

TEST(PauseMenu, LeavingClosesThePauseAndGoesThroughTheGamesSceneOpener) {
  PausableRace r;
  r.toggle->Click();
  ASSERT_TRUE(r.engine.Invoke("Garage"));
  EXPECT_EQ(r.engine.time().timeScale, 1.f);
  ASSERT_EQ(r.opened.size(), 1u);
  EXPECT_EQ(r.opened[0], "MainGarage");
  r.toggle->Click();
  ASSERT_TRUE(r.engine.Invoke("SceneLoad"));
  EXPECT_EQ(r.opened.back(), "RaceTrack");
  EXPECT_EQ(r.engine.time().timeScale, 1.f);
}

TEST(PauseMenu, TheSceneGetsAnInputEventSystemForcedActive) {
  PausableRace r;
  KitEventSystem* events = KitEventSystem::Find(r.scene());
  ASSERT_NE(events, nullptr);
  auto* module = events->gameObject()->GetComponent<StandaloneInputModule>();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->forceModuleActive);
  // Without a keyboard (headless) nothing is pressed.
  EXPECT_FALSE(module->Process());
}

TEST(PauseMenu, RoundButtonTakesPressesOnlyOnItsFace) {
  PausableRace r;
  EXPECT_FLOAT_EQ(r.toggle->alphaHitTestMinimumThreshold, 0.1f);
  EXPECT_TRUE(r.toggle->AcceptsHit({0.5f, 0.5f}));
  EXPECT_TRUE(r.toggle->AcceptsHit({0.5f, 0.1f}));
  EXPECT_FALSE(r.toggle->AcceptsHit({0.03f, 0.03f}));  // the corner, outside the circle
}

TEST(PauseMenu, AnImageThatCannotBeReadIsReported) {
  KitWorld w;
  rl::ScopedLogCapture log;
  rl::GameObject* o = w.scene().CreateObject("pause");
  o->AddComponent<rl::Sprite>()->SetSpriteName("RaceTrack/NoSuchPicture");
  auto* t = o->AddComponent<Toggle>();
  o->AddComponent<MenuPause>();
  w.engine.Frame(1.f / 60);
  EXPECT_TRUE(log.Contains("needs an image with a readable texture"));
  EXPECT_EQ(t->alphaHitTestMinimumThreshold, 0.f);
  EXPECT_TRUE(t->AcceptsHit({0.01f, 0.01f}));
}

}  // namespace
}  // namespace redline::racingkit::test
