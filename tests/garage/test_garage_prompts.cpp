// The garage's prompts: every one has a way out, the web addresses come from the settings
// file and only web addresses are opened, the follow reward is paid once, and the storage
// permission flow.
#include <fstream>

#include "core/web_pages.h"
#include "game_fixture.h"
#include "garage/ask_permission_button.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "save/save_keys.h"

namespace redline::test {

class GaragePrompts : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    rl::Device::SetOpenUrlEnabled(false);  // record the address, start no browser
  }
  void TearDown() override {
    rl::Device::SetOpenUrlEnabled(true);
    GameTest::TearDown();
  }
  MainGarageManager* Garage() {
    Load("MainGarage");
    Frames(2);
    MainGarageManager::Instance->PrivacyPolicyAccept();
    MainGarageManager::Instance->DisableCareerCreatedParent();  // the first launch's welcome
    return MainGarageManager::Instance;
  }
  // Presses the button of that name as a player would.
  void Press(const std::string& name) {
    rl::Button* b = Find<rl::Button>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->gameObject()->activeInHierarchy()) << name;
    b->Click();
  }
  bool Shown(const std::string& name) {
    rl::GameObject* o = engine->Find(name);
    return o && o->activeInHierarchy();
  }
};

// Every prompt closes with its own button and with Escape (GoBack), and nothing else moves.
TEST_F(GaragePrompts, EveryPromptHasAWayOut) {
  MainGarageManager* g = Garage();
  struct Case {
    const char* panel;
    std::function<void()> open;
    const char* closeButton;
  };
  const std::vector<Case> cases = {
      {"messageParent", [g] { g->OpenMessage("Hello"); }, "messageOkButton"},
      {"mainWarningParent", [g] { g->MainWarning("Careful"); }, "mainWarningCloseButton"},
      {"exitGameConfirmation", [g] { g->ExitGameButton(); }, "exitGameNoButton"},
      {"askForEnyingParent", [g] { g->AskForEnying(); }, "enyingCloseButton"},
      {"askForFollowingParent", [g] { g->AskForFollowing(); }, "followCloseButton"},
      {"newCareerCreatedParent", [g] { g->ShowCareerCreatedParent(); }, "newCareerCloseButton"},
  };
  for (const Case& c : cases) {
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(c.panel) + (escape ? " by Escape" : " by its button"));
      c.open();
      Frames(2);
      EXPECT_TRUE(Shown(c.panel));
      if (escape) {
        g->GoBack();
      } else {
        Press(c.closeButton);
      }
      Frames(30);  // the message box fades out first
      EXPECT_FALSE(Shown(c.panel));
      EXPECT_TRUE(Shown("firstMenuParent"));
      EXPECT_FALSE(engine->quitRequested());
    }
  }
  // A "?" beside a setting explains it; OK or Escape close the explanation, not the settings.
  g->OpenSettings();
  for (bool escape : {false, true}) {
    Press("cameraViewDistanceQuestion");
    Frames(2);
    ASSERT_TRUE(Shown("questionParent"));
    EXPECT_EQ(Find<rl::Label>("questionLabel")->text(), "How far behind the car the camera follows on the map.");
    if (escape) {
      g->GoBack();
    } else {
      Press("questionOkButton");
    }
    EXPECT_FALSE(Shown("questionParent"));
    EXPECT_TRUE(Shown("settingsParent"));
  }
  g->BackButton();
  // The message box shows its text; leaving the game quits.
  g->OpenMessage("  This is your test car.");
  EXPECT_EQ(g->ui.messageLabel->text(), "  This is your test car.");
  g->ExitGameButton();
  Press("exitGameYesButton");
  EXPECT_TRUE(engine->quitRequested());
}

// The garage's dialogs are opaque, so the screen behind never shows through their text.
TEST_F(GaragePrompts, DialogBoxesAreOpaque) {
  Garage();
  for (const char* box : {"buyConfirmationBox", "messageBox", "newCareerCreatedParentBox", "exitGameConfirmationBox",
                          "askForEnyingParentBox", "questionParentBox"}) {
    rl::GameObject* o = engine->Find(box);
    ASSERT_NE(o, nullptr) << box;
    EXPECT_FLOAT_EQ(o->GetComponent<rl::Sprite>()->color().a, 1) << box;
  }
}

