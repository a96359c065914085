// menu_ads.cpp — rewarded videos in a map: the reward buttons of the driving HUD and the pause
// menu (1,000 cash, paced by the shared cool-down), the double-cash offer after an event, and
// the free-money markers (cash by the share of event levels completed, or one diamond).
// Every request goes through Advertisements; its answers come back to HandleShowResult,
// HandleShowResultDoubleCash and ShowAdEventCompleted while "Freeroam" is the open scene.
//
// A video finished inside the cool-down pays nothing, and the success panel then says so; a
// skipped or failed video says why. With videos switched off ("RewardedVideosOff") no button
// and no offer is shown, and nothing waits on a video.
//
// Operations (callable by name): ShowRewardedVideoCash, ShowRewardedVideoDiamond, DoubleCashAD,
// ShowAdEvent (the marker in `eventProperties`), ShowAdEventOkey, ShowAdEventClose,
// CloseRewardAdSuccess. Also: HandleShowResult, HandleShowResultDoubleCash,
// ShowAdEventCompleted, IsRewardedReady, RefreshRewardButtons, FreeMoneyCash.
//
// Sections: the reward buttons, double cash, free-money markers, registration.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "ads/advertisements.h"
#include "ads/rewarded_ad_timer.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/event_status.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace redline {

namespace {

constexpr int kVideoCash = 1000;
constexpr const char* kFailedNoNetwork = "Failed to show video. Check your internet connection please.";
constexpr const char* kFailedLoading = "Loading video... Please try again later.";
constexpr const char* kSkipped = "Video was skipped!";

void Show(const rl::Ref<rl::GameObject>& o, bool on) {
  if (rl::GameObject* g = o.get()) g->SetActive(on);
}

void FadeIn(rl::GameObject* o) {
  if (!o) return;
  if (auto* w = o->GetComponent<rl::Widget>()) w->SetAlpha(0);
  o->SetActive(true);
  TheManager::AlphaTweener(o);
}

template <class T>
T* OrFind(rl::Ref<T>& ref, const char* name) {
  if (!ref) {
    if (rl::GameObject* o = rl::Engine::Get().Find(name)) {
      if constexpr (std::is_same_v<T, rl::GameObject>) ref = o;
      else ref = o->GetComponent<T>();
    }
  }
  return ref.get();
}

}  // namespace

// ---- The reward buttons ----------------------------------------------------------------------

bool MenuController::IsRewardedReady() const {
  return Advertisements::Instance && Advertisements::Instance->IsRewardedRedy();
}

void MenuController::ShowRewardedVideoCash() {
  if (!Advertisements::VideosEnabled()) return;
  Advertisements::Ensure(engine())->ShowRewardedAd(RewardType::Reward);
}

// The same video and the same cash reward as ShowRewardedVideoCash.
void MenuController::ShowRewardedVideoDiamond() { ShowRewardedVideoCash(); }

void MenuController::HandleShowResult(Result result) {
  if (result != Result::Finished) {
    VideoNotWatched(result);
    return;
  }
  RewardedAdTimer::Tick();
  const bool paid = RewardedAdTimer::Paying();
  if (paid) SaveData::AddInt(PlayerKey(keys::kCash), kVideoCash);
  AfterRewardedVideo(/*restartCooldown=*/true);
  if (paid) {
    ShowRewardSuccess("+" + FormatN0(kVideoCash) + " CASH");
  } else {
    // The cool-down started again: the next paid reward is a whole cool-down away.
    ShowRewardSuccess("VIDEO WATCHED, NO CASH: THE LAST REWARD WAS TOO RECENT. NEXT ONE IN " +
                      std::to_string(int(RewardedAdTimer::kCooldownSeconds)) + " S");
  }
}

// The interface split after a paid-for video: from the driving HUD its button goes for the
// rest of the process; from the pause menu its button waits for the cool-down.
void MenuController::AfterRewardedVideo(bool restartCooldown) {
  const bool hudShown = hud.gamePlayParent && hud.gamePlayParent->activeSelf() && !paused;
  if (hudShown) {
    Show(scoreUi.rewardedVideoGameplayButtonObject, false);
    TheManager::visit.rewardedGameplayWatched = true;
  } else if (rl::Button* b = adUi.rewardedVideoButton.get()) {
    b->SetIsEnabled(false);
  }
  // One cool-down for every reward button: a reward from either restarts it.
  if (restartCooldown) RewardedAdTimer::Restart();
  UpdateTopBar();
}

