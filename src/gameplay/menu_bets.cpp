// menu_bets.cpp — the stake of a staged event and two small reactions of the driving scene.
// Operations: ActivateAcceptBetParent (the bet page over the frozen, blurred map),
// DisableAcceptBetParent (cancel), BetVideoButton (a video that waives the stake, once a day),
// ReduceLoseText (the stake label counting down to 0),
// CollidedCar and LostDrift (a drift lost by a collision), CrashedCarFinished (the crashed
// engine's smoke).
//
// The page freezes the map (time scale 0) behind a blur; accepting starts the event through
// StartEvent (menu_events.cpp), which takes the stake. A wallet that cannot cover the stake
// cannot accept.
#include <algorithm>
#include <ctime>

#include "ads/advertisements.h"
#include "ads/reward_type.h"
#include "core/ui_refs.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/image_effects.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "save/save_data.h"

namespace redline {

namespace {
constexpr float kBetBlurSize = 3;
constexpr rl::Color kLost{1, 0.25f, 0.2f, 1};

void EnableCar(bool enabled) {
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->SetEnabled(enabled);
}
}  // namespace

void MenuController::ActivateAcceptBetParent() {
  const EventProperties* e = currentEvent();
  if (!e) return;
  if (run.phase != EventPhase::Offered && !(run.phase == EventPhase::Failed && run.betForRetry)) return;
  if (run.phase == EventPhase::Offered) run.phase = EventPhase::Betting;
  EnableCar(false);
  // The video that waives the stake is offered where a video can be watched.
  const bool video = BetVideoOffered();
  SetText(eventUi.acceptBetTipLabel,
          video && eventLevel != 0 ? "WATCH A VIDEO TO ACCEPT WITH ZERO CASH!" : "BIGGER RISKS MEANS BIGGER REWARDS!");
  SetActive(eventUi.rewardedVideoButtonBet, video && eventLevel != 0);
  run.zeroLose = false;

  if (rl::GameObject* page = eventUi.acceptBetParent.get()) {
    if (auto* w = page->GetComponent<rl::Widget>()) w->SetAlpha(0);
    page->SetActive(true);
    TheManager::AlphaTweener(page);
  }
  if (rl::GameObject* pivot = eventUi.acceptBetPivot.get()) TheManager::PositionTweener(pivot);
  SetActive(eventUi.firstParent, false);
  if (rl::GameObject* pivot = eventUi.firstTitlePivot.get()) TheManager::PositionTweener(pivot);
  SetText(eventUi.acceptWinCashLabel, FormatN0(e->cashReward));
  SetText(eventUi.acceptLoseCashLabel, FormatN0(e->loseCash));

  // The map stands still behind the page: blurred, silent, no time passing.
  if (rl::BlurEffect* blur = constantBlurEffect.get()) {
    blur->blurSize = kBetBlurSize;
    blur->SetEnabled(true);
  }
  EnableCarSounds(false);
  engine().time().timeScale = 0;
  SetActive(hud.gamePlayParent, false);

  rl::Button* accept = eventUi.acceptButton.get();
  if (SaveData::GetInt(keys::kCash) < e->loseCash) {
    if (accept) accept->SetIsEnabled(false);
    SetActive(eventUi.rewardedVideoButtonBet, video);
    SetText(eventUi.rewardedVideoBetLabel, "SPECIAL OFFER");
    SetText(eventUi.acceptBetTipLabel,
            video ? "WATCH A VIDEO TO JOIN THE CHALLENGE!" : "NOT ENOUGH CASH FOR THIS STAKE!");
  } else {
    if (accept) accept->SetIsEnabled(true);
    SetText(eventUi.rewardedVideoBetLabel, "ONCE PER GAME DAY OFFER");
  }
  if (rl::Button* cancel = eventUi.cancelBetButton.get()) cancel->SetIsEnabled(true);
  if (rl::GameObject* bar = hud.topBarParent.get()) {
    if (auto* w = bar->GetComponent<rl::Widget>()) w->SetAlpha(0);
    TheManager::AlphaTweener(bar);
    bar->SetActive(true);
  }
  UpdateTopBar();
  eventMenu = true;
  if (rl::Sprite* back = eventUi.loseBackground.get()) back->SetColor(eventUi.loseBackgroundColor);
}

void MenuController::DisableAcceptBetParent() {
  if (run.phase != EventPhase::Betting && !(run.phase == EventPhase::Failed && run.betForRetry)) return;
  if (run.betForRetry) {
    // Cancelled after a failed run: the event is left, its stake kept.
    run.betForRetry = false;
    eventMenu = false;
    EnableCarSounds(true);
    CancelEvent();
    return;
  }
  EnableCar(true);
  DisableBlur();
  SetActive(hud.eventTriggerParent, false);
  SetActive(hud.topBarParent, false);
  engine().time().timeScale = 1;
  SetActive(hud.gamePlayParent, true);
  EnableCarSounds(true);
  ResetCarInputs();
  eventMenu = false;
  run.zeroLose = false;
  // The panel stays closed while the car stands in the marker; leaving and coming back opens it.
  run.phase = EventPhase::None;
}

// The video that waives the stake, once a day (the local calendar's day, stored), when one is
// loaded and videos are on.
bool MenuController::BetVideoOffered() const {
  return IsRewardedReady() && SaveData::GetInt(keys::kZeroStakeVideoDay) != TodayNumber();
}

int MenuController::TodayNumber() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 1000 + local.tm_yday;
}

