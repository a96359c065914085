// test_ad_networks.cpp — the two rewarded-video networks: the local one's load delay, honest
// failures, the promotion's overlay, countdown, skip and reward, and the time scale it holds;
// the scripted one's answers.
#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace redline::test {

namespace {

// Every report of a network, in order.
struct Recorder {
  std::vector<std::string> events;
  // The callbacks hold this recorder's address, so it must outlive the network it listens to and
  // stay where it is. The tests declare it before the network, so it is destroyed after it.
  rl::AdListener listener() {
    rl::AdListener l;
    l.loaded = [this] { events.push_back("loaded"); };
    l.loadFailed = [this](const std::string& why) { events.push_back("loadFailed: " + why); };
    l.rewarded = [this] { events.push_back("rewarded"); };
    l.closed = [this] { events.push_back("closed"); };
    l.showFailed = [this](const std::string& why) { events.push_back("showFailed: " + why); };
    return l;
  }
};

rl::Promotion TestPromotion(float seconds) {
  rl::Promotion p;
  p.title = "TEST CAR";
  p.lines = {"ONE", "TWO"};
  p.bars = {{"SPEED", 0.5f}};
  p.seconds = seconds;
  return p;
}

}  // namespace

class LocalAdNetworkTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->RegisterScene("Empty", [](rl::Scene&) {});
    Load("Empty");  // any scene: the overlay lives among the survivors
  }
  // Advances the network and the engine together by `seconds` of real time.
  void Play(rl::LocalAdNetwork& net, float seconds) {
    // The network is updated before the engine and gets its 1/60 s directly, so a promotion counts
    // down even while it holds the time scale at 0. The loop stops at the first step past
    // `seconds`, and rounding in the float sum can add a step, so the tests leave margins such as
    // 0.1 s.
    for (float t = 0; t < seconds; t += 1.f / 60) {
      net.Update(1.f / 60);
      engine->Frame(1.f / 60);
    }
  }
};

TEST_F(LocalAdNetworkTest, LoadsAfterAShortDelayAndFailsHonestlyBeforeAndDuringAShow) {
  Recorder rec;
  rl::LocalAdNetwork net(*engine, [](bool) { return TestPromotion(20); });
  net.SetListener(rec.listener());
  net.Initialize("5f3a9c1e7", true);
  // Initialize alone starts no load, so a show at this point has nothing to play.
  net.ShowRewarded();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"showFailed: nothing loaded yet"}));
  net.LoadRewarded();
  Play(net, 0.5f);
  EXPECT_FALSE(net.IsRewardedReady()) << "still loading";
  net.ShowRewarded();
  EXPECT_EQ(rec.events.back(), "showFailed: the promotion is still loading");
  // The load is already 0.5 s old, so a further kLoadSeconds takes it past its end.
  Play(net, rl::LocalAdNetwork::kLoadSeconds);
  ASSERT_TRUE(net.IsRewardedReady());
  EXPECT_EQ(rec.events.back(), "loaded");
  net.ShowRewarded();
  EXPECT_TRUE(net.IsShowing());
  // Starting a show uses up the loaded promotion; another one needs a new LoadRewarded.
  EXPECT_FALSE(net.IsRewardedReady());
  net.ShowRewarded();
  EXPECT_EQ(rec.events.back(), "showFailed: a promotion is already playing");
}

