// test_map_ads.cpp — rewarded videos in a map: the free-money markers (their offer, the cash
// by the share of event levels completed, exactly one diamond, the marker gone once its video
// starts), the doubled event prize counting from R to 2R, a reward that arrives in a map
// scene other than "Freeroam" granting nothing, and videos switched off leaving no offer.
// Also the completion statistics of EventStatus on a small content folder of its own.
#include <filesystem>
#include <fstream>

#include "ads/advertisements.h"
#include "core/number_format.h"
#include "gameplay/event_status.h"
#include "gameplay/freeroam_scene.h"
#include "gameplay/world/event_properties.h"
#include "map_fixture.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/ui/button.h"

namespace redline::test {

namespace {
void Scripted(rl::ScriptedAdNetwork::Answer a) {
  auto n = std::make_unique<rl::ScriptedAdNetwork>();
  n->SetAnswer(a);
  Advertisements::UseNetwork(std::move(n));
}

std::vector<EventProperties*> FreeMoneyMarkers(rl::Engine& engine, const char* eventNo = nullptr) {
  std::vector<EventProperties*> out;
  for (rl::GameObject* o : engine.FindObjectsWithTag("event"))
    if (auto* ep = o->GetComponent<EventProperties>(); ep && ep->eventName == "FreeMoney")
      if (!eventNo || ep->eventNo == eventNo) out.push_back(ep);
  return out;
}
}  // namespace

class MapAds : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    Scripted(rl::ScriptedAdNetwork::Answer::Finished);
    ASSERT_NE(EventStatus::Instance, nullptr);
  }
  void Click(const char* name) {
    auto* b = Find<rl::Button>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->Click()) << name;
  }
};

TEST_F(MapAds, AFreeMoneyCashMarkerOffersAndPaysByTheShareOfEventsCompleted) {
  auto cash = FreeMoneyMarkers(*engine, "0");
  ASSERT_GE(cash.size(), 4u) << "each of the four groups has a cash marker";
  EXPECT_EQ(FreeMoneyMarkers(*engine).size(), 12u);
  const struct {
    float completed;
    int pays;
  } cases[] = {{0.15f, 2000}, {0.2f, 4000}, {0.5f, 6000}, {0.85f, 10000}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].completed);
    EventStatus::Instance->totalEventCompletedPercentage = cases[i].completed;
    EventProperties* marker = cash[i];
    rl::GameObject* offer = marker->gameObject()->parent();
    // Driven into, the marker's trigger opens the offer.
    Teleport(marker->transform().position() + rl::Vec3(0, -1.4f, 0));
    Frames(3);
    ASSERT_TRUE(Active("adEventTimerParent"));
    EXPECT_TRUE(Active("adEventCashOffer"));
    EXPECT_FALSE(Active("adEventDiamondOffer"));
    EXPECT_EQ(Text("adEventCashLabel"), std::to_string(cases[i].pays));
    const int before = Cash();
    Click("adEventWatchButton");
    EXPECT_FALSE(offer->activeSelf()) << "the marker goes once its video starts";
    Frames(2);
    EXPECT_EQ(Cash() - before, cases[i].pays);
    EXPECT_FALSE(Active("adEventTimerParent"));
    EXPECT_TRUE(Active("adEventSuccessParent"));
    EXPECT_TRUE(Active("adEventCashSuccess"));
    EXPECT_EQ(Text("adEventSuccessCashLabel"), std::to_string(cases[i].pays));
    Click("adEventSuccessOk");
    Teleport({2.5f, 0.6f, -100});
    Frames(3);
  }
}