// A new player is welcomed once the privacy policy is accepted, and LET'S GO says where to start
// and that progress is kept; the next start of the garage welcomes nobody.
TEST_F(GaragePrompts, ANewPlayerIsWelcomedOnceAndToldWhereToStart) {
  Load("MainGarage");
  Frames(2);
  MainGarageManager* g = MainGarageManager::Instance;
  EXPECT_FALSE(Shown("newCareerCreatedParent")) << "the privacy policy comes first";
  g->PrivacyPolicyAccept();
  Frames(2);
  EXPECT_TRUE(Shown("newCareerCreatedParent"));
  Press("newCareerOkButton");
  Frames(2);
  EXPECT_FALSE(Shown("newCareerCreatedParent"));
  EXPECT_TRUE(Shown("messageParent"));
  EXPECT_EQ(g->ui.messageLabel->text(),
            "  This is your test car to help you start driving. Complete the available challenges and drive to the "
            "Car Shop to buy your first car. Good luck!");
  EXPECT_TRUE(Shown("careerWillBeSavedParent")) << "the saved-progress strip";
  Frames(200);
  EXPECT_FALSE(Shown("careerWillBeSavedParent")) << "for 2.5 s";
  Load("MainGarage");
  Frames(2);
  EXPECT_FALSE(Shown("newCareerCreatedParent")) << "a returning player";
  MainGarageManager::Instance->PrivacyPolicyAccept();
  EXPECT_FALSE(Shown("newCareerCreatedParent"));
}

// The review prompt walks its steps, each step shown alone, and every step can be closed.
TEST_F(GaragePrompts, TheReviewPromptWalksItsSteps) {
  MainGarageManager* g = Garage();
  const WebPages pages = WebPages::Load();
  ASSERT_EQ(pages.networks.size(), 3u);
  auto only = [&](const char* step) {
    for (const char* s :
         {"askForEnyingPivot", "notEnyingPivot", "enyingPivot", "enyingFollowPivot", "thanksForEnyingPivot"})
      EXPECT_EQ(Shown(s), std::string(s) == step) << s << " while " << step << " is the step";
  };
  g->AskForEnying();
  only("askForEnyingPivot");
  Press("enyingNoButton");
  only("notEnyingPivot");
  Press("notEnyingWebsiteButton");
  EXPECT_EQ(rl::Device::lastOpenedUrl(), pages.website);
  Press("notEnyingCloseButton");
  EXPECT_FALSE(Shown("askForEnyingParent"));
  // Yes: the review request (its page, or not), then the networks, then thanks.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    g->AskForEnying();
    Press("enyingYesButton");
    only("enyingPivot");
    Press(i == 0 ? "reviewButton" : "noReviewButton");
    if (i == 0) {
      EXPECT_EQ(rl::Device::lastOpenedUrl(), pages.website) << "the review page";
    }
    only("enyingFollowPivot");
    Press("enyingFollow" + std::to_string(i));
    EXPECT_EQ(rl::Device::lastOpenedUrl(), pages.network(size_t(i)));
    only("thanksForEnyingPivot");
    Press("thanksForEnyingClose");
    EXPECT_FALSE(Shown("askForEnyingParent"));
  }
  // The follow prompt: a network's page, then thanks.
  g->AskForFollowing();
  Press("follow1");
  EXPECT_EQ(rl::Device::lastOpenedUrl(), pages.network(1));
  EXPECT_TRUE(Shown("thanksForFollowingPivot"));
  EXPECT_FALSE(Shown("askForFollowingPivot"));
  Press("thanksForFollowingClose");
  EXPECT_FALSE(Shown("askForFollowingParent"));
}

// The settings' pages and the follow reward open the addresses of the settings file; the
// reward is paid once.
TEST_F(GaragePrompts, PagesOpenTheSettingsFileAddressesAndTheRewardIsPaidOnce) {
  MainGarageManager* g = Garage();
  const WebPages pages = WebPages::Load();
  EXPECT_EQ(pages.privacyPolicy.rfind("https://", 0), 0u);
  g->OpenSettings();
  Press("privacyPolicyButton");
  EXPECT_EQ(rl::Device::lastOpenedUrl(), pages.privacyPolicy);
  Press("websiteButton");
  EXPECT_EQ(rl::Device::lastOpenedUrl(), pages.website);
  g->BackButton();
  g->OpenInstagramFromRewarded();
  EXPECT_EQ(rl::Device::lastOpenedUrl(), pages.follow);
  EXPECT_EQ(SaveData::GetInt(keys::kDiamond), 5);
  EXPECT_EQ(SaveData::GetInt(keys::kInstagramFollowed), 1);
  EXPECT_EQ(g->ui.diamondLabel->text(), "5");
  g->OpenInstagramFromRewarded();
  EXPECT_EQ(SaveData::GetInt(keys::kDiamond), 5);
}

