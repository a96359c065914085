// The event flow on the Freeroam map with its own level-0 markers and courses: the bet page's
// rule, the stake and the counters, the timer running out, retry and leave, laps, the Parkour
// skip and return, Street Show points, the boosts, and everything that could happen twice.
#include "gameplay/map_fixture.h"

#include "core/number_format.h"
#include "gameplay/events/checkpoint_keeper.h"
#include "gameplay/events/checkpoint_rotator.h"
#include "gameplay/events/timer_object.h"
#include "gameplay/world/event_properties.h"
#include "platform/ui/button.h"
#include "platform/ui/progress_bar.h"

namespace redline::test {
namespace {

using Phase = MenuController::EventPhase;

// The tests steer nothing: they pass checkpoints by calling MoveCheckpointCollider, end a run by
// writing a small value into the timer, and read the outcome from run.phase, the stored counters
// and the labels.
class MapEvents : public MapTest {
 protected:
  // The car drives into the marker: its entry panel opens.
  EventProperties* Offer(const std::string& name) {
    // Sets the record and opens the panel by direct calls, so no driving is needed; null when the
    // map has no such marker at the stored level.
    EventProperties* e = Marker(name);
    if (!e) return nullptr;
    menu()->eventProperties = e;
    menu()->ActivateEventTriggerParent();
    return e;
  }
  Phase phase() const { return menu()->run.phase; }
  // Through the bet page to the moment the player has the car.
  bool StartRun(const std::string& name) {
    // The wallet must already hold the stake, or the bet page refuses and this returns false.
    // Running comes some time after the accept, hence the wait of up to 600 frames (10 s at 60 a
    // second).
    if (!Offer(name) || !Click("startEventButton") || !Click("acceptButton")) return false;
    return FramesUntil([&] { return phase() == Phase::Running; }, 600);
  }
  // Fetched anew on each call, so after a retry a test gets the timer of the current run and not a
  // pointer kept from the last one.
  TimerObject* timer() const { return menu()->run.timerClass.get(); }
  int Int(std::string_view key) const { return SaveData::GetInt(key); }
};

TEST_F(MapEvents, TheBetPageAcceptsOnlyWhatTheWalletCovers) {
  EventProperties* e = Marker("TimeTrial0");
  ASSERT_NE(e, nullptr) << "the map places TimeTrial0 at level 0";
  // A stake of 0 would turn the first row's wallet into -1 and leave no boundary to test.
  ASSERT_GT(e->loseCash, 0);
  // The two sides of the boundary: with a stake of 500, 499 is refused and 500 accepted, leaving
  // 0. The refused row comes first because the accepted one starts the event and ends the loop.
  struct Case {
    int cash;
    bool accept;
    const char* videoLabel;
  } cases[] = {{e->loseCash - 1, false, "SPECIAL OFFER"}, {e->loseCash, true, "ONCE PER GAME DAY OFFER"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    SaveData::SetInt(keys::kCash, c.cash);
    ASSERT_NE(Offer("TimeTrial0"), nullptr);
    ASSERT_TRUE(Click("startEventButton"));
    EXPECT_EQ(phase(), Phase::Betting);
    EXPECT_EQ(engine->time().timeScale, 0.f) << "the map stands still behind the bet page";
    EXPECT_EQ(Find<rl::Button>("acceptButton")->isEnabled(), c.accept);
    EXPECT_EQ(Text("rewardedVideoBetLabel"), c.videoLabel);
    // Pressed anyway, an accept the wallet cannot cover starts nothing and takes nothing.
    Click("acceptButton");
    // Goes past the button, so the method itself has to check the wallet. In the accepted row it
    // is a second start: the stake must not be taken twice, and the count stays at 1.
    menu()->StartEvent();
    EXPECT_EQ(Cash(), c.accept ? 0 : c.cash);
    // A loss is counted as soon as the stake is taken; completing the event later turns it into a
    // win.
    EXPECT_EQ(Int(keys::kTotalLose), c.accept ? 1 : 0);
    if (c.accept) break;
    ASSERT_TRUE(Click("cancelBetButton"));
    EXPECT_EQ(phase(), Phase::None);
    EXPECT_EQ(engine->time().timeScale, 1.f);
    EXPECT_FALSE(Active("eventTriggerParent")) << "cancelled, the panel stays closed in the marker";
  }
}

TEST_F(MapEvents, ATimeTrialLeftToRunOutFailsThenRetryTakesTheStakeAgainAndLeaveKeepsIt) {
  SaveData::SetInt(keys::kCash, 10000);
  ASSERT_TRUE(StartRun("TimeTrial0"));
  const EventProperties* e = menu()->currentEvent();
  const int stake = e->loseCash;
  EXPECT_EQ(Cash(), 10000 - stake);
  ASSERT_NE(timer(), nullptr);
  EXPECT_NEAR(timer()->time, e->time, 0.5f);
  // Half a second is about 30 frames, well within the wait of 120.
  timer()->time = 0.5f;
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::Failed; }, 120));
  EXPECT_EQ(Text("timeTrialTimerLabel"), "00:00:00");
  // The phase turns to Failed before the panel has its buttons, so they need a wait of their own.
  ASSERT_TRUE(FramesUntil([&] { return Active("retryEventButton"); }, 400)) << "the failed panel offers retry";
  EXPECT_TRUE(Active("leaveEventbutton"));
  EXPECT_EQ(Text("finishedTitleLabel"), "FAILED!");

