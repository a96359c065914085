// test_controls_hint.cpp — the first drive's hint of the controls: shown on a drive until
// dismissed, naming the controls of the input in use, never again once dismissed.
#include "controls/input_in_use.h"
#include "gameplay/controls_hint.h"
#include "gameplay/menu_controller.h"
#include "map_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace redline::test {

using ControlsHintTest = MapTest;

TEST_F(ControlsHintTest, ShownUntilDismissedForTheInputInUseAndNeverAgain) {
  ASSERT_TRUE(engine->Find("controlsHintParent")->activeInHierarchy()) << "a first drive";
  const struct {
    InputKind kind;
    const char* names;  // a control the text must name
  } kinds[] = {{InputKind::Keys, "SPACE HANDBRAKE"},
               {InputKind::Pad, "RT GAS"},
               {InputKind::Touch, "PEDALS"},
               {InputKind::Keys, "W GAS"}};
  for (const auto& k : kinds) {
    InputInUse::Set(k.kind);
    Frames(1);
    EXPECT_EQ(Text("controlsHintLabel"), ControlsHint::TextFor(k.kind));
    EXPECT_NE(Text("controlsHintLabel").find(k.names), std::string::npos) << k.names;
  }
  // A drive later, still there until it is put away.
  OpenMap();
  EXPECT_TRUE(engine->Find("controlsHintParent")->activeInHierarchy());
  Find<rl::Button>("controlsHintCloseButton")->Click();
  EXPECT_FALSE(engine->Find("controlsHintParent")->activeInHierarchy());
  EXPECT_EQ(SaveData::GetInt(keys::kControlsHintDismissed), 1);
  OpenMap();
  EXPECT_FALSE(engine->Find("controlsHintParent")->activeInHierarchy()) << "never again";
  InputInUse::Set(InputKind::Keys);
}

// The speed camera's too-slow panel and a running event's dashboards take the top of the screen:
// the hint steps aside while they show and comes back after, still not dismissed.
TEST_F(ControlsHintTest, StepsAsideForTheEventPanelsAtTheTopOfTheScreen) {
  rl::GameObject* hint = engine->Find("controlsHintParent");
  ASSERT_TRUE(hint->activeInHierarchy());
  MenuController* m = MenuController::Instance;
  ASSERT_NE(m, nullptr);
  rl::GameObject* tooSlow = m->eventXUi.tooSlowParent.get();
  ASSERT_NE(tooSlow, nullptr);
  tooSlow->SetActive(true);
  Frames(1);
  EXPECT_FALSE(hint->activeInHierarchy()) << "under the too-slow panel";
  tooSlow->SetActive(false);
  Frames(1);
  EXPECT_TRUE(hint->activeInHierarchy());
  rl::GameObject* damaged = m->hud.crashedWarningParent.get();
  ASSERT_NE(damaged, nullptr);
  damaged->SetActive(true);
  Frames(1);
  EXPECT_FALSE(hint->activeInHierarchy()) << "under the crashed warning";
  damaged->SetActive(false);
  Frames(1);
  EXPECT_TRUE(hint->activeInHierarchy());
  m->run.phase = MenuController::EventPhase::Running;
  Frames(1);
  EXPECT_FALSE(hint->activeInHierarchy()) << "during an event";
  m->run.phase = MenuController::EventPhase::None;
  Frames(1);
  EXPECT_TRUE(hint->activeInHierarchy());
  EXPECT_EQ(SaveData::GetInt(keys::kControlsHintDismissed), 0);
}

}  // namespace redline::test