TEST_F(MapAds, AFreeMoneyDiamondMarkerPaysExactlyOneDiamondAndAFailureKeepsTheMarker) {
  auto gems = FreeMoneyMarkers(*engine, "1");
  ASSERT_FALSE(gems.empty());
  EventProperties* marker = gems[0];
  const int cash = Cash(), diamonds = SaveData::GetInt(keys::kDiamond);
  // No video loaded: the offer says so and the marker stays for another try.
  Scripted(rl::ScriptedAdNetwork::Answer::Unavailable);
  menu()->eventProperties = marker;
  engine->Invoke("ShowAdEvent");
  EXPECT_TRUE(Active("adEventDiamondOffer"));
  Click("adEventWatchButton");
  EXPECT_TRUE(marker->gameObject()->parent()->activeSelf());
  EXPECT_EQ(Text("messageLabel"), "Failed to show video. Check your internet connection please.");
  // A skipped video pays nothing and closes the offer.
  Scripted(rl::ScriptedAdNetwork::Answer::Skipped);
  Click("adEventWatchButton");
  Frames(2);
  EXPECT_FALSE(Active("adEventTimerParent"));
  EXPECT_FALSE(Active("adEventSuccessParent"));
  EXPECT_EQ(SaveData::GetInt(keys::kDiamond), diamonds);
  // Watched: one diamond, no cash.
  Scripted(rl::ScriptedAdNetwork::Answer::Finished);
  auto others = FreeMoneyMarkers(*engine, "1");
  ASSERT_FALSE(others.empty());
  menu()->eventProperties = others[0];
  engine->Invoke("ShowAdEvent");
  Click("adEventWatchButton");
  Frames(2);
  EXPECT_EQ(SaveData::GetInt(keys::kDiamond), diamonds + 1);
  EXPECT_EQ(Cash(), cash);
  EXPECT_TRUE(Active("adEventDiamondSuccess"));
  EXPECT_FALSE(Active("adEventCashSuccess"));
}

TEST_F(MapAds, ADoubledPrizePaysTheRewardAgainAndCountsFromRTo2R) {
  rl::GameObject* record = engine->activeScene()->CreateObject("testEvent");
  auto* ep = record->AddComponent<EventProperties>();
  ep->eventType = "TimeTrial";
  ep->eventNo = "0";
  ep->cashReward = 1500;
  // The result panel's offer and prize label, as the result sequence leaves them.
  rl::GameObject* offer = engine->Find("doubleCashButtonParent");
  ASSERT_NE(offer, nullptr);
  Find<rl::Label>("finishedCashLabel")->SetText("1,500");
  menu()->eventProperties = ep;
  // A skipped video pays nothing, and the hidden offer stays hidden.
  Scripted(rl::ScriptedAdNetwork::Answer::Skipped);
  const int cash = Cash();
  engine->Invoke("DoubleCashAD");
  Frames(2);
  EXPECT_EQ(Cash(), cash);
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(Text("finishedCashLabel"), "1,500");
  Scripted(rl::ScriptedAdNetwork::Answer::Finished);
  ASSERT_TRUE(menu()->IsRewardedReady());
  engine->Invoke("DoubleCashAD");
  Frames(2);
  EXPECT_EQ(Cash(), cash + 1500);
  Frames(60);
  const std::string mid = Text("finishedCashLabel");
  EXPECT_NE(mid, "1,500");
  EXPECT_NE(mid, "3,000") << "still counting after 1 s of the 2";
  Frames(75);
  EXPECT_EQ(Text("finishedCashLabel"), "3,000");
  EXPECT_EQ(Text("cashLabel"), FormatN0(Cash()));
}

TEST_F(MapAds, ARewardArrivingInAnotherMapSceneGrantsNothing) {
  engine->RegisterScene("Desert", &BuildFreeroamScene);
  Load("Desert");
  Frames(30);
  ASSERT_NE(menu(), nullptr);
  const int cash = Cash();
  engine->Invoke("ShowRewardedVideoCash");
  Frames(3);
  EXPECT_EQ(Cash(), cash);
  EXPECT_FALSE(Active("rewardAdSuccessParent"));
  // The same in "Freeroam" pays.
  OpenMap();
  Scripted(rl::ScriptedAdNetwork::Answer::Finished);
  engine->Invoke("ShowRewardedVideoCash");
  Frames(3);
  EXPECT_EQ(Cash(), cash + 1000);
}

TEST_F(MapAds, VideosSwitchedOffLeaveNoOfferInTheMap) {
  SaveData::SetInt(keys::kRewardedVideosOff, 1);
  OpenMap();
  EXPECT_TRUE(FreeMoneyMarkers(*engine).empty());
  EXPECT_FALSE(Active("rewardedVideoGameplayButtonObject"));
  EXPECT_FALSE(engine->Find("rewardedVideoButton")->activeSelf());
  EXPECT_FALSE(menu()->IsRewardedReady());
  const int cash = Cash();
  engine->Invoke("ShowRewardedVideoCash");
  engine->Invoke("DoubleCashAD");
  Frames(3);
  EXPECT_EQ(Cash(), cash);
}

// ---- EventStatus on its own content ----------------------------------------------------------

class EventStatusTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    root = dataDir / "content";
    engine.reset();
    engine = std::make_unique<rl::Engine>(root);
  }
  // A marker template for `kind` event `no` at `level`.
  void Template(int level, const char* kind, int no) {
    const auto dir = root / "Events/EventStarters" / std::to_string(level) / kind;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / (std::to_string(no) + ".json")) << "{\"name\":\"marker\"}";
  }
  EventStatus* Count() {
    engine->RegisterScene("Stats", [](rl::Scene& s) { s.CreateObject("EventStatus")->AddComponent<EventStatus>(); });
    engine->LoadSceneNow("Stats");
    engine->Frame(1.f / 60);
    return EventStatus::Instance;
  }
  std::filesystem::path root;
};

TEST_F(EventStatusTest, CountsEveryLevelTemplateAndTheLevelsBelowEachStoredLevel) {
  // 20 event levels: TimeTrial 0..3 at levels 0 and 1 (8), Parkour 0..1 at levels 0..2 (6),
  // DriftExtreme 0 at 0..1 (2), JumpX 0..1 at 0 (2), StreetShow 0 at 0 (1), SpeedCamera 0 at 0 (1);
  // a level-6 folder is not read.
  for (int level : {0, 1})
    for (int no = 0; no < 4; ++no) Template(level, "TimeTrial", no);
  for (int level : {0, 1, 2})
    for (int no = 0; no < 2; ++no) Template(level, "Parkour", no);
  for (int level : {0, 1}) Template(level, "DriftExtreme", 0);
  for (int no = 0; no < 2; ++no) Template(0, "JumpX", no);
  Template(0, "StreetShow", 0);
  Template(0, "SpeedCamera", 0);
  Template(6, "TimeTrial", 0);
  // Completed: TimeTrial 0 twice (levels 0, 1), Parkour 1 once: 3 of 20.
  SaveData::SetInt(keys::Event("TimeTrial", 0), 2);
  SaveData::SetInt(keys::Event("Parkour", 1), 1);
  EventStatus* s = Count();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->totalEventCount, 20);
  EXPECT_EQ(s->timeTrialEventCount, 8);
  EXPECT_EQ(s->parkourEventCount, 6);
  EXPECT_EQ(s->totalEventCompletedCount, 3);
  EXPECT_FLOAT_EQ(s->totalEventCompletedPercentage, 0.15f);
  EXPECT_FLOAT_EQ(s->timeTrialEventCompletedPercentage, 0.25f);
  EXPECT_EQ(MenuController::FreeMoneyCash(s->totalEventCompletedPercentage), 2000);
  // Half of them: 10 of 20 pays 6000. An event whose next level has no template counts as all
  // done, however far its stored level goes.
  SaveData::SetInt(keys::Event("TimeTrial", 1), 2);
  SaveData::SetInt(keys::Event("TimeTrial", 2), 2);
  SaveData::SetInt(keys::Event("JumpX", 0), 5);
  SaveData::SetInt(keys::Event("StreetShow", 0), 1);
  SaveData::SetInt(keys::Event("SpeedCamera", 0), 1);
  s->GetEventsStatus();
  EXPECT_EQ(s->totalEventCompletedCount, 10);
  EXPECT_FLOAT_EQ(s->totalEventCompletedPercentage, 0.5f);
  EXPECT_FLOAT_EQ(s->jumpXEventCompletedPercentage, 0.5f);
  EXPECT_FLOAT_EQ(s->streetShowEventCompletedPercentage, 1);
  EXPECT_FLOAT_EQ(s->speedCameraEventCompletedPercentage, 1);
  EXPECT_EQ(MenuController::FreeMoneyCash(s->totalEventCompletedPercentage), 6000);
  EXPECT_FLOAT_EQ(s->driftEventCompletedPercentage, 0);
}

TEST_F(EventStatusTest, NoTemplatesGiveZeroAndTheCashTableHasItsEdges) {
  EventStatus* s = Count();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->totalEventCount, 0);
  EXPECT_FLOAT_EQ(s->totalEventCompletedPercentage, 0);
  const std::pair<float, int> table[] = {{0, 2000},    {0.199f, 2000}, {0.2f, 4000}, {0.4f, 6000},
                                         {0.6f, 8000}, {0.8f, 10000},  {1, 10000}};
  for (auto [f, cash] : table) EXPECT_EQ(MenuController::FreeMoneyCash(f), cash) << f;
}

}  // namespace redline::test
