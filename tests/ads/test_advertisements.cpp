// test_advertisements.cpp — the rewarded-video wrapper: one surviving instance, readiness that
// means a loaded video, the consent answer stored beside "GDPR", the application key from
// content, what the local network promotes, the garage's handler (its warnings online and
// offline), and the cool-down the reward buttons share.
#include "ads/advertisements.h"
#include "ads/promotion_chooser.h"
#include "ads/rewarded_ad_timer.h"
#include "game_fixture.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "save/save_keys.h"

namespace redline::test {

// Each test starts in a loaded garage with the privacy policy accepted and a live wrapper. The
// wrapper is reached through a static instance and the network is swapped through a static call,
// so a test that needs a particular answer installs its own network first.
class AdsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Written before the garage loads, so the scene already finds the policy accepted when it
    // starts.
    SaveData::SetInt(keys::kAcceptPrivacyPolicy, 1);
    Load("MainGarage");
    Frames(2);
    ASSERT_NE(Advertisements::Instance, nullptr) << "the garage makes the wrapper";
  }
  void TearDown() override {
    // Reachability is set through a static call and outlives the fixture. Putting it back here
    // keeps one test's online state from changing the warning text the next one sees.
    rl::Device::SetReachability(rl::NetworkReachability::NotReachable);
    GameTest::TearDown();
  }
  // Installs a scripted network that gives answer `a`. The answer is set before the hand-over, so
  // the wrapper never holds the network without it. Ownership moves to Advertisements and the
  // returned pointer is only borrowed: after another call, use the new pointer.
  rl::ScriptedAdNetwork* Scripted(rl::ScriptedAdNetwork::Answer a) {
    auto n = std::make_unique<rl::ScriptedAdNetwork>();
    rl::ScriptedAdNetwork* raw = n.get();
    n->SetAnswer(a);
    Advertisements::UseNetwork(std::move(n));
    return raw;
  }
  std::string Text(const char* name) {
    auto* l = Find<rl::Label>(name);
    return l ? l->text() : std::string("<none>");
  }
  int Diamonds() const { return SaveData::GetInt(keys::kDiamond); }
};

TEST_F(AdsTest, OneWrapperSurvivesScenesAndASecondOneGoes) {
  Advertisements* first = Advertisements::Instance;
  EXPECT_EQ(Advertisements::Ensure(*engine), first);
  rl::GameObject* extra = engine->activeScene()->CreateObject("Advertisements2");
  extra->AddComponent<Advertisements>();
  // The extra wrapper gets one frame in which to remove itself before the lookup.
  Frames(1);
  EXPECT_EQ(Advertisements::Instance, first);
  EXPECT_EQ(engine->Find("Advertisements2"), nullptr) << "a later wrapper destroys itself";
  Load("Freeroam");
  Frames(2);
  EXPECT_EQ(Advertisements::Instance, first);
}

TEST_F(AdsTest, ReadyMeansALoadedVideoWithVideosOn) {
  Scripted(rl::ScriptedAdNetwork::Answer::Unavailable);
  EXPECT_FALSE(Advertisements::Instance->IsRewardedRedy());
  EXPECT_FALSE(Advertisements::Instance->IsInterstitialRedy());
  rl::ScriptedAdNetwork* net = Scripted(rl::ScriptedAdNetwork::Answer::Finished);
  EXPECT_TRUE(Advertisements::Instance->IsRewardedRedy());
  EXPECT_EQ(net->appKey(), "5f3a9c1e7") << "the key from Misc/AdSettings";
  // The network still has its video loaded here, so only the switch can turn readiness off. The
  // saved key is inverted: videos disabled is stored as 1.
  Advertisements::SetVideosEnabled(false);
  EXPECT_FALSE(Advertisements::Instance->IsRewardedRedy());
  EXPECT_EQ(SaveData::GetInt(keys::kRewardedVideosOff), 1);
  Advertisements::SetVideosEnabled(true);
  EXPECT_TRUE(Advertisements::Instance->IsRewardedRedy());
}