void MenuController::VideoNotWatched(Result result) {
  if (result == Result::Skipped) OpenMessage(kSkipped);
  else if (result == Result::Failed)
    OpenMessage(rl::Device::reachability() == rl::NetworkReachability::NotReachable ? kFailedNoNetwork
                                                                                    : kFailedLoading);
}

void MenuController::ShowRewardSuccess(const std::string& text) {
  if (rl::Label* l = adUi.rewardAdSuccessLabel.get()) l->SetText(text);
  FadeIn(scoreUi.rewardAdSuccessParent.get());
}

void MenuController::CloseRewardAdSuccess() {
  Show(scoreUi.rewardAdSuccessParent, false);
  Show(adUi.adEventSuccessParent, false);
}

// ---- Double cash ----------------------------------------------------------------------------

void MenuController::DoubleCashAD() {
  if (rl::GameObject* o = OrFind(adUi.doubleCashButtonParent, "doubleCashButtonParent")) o->SetActive(false);
  if (!Advertisements::VideosEnabled()) return;
  Advertisements::Ensure(engine())->ShowRewardedAd(RewardType::Double);
}

void MenuController::HandleShowResultDoubleCash(Result result) {
  if (result != Result::Finished) {
    VideoNotWatched(result);
    return;
  }
  const EventProperties* ep = eventProperties.get();
  const int reward = ep ? ep->cashReward : 0;
  SaveData::AddInt(PlayerKey(keys::kCash), reward);
  AfterRewardedVideo(/*restartCooldown=*/false);
  StopSequence(adUi.doubleCashCo);
  adUi.doubleCashCo = StartSequence(DoubleCashCo(reward));
}

// The prize label counts from R to 2R and the wallet from its old value to the new one over
// 2 s of real time (the result panel stands over a paused map).
rl::Sequence MenuController::DoubleCashCo(int reward) {
  if (rl::GameObject* p = OrFind(adUi.finishedCashPivot, "finishedCashPivot")) TheManager::ScaleTweener(p);
  if (rl::GameObject* c = OrFind(adUi.cashBackground, "cashBackground")) TheManager::ColorTweener(c);
  const std::string cashKey = PlayerKey(keys::kCash);
  const double r = reward;
  for (double t = 0; t < 1; t += engine().time().unscaledDeltaTime * 0.5) {
    if (rl::Label* l = OrFind(adUi.finishedCashLabel, "finishedCashLabel"))
      l->SetText(FormatN0(std::clamp(r + t * r, r, 2 * r)));
    if (rl::Label* l = hud.cashLabel.get()) l->SetText(FormatN0(double(SaveData::GetInt(cashKey)) - r + t * r));
    co_await rl::NextFrame();
  }
  if (rl::Label* l = OrFind(adUi.finishedCashLabel, "finishedCashLabel")) l->SetText(FormatN0(2 * r));
  if (rl::Label* l = hud.cashLabel.get()) l->SetText(FormatN0(SaveData::GetInt(cashKey)));
}

// ---- Free-money markers ---------------------------------------------------------------------

int MenuController::FreeMoneyCash(float f) {
  if (f < 0.2f) return 2000;
  if (f < 0.4f) return 4000;
  if (f < 0.6f) return 6000;
  if (f < 0.8f) return 8000;
  return 10000;
}

namespace {
int FreeMoneyCashNow() {
  return MenuController::FreeMoneyCash(EventStatus::Instance ? EventStatus::Instance->totalEventCompletedPercentage
                                                             : 0);
}
}  // namespace