void MenuController::BetVideoButton() {
  if ((run.phase != EventPhase::Betting && !run.betForRetry) || !BetVideoOffered()) return;
  Advertisements::Ensure(engine())->ShowRewardedAd(RewardType::ZeroLose);
}

void MenuController::HandleShowResultZeroLose(Result result) {
  if (result != Result::Finished || (run.phase != EventPhase::Betting && !run.betForRetry)) return;
  SaveData::SetInt(keys::kZeroStakeVideoDay, TodayNumber());
  run.zeroLose = true;
  SetActive(eventUi.rewardedVideoButtonBet, false);
  if (rl::Button* accept = eventUi.acceptButton.get()) accept->SetIsEnabled(false);
  if (rl::Button* cancel = eventUi.cancelBetButton.get()) cancel->SetIsEnabled(false);
  if (run.stakeCo) StopSequence(run.stakeCo);
  run.stakeCo = StartSequence(ReduceLoseText(/*thenStart=*/true));
}

rl::Sequence MenuController::ReduceLoseText(bool thenStart) {
  const EventProperties* e = currentEvent();
  const int stake = e ? e->loseCash : 0;
  for (double v = stake; v > 0; v -= stake / 100.0) {
    SetText(eventUi.acceptLoseCashLabel, FormatN0(std::clamp(v, 0.0, double(stake))));
    co_await rl::NextFrame();
  }
  SetText(eventUi.acceptLoseCashLabel, "0");
  // The stake waived: the event starts as if accepted.
  if (thenStart && run.zeroLose) StartEvent();
}

// ---- A drift lost by a collision ----

void MenuController::CollidedCar() {
  if (!run.smallCrashClip) run.smallCrashClip = engine().resources().Load<rl::AudioClip>("Audios/Crash/Small");
  if (auto* fx = sound.effectAudioSource.get(); fx && run.smallCrashClip) fx->PlayOneShot(run.smallCrashClip, 0.5f);
  SetText(scoreUi.scoreTypeLabel, "LOST!");
  if (rl::Label* l = scoreUi.scoreTypeLabel.get()) l->SetColor(kLost);
  if (rl::Label* l = scoreUi.scoreLabel.get()) l->SetColor(kLost);
  StartSequence(LostDrift());
}

rl::Sequence MenuController::LostDrift() {
  score.scoreToShow = 0;
  score.collidedDrifting = true;
  co_await rl::WaitSeconds(1);
  score.collidedDrifting = false;
  SetActive(scoreUi.scorePopupParent, false);
}

// ---- The crashed engine ----

void MenuController::CrashedCarFinished() {
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car) return;
  if (rl::GameObject* old = run.crashFinishedSmoke.get()) engine().Destroy(old);
  run.crashFinishedSmoke =
      rl::Instantiate("Misc/EngineCrashedSmoke", car, car->transform().position(), car->transform().rotation());
}

// ---- Operations callable by name ----

void MenuController::RegisterBetOperations() {
  ExposeAll(this, {
                      {"ActivateAcceptBetParent", &MenuController::ActivateAcceptBetParent},
                      {"DisableAcceptBetParent", &MenuController::DisableAcceptBetParent},
                      {"CollidedCar", &MenuController::CollidedCar},
                      {"CrashedCarFinished", &MenuController::CrashedCarFinished},
                      {"ReduceLoseText",
                       [](MenuController& m) {
                         if (m.run.stakeCo) m.StopSequence(m.run.stakeCo);
                         m.run.stakeCo = m.StartSequence(m.ReduceLoseText(/*thenStart=*/false));
                       }},
                      {"BetVideoButton", &MenuController::BetVideoButton},
                      {"LostDrift", [](MenuController& m) { m.StartSequence(m.LostDrift()); }},
                  });
}

}  // namespace redline