  ASSERT_TRUE(Click("retryEventButton"));
  // A retry is a new purchase with its own counted loss: with a stake of 500 the wallet goes
  // 10000, 9500, 9000 and the loss count 0, 1, 2.
  EXPECT_EQ(Cash(), 10000 - 2 * stake);
  EXPECT_EQ(Int(keys::kTotalLose), 2);
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::Running; }, 600));
  timer()->time = 0.1f;
  ASSERT_TRUE(FramesUntil([&] { return Active("leaveEventbutton"); }, 400));
  ASSERT_TRUE(Click("leaveEventbutton"));
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::None; }, 60));
  EXPECT_EQ(Cash(), 10000 - 2 * stake) << "leaving returns nothing";
  EXPECT_EQ(Int(keys::kTotalLose), 2);
  EXPECT_EQ(Int(keys::Event("TimeTrial", "0")), 0) << "the level is unchanged";
  EXPECT_TRUE(Active("TimeTrial0")) << "the marker is back";
  EXPECT_EQ(menu()->wrong.checkpointCollider.get(), nullptr) << "the course's trigger is gone";
}

TEST_F(MapEvents, ARetryTheWalletCannotCoverOpensTheBetPageAndCashNeverGoesBelowZero) {
  EventProperties* e = Marker("TimeTrial0");
  ASSERT_NE(e, nullptr);
  // With a stake of 500 this is 750: the start leaves 250, and a retry taken unchecked would leave
  // -250. An odd stake works too, as the same rounded half is expected below.
  SaveData::SetInt(keys::kCash, e->loseCash + e->loseCash / 2);  // one stake and a half
  ASSERT_TRUE(StartRun("TimeTrial0"));
  timer()->time = 0.1f;
  ASSERT_TRUE(FramesUntil([&] { return Active("retryEventButton"); }, 400));
  ASSERT_TRUE(Click("retryEventButton"));
  EXPECT_EQ(Cash(), e->loseCash / 2);
  EXPECT_TRUE(Active("acceptBetParent"));
  EXPECT_FALSE(Find<rl::Button>("acceptButton")->isEnabled());
  Click("acceptButton");
  EXPECT_EQ(Cash(), e->loseCash / 2);
  // Only the first start counts as a loss; the refused retry adds none.
  EXPECT_EQ(Int(keys::kTotalLose), 1);
  ASSERT_TRUE(Click("cancelBetButton"));
  EXPECT_EQ(phase(), Phase::None) << "cancelled after a failure, the event is left";
  EXPECT_EQ(engine->time().timeScale, 1.f);
  EXPECT_TRUE(Active("TimeTrial0"));
}