// Two keys work together: kGDPR records that the question was answered, kGDPRAccepted which answer
// it was. Declining therefore gives 1 and 0, accepting 1 and 1. The same `net` is read throughout,
// which shows that a changed answer reaches a network already installed.
TEST_F(AdsTest, TheConsentAnswerIsStoredBesideGDPRAndReachesTheNetwork) {
  rl::ScriptedAdNetwork* net = Scripted(rl::ScriptedAdNetwork::Answer::Finished);
  EXPECT_FALSE(Advertisements::ConsentAnswered());
  EXPECT_FALSE(net->personalised()) << "nothing personal before an answer";
  Advertisements::Instance->SetGDPRSettings(false);
  EXPECT_EQ(SaveData::GetInt(keys::kGDPR), 1);
  EXPECT_EQ(SaveData::GetInt(keys::kGDPRAccepted), 0);
  EXPECT_FALSE(Advertisements::PersonalisedAllowed());
  EXPECT_FALSE(net->personalised());
  engine->Invoke("AcceptGDPRButton");
  EXPECT_EQ(SaveData::GetInt(keys::kGDPR), 1);
  EXPECT_EQ(SaveData::GetInt(keys::kGDPRAccepted), 1);
  EXPECT_TRUE(net->personalised());
  // A save from before the answer was stored: "GDPR" = 1 alone reads as declined.
  SaveData::SetInt(keys::kGDPRAccepted, 0);
  EXPECT_TRUE(Advertisements::ConsentAnswered());
  EXPECT_FALSE(Advertisements::PersonalisedAllowed());
}

TEST_F(AdsTest, ThePromotionIsACarNotOwnedOnlyWithConsent) {
  // Own every car but 030: with consent it is promoted, without it the map's events are.
  for (const std::string& path : engine->resources().List("CarPrefabs")) {
    // Takes the three characters after the last slash, so a path ending in "/030" gives "030".
    // Without a slash, npos + 1 wraps to 0 and the first three characters are used.
    const std::string id = path.substr(path.find_last_of('/') + 1, 3);
    SaveData::SetInt(keys::Ownership(id), id == "030" ? 0 : 1);
  }
  auto personal = ChoosePromotion(true);
  ASSERT_TRUE(personal);
  EXPECT_EQ(personal->kicker, "NEW IN THE CAR SHOP");
  EXPECT_EQ(personal->subtitle, "60,000 CASH");
  EXPECT_GE(personal->seconds, 15);
  EXPECT_LE(personal->seconds, 30);
  auto general = ChoosePromotion(false);
  ASSERT_TRUE(general);
  EXPECT_EQ(general->title, "EVENTS AT EVERY CORNER");
  // With the last car owned there is nothing left to sell, so even the personalised choice falls
  // back to the events promotion.
  SaveData::SetInt(keys::Ownership("030"), 1);
  EXPECT_EQ(ChoosePromotion(true)->title, "EVENTS AT EVERY CORNER") << "every car owned";
}

TEST_F(AdsTest, TheGaragesFailureWarningDependsOnTheNetwork) {
  Scripted(rl::ScriptedAdNetwork::Answer::Unavailable);
  const struct {
    rl::NetworkReachability reach;
    const char* text;
  } cases[] = {
      {rl::NetworkReachability::ReachableViaLocalArea, "Loading video... Please try again later."},
      {rl::NetworkReachability::NotReachable, "Failed to show video. Check your internet connection please."},
  };
  // The network's answer is the same in both rounds; only reachability changes, so it alone
  // decides the wording.
  for (const auto& c : cases) {
    rl::Device::SetReachability(c.reach);
    engine->Invoke("ShowRewardedVideo");  // answered at once: nothing is loaded
    EXPECT_EQ(Text("mainWarningLabel"), c.text);
    // Find has to return the object even while it is inactive, since its state is read straight
    // from the result.
    EXPECT_FALSE(engine->Find("adLoadingParent")->activeSelf());
    EXPECT_EQ(Diamonds(), 0);
  }
}

// Frames are counted at 60 a second, and `value` runs from 0 just after a video to 1 when the
// cool-down is over. 40 s of 80 gives 0.5.
TEST_F(AdsTest, TheCooldownFillsOver80SecondsAndKeepsTheButtonDisabled) {
  Scripted(rl::ScriptedAdNetwork::Answer::Finished);
  auto* button = Find<rl::Button>("rewardedVideoButton");
  auto* fill = Find<rl::Sprite>("rewardedVideoCooldown");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(RewardedAdTimer::value, 1);
  EXPECT_EQ(RewardedAdTimer::opened, 1);
  EXPECT_TRUE(button->isEnabled());
  engine->Invoke("ShowRewardedVideo");
  Frames(2);
  EXPECT_EQ(Diamonds(), 1);
  EXPECT_LT(RewardedAdTimer::value, 0.01f);
  Frames(40 * 60);
  EXPECT_NEAR(RewardedAdTimer::value, 0.5f, 0.01f);
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(RewardedAdTimer::Paying());
  // About 73 s have now passed, a value near 0.91. That lies between the two thresholds: rewards
  // pay again, but the button waits for the full 80 s.
  Frames(33 * 60);
  EXPECT_TRUE(RewardedAdTimer::Paying()) << "past 72 s a reward pays again";
  EXPECT_FALSE(button->isEnabled());
  // This brings the total to about 81 s, just past the end, where the fill stops at 1.
  Frames(8 * 60);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  // The garage opened again: the cool-down state carries over, and the timer counts its start.
  Load("MainGarage");
  Frames(2);
  EXPECT_EQ(RewardedAdTimer::opened, 2);
  EXPECT_FLOAT_EQ(RewardedAdTimer::value, 1);
}