void MenuController::ShowAdEvent(EventProperties* record) {
  if (!record || !Advertisements::VideosEnabled()) return;
  adUi.adEventTemp = record;
  rl::GameObject* panel = adUi.adEventTimerParent.get();
  FadeIn(panel);
  if (rl::GameObject* pivot = adUi.adEventTimerPivot.get()) TheManager::PositionTweener(pivot);
  const bool cash = record->eventNo == "0";
  Show(adUi.adEventCashOffer, cash);
  Show(adUi.adEventDiamondOffer, !cash);
  if (cash)
    if (rl::Label* l = adUi.adEventCashLabel.get()) l->SetText(std::to_string(FreeMoneyCashNow()));
}

void MenuController::ShowAdEventOkey() {
  EventProperties* record = adUi.adEventTemp.get();
  if (!record) return;
  RewardType type;
  if (record->eventNo == "0") type = RewardType::EventCash;
  else if (record->eventNo == "1") type = RewardType::EventDiamond;
  else return;
  // The marker goes only when a video really starts: with none loaded the offer stays and
  // says so, and the marker can be tried again.
  if (!IsRewardedReady()) {
    VideoNotWatched(Result::Failed);
    return;
  }
  if (rl::GameObject* marker = record->gameObject()->parent()) marker->SetActive(false);
  else record->gameObject()->SetActive(false);
  Advertisements::Instance->ShowRewardedAd(type);
}

void MenuController::ShowAdEventClose() { Show(adUi.adEventTimerParent, false); }

void MenuController::ShowAdEventCompleted(Result result, RewardType rewardType) {
  Show(adUi.adEventTimerParent, false);
  if (result != Result::Finished) {
    VideoNotWatched(result);
    return;
  }
  const bool diamond = rewardType == RewardType::EventDiamond;
  Show(adUi.adEventCashSuccess, !diamond);
  Show(adUi.adEventDiamondSuccess, diamond);
  if (diamond) {
    SaveData::AddInt(PlayerKey(keys::kDiamond), 1);
  } else {
    const int amount = FreeMoneyCashNow();
    if (rl::Label* l = adUi.adEventSuccessCashLabel.get()) l->SetText(std::to_string(amount));
    SaveData::AddInt(PlayerKey(keys::kCash), amount);
  }
  SaveData::Flush();
  FadeIn(adUi.adEventSuccessParent.get());
  UpdateTopBar();
  adUi.adEventTemp = nullptr;
}

// ---- Registration -----------------------------------------------------------------------------

void MenuController::RegisterAdOperations() {
  ExposeAll(this, {
                      {"ShowRewardedVideoCash", &MenuController::ShowRewardedVideoCash},
                      {"ShowRewardedVideoDiamond", &MenuController::ShowRewardedVideoDiamond},
                      {"DoubleCashAD", &MenuController::DoubleCashAD},
                      {"ShowAdEventOkey", &MenuController::ShowAdEventOkey},
                      {"ShowAdEventClose", &MenuController::ShowAdEventClose},
                      {"CloseRewardAdSuccess", &MenuController::CloseRewardAdSuccess},
                      // The car's trigger handler names it with the marker's record in `eventProperties`.
                      {"ShowAdEvent", [](MenuController& m) { m.ShowAdEvent(m.eventProperties.get()); }},
                  });

  Advertisements::Ensure(engine());
  Advertisements::SceneHandlers h;
  h.reward = [this](Result r) { HandleShowResult(r); };
  h.doubleCash = [this](Result r) { HandleShowResultDoubleCash(r); };
  h.adEvent = [this](Result r, RewardType t) { ShowAdEventCompleted(r, t); };
  h.zeroLose = [this](Result r) { HandleShowResultZeroLose(r); };
  Advertisements::SetHandlers(gameObject()->scene()->name(), this, std::move(h));

  RefreshRewardButtons();
}

void MenuController::RefreshRewardButtons() {
  const bool on = Advertisements::VideosEnabled();
  Show(scoreUi.rewardedVideoGameplayButtonObject, on && !TheManager::visit.rewardedGameplayWatched);
  Show(scoreUi.rewardedVideoButton, on);
}

void MenuController::ForgetAdHandlers() {
  if (rl::Scene* s = gameObject() ? gameObject()->scene() : nullptr) Advertisements::ClearHandlers(s->name(), this);
}

}  // namespace redline