TEST_F(MapEvents, CompletingATimeTrialPaysRaisesTheLevelAndPlacesTheNextMarker) {
  SaveData::SetInt(keys::kCash, 10000);
  ASSERT_TRUE(StartRun("TimeTrial0"));
  const EventProperties* e = menu()->currentEvent();
  // Copied before the finish, because completing the event puts another marker in place;
  // afterwards e serves only for comparison. A record with lap 0 is still driven once.
  const int stake = e->loseCash, prize = e->cashReward, laps = std::max(1, e->lap);
  const int checkpoints = static_cast<int>(menu()->run.checkpoints.size());
  ASSERT_GE(checkpoints, 2);
  EXPECT_EQ(Text("totalCheckpointLabel"), std::to_string(checkpoints));
  // Two laps of five checkpoints make ten calls, the number going 0 to 4 twice. Phase and number
  // are checked before each call, so a run that finishes early is reported with its lap and
  // checkpoint.
  for (int lap = 0; lap < laps; ++lap)
    for (int k = 0; k < checkpoints; ++k) {
      ASSERT_EQ(phase(), Phase::Running) << "lap " << lap << " checkpoint " << k;
      ASSERT_EQ(menu()->run.currentCheckpointNumber, k);
      menu()->MoveCheckpointCollider();
    }
  EXPECT_EQ(phase(), Phase::Finished);
  // Paid and stored at once; the counted loss became a win.
  EXPECT_EQ(Cash(), 10000 - stake + prize);
  // With a stake of 500 and a prize of 1200 the wallet goes 10000, 9500, 10700. The level goes
  // from 0 to 1, the losses from 1 back to 0 and the wins from 0 to 1, all before another frame
  // runs.
  EXPECT_EQ(Int(keys::Event("TimeTrial", "0")), 1);
  EXPECT_EQ(Int(keys::kCurrentCompletedEventCount), 1);
  EXPECT_EQ(Int(keys::kTotalLose), 0);
  EXPECT_EQ(Int(keys::kTotalWin), 1);
  // A fail or a second finish in the same frame change nothing more.
  menu()->FailedEvent();
  menu()->FinishedEvent();
  // Leaving is ignored here too: the phase has to stay Finished until the result panel's continue
  // button is pressed.
  menu()->LeaveButton();
  EXPECT_EQ(phase(), Phase::Finished);
  EXPECT_EQ(Cash(), 10000 - stake + prize);
  EXPECT_EQ(Int(keys::kTotalWin), 1);

  ASSERT_TRUE(FramesUntil([&] { return Active("eventFinishedContinueButton"); }, 600)) << "after the count-up";
  EXPECT_EQ(Text("finishedCashLabel"), FormatN0(prize));
  ASSERT_TRUE(Click("eventFinishedContinueButton"));
  // A double press: the cash check at the end shows that the prize was not paid again.
  Click("eventFinishedContinueButton");
  ASSERT_TRUE(FramesUntil([&] { return phase() == Phase::None; }, 60));
  Frames(2);
  EventProperties* next = Marker("TimeTrial0");
  ASSERT_NE(next, nullptr) << "the level-1 marker is in place";
  EXPECT_NE(next, e);
  EXPECT_TRUE(Active("TimeTrial0"));
  EXPECT_EQ(Cash(), 10000 - stake + prize);
}

TEST_F(MapEvents, ALappedTimeTrialReturnsToTheFirstCheckpointAndColoursTheTrigger) {
  // The first Time Trial with laps at level 0.
  std::string name;
  // Markers the map does not have are passed over. At least two laps are needed, since with one
  // the last checkpoint would finish the run instead of starting a new lap.
  for (int n = 0; n < 7 && name.empty(); ++n)
    if (EventProperties* e = Marker("TimeTrial" + std::to_string(n)); e && e->lap >= 2)
      name = "TimeTrial" + std::to_string(n);
  ASSERT_FALSE(name.empty()) << "some level-0 Time Trial has laps";
  SaveData::SetInt(keys::kCash, 100000);
  ASSERT_TRUE(StartRun(name));
  const int checkpoints = static_cast<int>(menu()->run.checkpoints.size());
  // With six checkpoints, five calls make number 5, the last, the next one to reach; the sixth
  // call closes the lap and returns the number to 0.
  for (int k = 0; k < checkpoints - 1; ++k) menu()->MoveCheckpointCollider();
  EXPECT_EQ(menu()->run.currentCheckpointNumber, checkpoints - 1);
  // Red shows here on the first of several laps, so it marks the end of a lap and not just the end
  // of the run.
  EXPECT_FLOAT_EQ(menu()->run.cr->color().r, 1) << "red before the last checkpoint";
  menu()->MoveCheckpointCollider();
  EXPECT_EQ(Text("currentLapLabel"), "1");
  EXPECT_EQ(Text("completedCheckpointLabel"), "0");
  EXPECT_EQ(menu()->run.currentCheckpointNumber, 0);
  EXPECT_FLOAT_EQ(menu()->run.cr->color().g, 1) << "cyan on a new lap";
  EXPECT_FLOAT_EQ(menu()->run.cr->color().a, 0.2f);
  EXPECT_EQ(phase(), Phase::Running);
}

TEST_F(MapEvents, ExtraTimeCostsADiamondAndOpensTheMarketWithoutOne) {
  SaveData::SetInt(keys::kCash, 10000);
  SaveData::SetInt(keys::kDiamond, 1);
  ASSERT_TRUE(StartRun("TimeTrial0"));
  const float before = timer()->time;
  ASSERT_TRUE(Click("extraTimeTrialButton"));
  EXPECT_NEAR(timer()->time, before + 5, 0.1f);
  EXPECT_EQ(Int(keys::kDiamond), 0);
  EXPECT_EQ(Text("extraTimeLabel"), "EXTRA TIME:  +5 SECONDS!");
  EXPECT_EQ(Text("extraTimeTimeLabel"), "+5 secs");
  const float now = timer()->time;
  // The press at 0 diamonds must not take the count to -1. The market it opens is closed before
  // the timer is run out.
  Click("extraTimeTrialButton");
  EXPECT_NEAR(timer()->time, now, 0.1f) << "no diamond: no time";
  EXPECT_EQ(Int(keys::kDiamond), 0);
  // A boost pressed as the timer ends buys nothing.
  menu()->CloseMarket();
  // With diamonds in hand, only the ended run can be the reason for refusing the boost.
  SaveData::SetInt(keys::kDiamond, 3);
  // Less than one frame of 1/60 s, so the timer runs out within the three frames that follow.
  timer()->time = 0.01f;
  Frames(3);
  ASSERT_EQ(phase(), Phase::Failed);
  menu()->ExtraTime();
  EXPECT_EQ(Int(keys::kDiamond), 3);
}