TEST_F(AdsTest, AnswersGoToTheHandlerOfTheOpenSceneAndTheRequestsType) {
  Load("Freeroam");
  Frames(2);
  std::vector<std::string> heard;
  // Builds a handler that logs its name followed by the result's number, so "double1" is the
  // double-cash handler hearing result 1.
  auto record = [&heard](const char* who) {
    return [&heard, who](Result r) { heard.push_back(who + std::to_string(int(r))); };
  };
  Advertisements::SceneHandlers h;
  h.reward = record("reward");
  h.doubleCash = record("double");
  h.zeroLose = record("zeroLose");
  // Event rewards share one handler, so the type is logged before the result: "event32" is type 3
  // with result 2.
  h.adEvent = [&heard](Result r, RewardType t) {
    heard.push_back("event" + std::to_string(int(t)) + std::to_string(int(r)));
  };
  int owner = 0;
  // Both scenes get the same recorders while only Freeroam is open. An answer delivered to both
  // would log two entries and fail the comparison with a single one.
  Advertisements::SetHandlers("Freeroam", &owner, h);
  Advertisements::SetHandlers("MainGarage", &owner, h);
  const struct {
    RewardType type;
    rl::ScriptedAdNetwork::Answer answer;
    const char* heard;
  } cases[] = {
      {RewardType::Reward, rl::ScriptedAdNetwork::Answer::Finished, "reward1"},
      {RewardType::Double, rl::ScriptedAdNetwork::Answer::Finished, "double1"},
      {RewardType::EventCash, rl::ScriptedAdNetwork::Answer::Finished, "event21"},
      {RewardType::EventDiamond, rl::ScriptedAdNetwork::Answer::Skipped, "event32"},
      {RewardType::ZeroLose, rl::ScriptedAdNetwork::Answer::Finished, "zeroLose1"},
      {RewardType::Double, rl::ScriptedAdNetwork::Answer::Unavailable, "double3"},
      {RewardType::Reward, rl::ScriptedAdNetwork::Answer::Failed, "reward3"},
  };
  for (const auto& c : cases) {
    Scripted(c.answer);
    heard.clear();
    Advertisements::Instance->ShowRewardedAd(c.type);
    Frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << int(c.type);
  }
  // A type no scene handles, and a scene that is neither the garage nor "Freeroam": nobody.
  Scripted(rl::ScriptedAdNetwork::Answer::Finished);
  heard.clear();
  Advertisements::Instance->ShowRewardedAd(RewardType::Nitro);
  Frames(2);
  EXPECT_TRUE(heard.empty());
  // The handlers refer to `heard`, a local of this test, so they are removed before it goes out of
  // scope, using the same owner address they were set with.
  Advertisements::ClearHandlers("Freeroam", &owner);
  Advertisements::ClearHandlers("MainGarage", &owner);
}

// A network that says it is ready and then never plays nor answers.
class SilentNetwork : public rl::AdNetwork {
 public:
  const char* name() const override { return "silent"; }
  void Initialize(const std::string&, bool) override {}
  void SetPersonalised(bool) override {}
  void LoadRewarded() override {}
  // Claiming to be ready lets the request get as far as ShowRewarded, which does nothing, so no
  // answer ever comes back.
  bool IsRewardedReady() const override { return true; }
  bool IsShowing() const override { return false; }
  void ShowRewarded() override {}
  void Update(float) override {}
};

TEST_F(AdsTest, ANetworkThatNeverAnswersIsAFailureAfterAFewSeconds) {
  Advertisements::UseNetwork(std::make_unique<SilentNetwork>());
  engine->Invoke("ShowRewardedVideo");
  Frames(60);
  EXPECT_TRUE(engine->Find("adLoadingParent")->activeSelf()) << "a second is not yet too long";
  // Added to the 60 frames already run, this ends one second beyond the allowed wait, so the
  // result does not hang on the exact frame of the deadline.
  Frames(int(Advertisements::kAnswerSeconds * 60));
  EXPECT_FALSE(engine->Find("adLoadingParent")->activeSelf());
  EXPECT_EQ(Text("mainWarningLabel"), "Failed to show video. Check your internet connection please.");
  EXPECT_EQ(Diamonds(), 0);
}

}  // namespace redline::test