TEST_F(LocalAdNetworkTest, AFullPromotionPaysAtItsEndAndGivesTheTimeScaleBack) {
  Recorder rec;
  rl::LocalAdNetwork net(*engine, [](bool) { return TestPromotion(16); });
  net.SetListener(rec.listener());
  net.LoadRewarded();
  Play(net, rl::LocalAdNetwork::kLoadSeconds + 0.1f);
  // A scale other than 1 tells giving back the old value from merely resetting to 1.
  engine->time().timeScale = 0.5f;
  net.ShowRewarded();
  // An engine frame without net.Update puts the overlay up while the countdown still shows the
  // full 16 s.
  Frames(1);
  ASSERT_NE(engine->Find("promotionParent"), nullptr);
  EXPECT_EQ(engine->time().timeScale, 0) << "the game stands still behind the promotion";
  EXPECT_EQ(Find<rl::Label>("promotionTitle")->text(), "TEST CAR");
  EXPECT_EQ(Find<rl::Label>("promotionCountdown")->text(), "REWARD IN 16 S");
  EXPECT_FALSE(Find<rl::Button>("promotionCloseButton")->isEnabled()) << "no skip in the first 5 s";
  Play(net, 3);
  // Called directly, not through the disabled button, so the network's own 5 s check is what
  // holds.
  net.CloseButton();
  EXPECT_TRUE(net.IsShowing()) << "the close button does nothing before 5 s";
  // 3 + 10 s played of 16 leaves 3 on the countdown.
  Play(net, 10);
  EXPECT_EQ(Find<rl::Label>("promotionCountdown")->text(), "REWARD IN 3 S");
  EXPECT_TRUE(Find<rl::Button>("promotionCloseButton")->isEnabled());
  EXPECT_EQ(Find<rl::Label>("promotionCloseLabel")->text(), "SKIP");
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "rewarded"), 0);
  // 13 + 3.5 = 16.5 s passes the end. The reward comes first; the overlay stays for
  // kEndHoldSeconds before "closed" is reported.
  Play(net, 3.5f);
  EXPECT_EQ(rec.events.back(), "rewarded");
  Play(net, rl::LocalAdNetwork::kEndHoldSeconds + 0.1f);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
  EXPECT_FALSE(net.IsShowing());
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.5f);
  EXPECT_EQ(engine->Find("promotionParent"), nullptr);
}

TEST_F(LocalAdNetworkTest, ASkipAfterFiveSecondsClosesWithoutAReward) {
  Recorder rec;
  rl::LocalAdNetwork net(*engine, [](bool) { return TestPromotion(20); });
  net.SetListener(rec.listener());
  net.LoadRewarded();
  Play(net, rl::LocalAdNetwork::kLoadSeconds + 0.1f);
  net.ShowRewarded();
  Play(net, 5.2f);
  // The click takes effect at once: "closed" and the restored time scale are checked before
  // another update, while the overlay's removal is checked one frame later.
  ASSERT_TRUE(Find<rl::Button>("promotionCloseButton")->Click());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "closed"}));
  EXPECT_FLOAT_EQ(engine->time().timeScale, 1);
  Frames(1);
  EXPECT_EQ(engine->Find("promotionParent"), nullptr);
}

TEST_F(LocalAdNetworkTest, NothingToPromoteIsALoadFailureAndTheConsentReachesTheChooser) {
  Recorder rec;
  std::vector<bool> asked;
  rl::LocalAdNetwork net(*engine, [&](bool personalised) -> std::optional<rl::Promotion> {
    asked.push_back(personalised);
    return std::nullopt;
  });
  net.SetListener(rec.listener());
  net.Initialize("5f3a9c1e7", false);
  net.LoadRewarded();
  Play(net, rl::LocalAdNetwork::kLoadSeconds + 0.1f);
  net.SetPersonalised(true);
  net.LoadRewarded();
  Play(net, rl::LocalAdNetwork::kLoadSeconds + 0.1f);
  // The chooser is asked once per load, with the consent in force for that load: false from
  // Initialize, then true from SetPersonalised.
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"loadFailed: no promotion to show", "loadFailed: no promotion to show"}));
  EXPECT_FALSE(net.IsRewardedReady());
}

TEST(ScriptedAdNetwork, AnswersAsToldOnTheNextUpdate) {
  const struct {
    const char* word;
    bool ready;
    std::vector<std::string> afterShow;
  } cases[] = {
      {"finished", true, {"rewarded", "closed"}},
      {"skipped", true, {"closed"}},
      {"failed", true, {"showFailed: the video could not be played"}},
      {"unavailable", false, {"showFailed: no video loaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Recorder rec;
    rl::ScriptedAdNetwork net;
    net.SetListener(rec.listener());
    rl::ScriptedAdNetwork::Answer a;
    ASSERT_TRUE(rl::ScriptedAdNetwork::ParseAnswer(c.word, a));
    net.SetAnswer(a);
    // No LoadRewarded is needed; the answer alone decides whether a video is ready.
    EXPECT_EQ(net.IsRewardedReady(), c.ready);
    net.ShowRewarded();
    // One update delivers the show's whole answer. The comparison covers the full list, so an
    // extra "loaded" would fail it too.
    net.Update(1.f / 60);
    EXPECT_EQ(rec.events, c.afterShow);
    EXPECT_FALSE(net.IsShowing());
  }
  rl::ScriptedAdNetwork::Answer a;
  EXPECT_FALSE(rl::ScriptedAdNetwork::ParseAnswer("maybe", a));
}

}  // namespace redline::test