TEST_F(MapEvents, AStreetShowCountsStreaksAndCompletesOnTheTargetOnce) {
  SaveData::SetInt(keys::kCash, 10000);
  EventProperties* e = Marker("StreetShow0");
  ASSERT_NE(e, nullptr);
  // Set before the start so that the sums below are fixed: 3000 is ten boxes of 300.
  e->requiredPointsToComplete = 3000;
  ASSERT_TRUE(StartRun("StreetShow0"));
  menu()->StreetShowPointDown(300);
  menu()->StreetShowPointDown(300);
  EXPECT_EQ(Text("smashPointLabel"), "Smash:  -600");
  EXPECT_FLOAT_EQ(Find<rl::Label>("smashPointLabel")->color().r, 1) << "red";
  // One second, short of the 2 s that close a streak, so the next box adds to the same sum: -600 +
  // 300 = -300.
  engine->Frames(60);
  menu()->StreetShowPointUp(300);
  EXPECT_EQ(Text("smashPointLabel"), "Smash:  -300");
  engine->Frames(130);
  EXPECT_FALSE(Active("smashPointParent")) << "gone 2 s after the last hit";
  // A new streak from a score of -300: eleven good boxes reach 3000.
  for (int i = 0; i < 10; ++i) menu()->StreetShowPointUp(300);
  // The label shows the streak alone. The score still carries the earlier -300 and stands at 2700,
  // so the run goes on; the eleventh box makes exactly 3000, and reaching the target is enough.
  EXPECT_EQ(Text("smashPointLabel"), "Smash:  +3000");
  EXPECT_EQ(phase(), Phase::Running);
  menu()->StreetShowPointUp(300);
  EXPECT_EQ(phase(), Phase::Finished);
  EXPECT_FLOAT_EQ(Find<rl::ProgressBar>("streetShowSlider")->value(), 1);
  const int cash = Cash();
  menu()->StreetShowPointUp(300);
  EXPECT_EQ(Cash(), cash) << "completes once";
  EXPECT_EQ(Int(keys::kTotalWin), 1);
}

TEST_F(MapEvents, AParkourSkipPutsTheCarOnTheCheckpointAndFinishesAtTheLast) {
  SaveData::SetInt(keys::kCash, 10000);
  SaveData::SetInt(keys::kDiamond, 5);
  ASSERT_TRUE(StartRun("Parkour0"));
  // This flag lies in the shared scene state, not in the run, so the finish has to clear it or it
  // would stay set in free driving.
  EXPECT_TRUE(TheManager::scene.dontApplyDownforce);
  const auto& cps = menu()->run.checkpoints;
  const int n = static_cast<int>(cps.size());
  // The steps below index the last checkpoint but one, which needs at least two.
  ASSERT_GE(n, 2);
  // A return before any checkpoint: 3 m above the marker.
  const rl::Vec3 marker = menu()->currentEvent()->transform().position();
  menu()->ReturnParkour();
  EXPECT_NEAR(car()->transform().position().y, marker.y + 3, 0.05f);
  // With six checkpoints, four calls make number 4 the next one. The first skip puts the car on
  // it, takes one diamond and moves the number to 5; the second skip, at the last checkpoint,
  // completes the event.
  for (int k = 0; k < n - 2; ++k) menu()->MoveCheckpointCollider();
  ASSERT_EQ(menu()->run.currentCheckpointNumber, n - 2);
  menu()->NextParkourCheckpoint();
  const rl::Vec3 second = cps[size_t(n - 2)]->transform().position();
  EXPECT_NEAR(car()->transform().position().x, second.x, 0.05f);
  EXPECT_NEAR(car()->transform().position().z, second.z, 0.05f);
  EXPECT_EQ(menu()->run.currentCheckpointNumber, n - 1);
  EXPECT_EQ(Int(keys::kDiamond), 4);
  EXPECT_EQ(Text("extraTimeLabel"), "MOVED TO THE NEXT CHECKPOINT!");
  menu()->NextParkourCheckpoint();
  EXPECT_EQ(phase(), Phase::Finished);
  EXPECT_FALSE(TheManager::scene.dontApplyDownforce);
  EXPECT_EQ(Int(keys::Event("Parkour", "0")), 1);
}

}  // namespace
}  // namespace redline::test