// Only http and https addresses are opened, never through a shell; a settings file with other
// addresses keeps them out.
TEST_F(GaragePrompts, OnlyWebAddressesAreOpened) {
  for (const char* bad :
       {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf ~", "", "ftp://x.org", "https://a.org/\nsecond line"}) {
    EXPECT_FALSE(rl::Device::OpenURL(bad)) << bad;
  }
  EXPECT_TRUE(rl::Device::OpenURL("https://example.org/a?b=c&d=e"));
  EXPECT_EQ(rl::Device::lastOpenedUrl(), "https://example.org/a?b=c&d=e");

  // A content folder of its own with a settings file of wrong addresses.
  const std::filesystem::path content = dataDir / "content";
  std::filesystem::create_directories(content / "Misc");
  std::ofstream(content / "Misc/WebPages.json")
      << R"json({"privacyPolicy": "file:///etc/passwd", "website": "https://ok.example.org/",
            "follow": "https://x.org/ $(reboot)", "networks": ["https://n.example.org/", 5]})json";
  engine = std::make_unique<rl::Engine>(content);
  const WebPages pages = WebPages::Load();
  EXPECT_EQ(pages.privacyPolicy, "");
  EXPECT_EQ(pages.website, "https://ok.example.org/");
  EXPECT_EQ(pages.follow, "");
  ASSERT_EQ(pages.networks.size(), 2u);
  EXPECT_EQ(pages.network(0), "https://n.example.org/");
  EXPECT_EQ(pages.network(1), "");
  EXPECT_EQ(pages.network(7), "");
}

// On a desktop the storage permission is always held: the button's request answers granted
// and the garage starts again. A denial (as a phone could answer) counts and shows the right
// panel: from the button the denied panel, asked automatically the ask panel again.
TEST_F(GaragePrompts, StoragePermission) {
  MainGarageManager* g = Garage();
  EXPECT_TRUE(AskPermissionButton::CheckPermissions());
  EXPECT_FALSE(Shown("permissionRequiredWindowParent")) << "the game's content is readable";
  EXPECT_TRUE(Shown("mainButtonsParent"));
  auto* button = engine->Find("askPermissionButton")->GetComponent<AskPermissionButton>();
  ASSERT_NE(button, nullptr);
  button->Denied(1);
  EXPECT_EQ(SaveData::GetInt(keys::kDeniedPermission), 1);
  EXPECT_TRUE(Shown("permissionRequiredWindowParent"));
  EXPECT_TRUE(Shown("permissionDeniedParent"));
  EXPECT_FALSE(Shown("permissionAskParent"));
  button->Denied(0);
  EXPECT_EQ(SaveData::GetInt(keys::kDeniedPermission), 2);
  EXPECT_FALSE(Shown("permissionDeniedParent"));
  EXPECT_TRUE(Shown("permissionAskParent"));
  button->Denied(7);
  EXPECT_EQ(SaveData::GetInt(keys::kDeniedPermission), 3);
  EXPECT_TRUE(Shown("permissionAskParent"));
  EXPECT_FALSE(engine->quitRequested());
  button->Denied(1);
  Press("permissionQuitButton");
  EXPECT_TRUE(engine->quitRequested()) << "the denied panel's QUIT ends the game";
  Press("askPermissionAgainButton");
  Frames(2);
  EXPECT_TRUE(Shown("thanksForPermissionParent"));
  EXPECT_FALSE(Shown("permissionRequiredWindowParent"));
  EXPECT_EQ(SaveData::GetInt(keys::kDeniedPermission), 4);
  const MainGarageManager* before = g;
  for (int i = 0; i < 120 && MainGarageManager::Instance == before; ++i) Frames(1);
  EXPECT_NE(MainGarageManager::Instance, before) << "the garage was made again";
  EXPECT_EQ(engine->activeScene()->name(), "MainGarage");
}

}  // namespace redline::test
