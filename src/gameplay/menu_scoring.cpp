// menu_scoring.cpp — drifts and jumps measured in metres, their praise texts, the cash bonus,
// the nitro refill and the car's best scores.
// Operations: MeasureJump, LandJump, AccumulateDrift, ShowCashBonus (main loop steps),
// HoldScoringUntilDriven / ReleaseScoringOnceDriven (a car just placed scores nothing until driven),
// StartedScore, DriftingScore, JumpedScore, FinishedJumpScore, FinishedScore, FinalizeDrifting,
// CashBonusArea, CashBonusAreaEnter, CashBonusAreaExit, ExitCashBonus, ExtraNos and the popups'
// Disable… operations. Closing a drift or a jump also keeps the map card's records: the map's
// best score and its total drift.
//
// A drift and a jump are never open together: a jump is not measured while a drift is open, and
// drifting does not count while a jump is open. A drift pays 2 cash a metre beyond the point
// where its bonus started (past 20 m), a jump 10 cash a metre (past 10 m).
#include <algorithm>

#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/car_collision.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
constexpr rl::Color kWhite{1, 1, 1, 1};
constexpr rl::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr rl::Color kGreen{0, 1, 0, 1};
constexpr rl::Color kRed{1, 0, 0, 1};
constexpr rl::Color kMagenta{1, 0, 1, 1};
constexpr rl::Color kCyan{0, 1, 1, 1};
constexpr rl::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A missing label is ignored, so the callers can pass their references without checking them.
void SetPraise(rl::Label* label, const rl::Color& color, const char* text) {
  if (!label) return;
  label->SetColor(color);
  label->SetText(text);
}

bool Shown(const rl::Ref<rl::GameObject>& o) { return o && o->activeSelf(); }
constexpr float kDrivenKmh = 5;  // speed under the driver's own throttle that ends a placement's hold

// The map being driven, for its card in the garage's maps list (the Freeroam world is map "010").
std::string MapID() {
  const std::string& id = TheManager::scene.currentMapID;
  return id.empty() ? std::string("010") : id;
}

// The map's best score: the longest drift or jump closed on it, in whole metres.
void RecordMapBest(float metres) {
  const int rounded = TheManager::Nearest(metres);
  const std::string key = keys::MapBestScore(MapID());
  if (rounded > SaveData::GetInt(key)) SaveData::SetInt(key, rounded);
}
}  // namespace

// ---- Main loop steps ----

void MenuController::HoldScoringUntilDriven() {
  // A score still open (a jump stopped by a hit, then the reset) closes as it stands.
  if (score.jumpActivated) FinishedJumpScore();
  else if (score.driftActivated) FinishedScore();
  score.heldUntilDriven = true;
  score.driftActivated = score.jumpActivated = false;
  score.scoreToShow = 0;
}

void MenuController::ReleaseScoringOnceDriven() {
  if (!score.heldUntilDriven) return;
  const rl::VehicleController* vc = TheManager::handles.carController.get();
  // Driven: the driver's own throttle (or reverse) has the car rolling.
  if (vc && (vc->gasInput > 0.05f || vc->brakeInput > 0.05f) && vc->speed() > kDrivenKmh) score.heldUntilDriven = false;
}

void MenuController::MeasureJump() {
  CarCollision* cc = carCollision();
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!cc || !car || score.heldUntilDriven) return;
  if (cc->grounded || !cc->firstTimeGrounded || cc->touched || resetingCar || restartingCar || score.driftActivated)
    return;
  score.scoreToShow = glm::distance(score.jumpedPoint, car->transform().position());
  JumpedScore();
  score.jumpActivated = true;
  score.scoreType = "jump";
  if (score.scoreToShow > 5 && !Shown(scoreUi.scorePopupParent)) StartedScore();
}

// Closes the jump at the first step on the ground. The flag is cleared after the score is booked,
// and a second call finds it false and does nothing.
void MenuController::LandJump() {
  CarCollision* cc = carCollision();
  if (!cc || !score.jumpActivated || score.driftActivated || !cc->grounded) return;
  FinishedJumpScore();
  score.jumpActivated = false;
}

void MenuController::AccumulateDrift() {
  const rl::VehicleController* vc = TheManager::handles.carController.get();
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!vc || !car || score.heldUntilDriven) return;
  if (vc->drifting() && !score.jumpActivated) {
    const rl::Vec3 p = car->transform().position();
    if (!score.driftActivated) {
      score.prevDriftPoint = p;
      score.driftActivated = true;
    }
    score.scoreToShow += glm::distance(score.prevDriftPoint, p) * score.driftMultiplier;
    score.prevDriftPoint = p;
    if (score.driftEventMode && wrong.wrongWay) {
      score.scoreToShow = 0;
    } else if (score.scoreToShow > 3 && !Shown(scoreUi.scorePopupParent)) {
      StartedScore();
      score.scoreType = "drift";
    }
    DriftingScore();
  } else if (!vc->drifting() && score.driftActivated) {
    StartSequence(FinalizeDrifting());
  }
}

// Gives the driver a second to link slides. A car that is drifting when the wait ends keeps its
// score: 40 m before a short break and 15 m after it can count as one drift of 55 m.
rl::Sequence MenuController::FinalizeDrifting() {
  co_await rl::WaitSeconds(1);
  const rl::VehicleController* vc = TheManager::handles.carController.get();
  // Both tests must come after the wait, since the drift may have been closed or taken up again
  // meanwhile. With no car controller left the drift is still closed.
  if (!score.driftActivated || (vc && vc->drifting())) co_return;
  FinishedScore();
  score.driftActivated = false;
  // Outside extreme mode, drift handling lasts only until the drift is closed, and then the grip
  // settings are put back.
  if (!TheManager::scene.driftExtremeMode) {
    TheManager::scene.driftMode = false;
    if (rl::VehicleController* car = TheManager::handles.carController.get()) car->ApplyGripSettings();
  }
}

// ---- Popup and praise ----

void MenuController::StartedScore() {
  rl::GameObject* popup = scoreUi.scorePopupParent.get();
  if (!popup) return;
  if (auto* fade = popup->GetComponent<rl::TweenAlpha>()) fade->SetEnabled(false);
  if (auto* panel = popup->GetComponent<rl::Panel>()) panel->SetAlpha(1);
  popup->SetActive(true);
  TheManager::ScaleTweener(popup);
  rl::GameObject* scale = scoreUi.scorePopupParentScale.get();
  if (!score.driftEventMode) {
    if (score.jumpXActivated) {
      score.jumpXStarted = true;
      if (scale) scale->transform().SetLocalScale(rl::Vec3(1.4f));
      ShowJumpXAttempt();
    } else if (scale) {
      scale->transform().SetLocalScale(rl::Vec3(1));
    }
  } else {
    if (scale) scale->transform().SetLocalScale(rl::Vec3(1.2f));
    if (wrong.wrongWay) {
      popup->SetActive(false);
      score.scoreToShow = 0;
    }
  }
}

// The thresholds are tested in rising order and each match overwrites the one before. At 120 m the
// tests for 20, 50 and 100 all pass, and "AMAZING DRIFT!" remains. From 5 to 20 m none matches and
// the label keeps its earlier text.
void MenuController::DriftingScore() {
  rl::Label* type = scoreUi.scoreTypeLabel.get();
  rl::Label* multiplier = scoreUi.driftMultiplierLabel.get();
  if (auto* l = scoreUi.scoreLabel.get()) l->SetColor(kWhite);
  const float s = score.scoreToShow;
  if (s < 5) {
    SetPraise(type, kWhite, "DRIFT");
    if (multiplier) multiplier->gameObject()->SetActive(false);
  }
  if (s > 20) {
    SetPraise(type, kYellow, "GOOD DRIFT!");
    if (multiplier) multiplier->gameObject()->SetActive(false);
    // The start is taken once, at the first step past 20 m, for example at 20.4. The flag keeps
    // later steps from moving it, and from moving a start set by CashBonusAreaEnter.
    if (!score.cashBonusActive) {
      score.cashBonusActive = true;
      score.bonusStartedScore = s;
    }
  }
  if (s > 50) SetPraise(type, kGreen, "AWESOME DRIFT!");
  if (s > 100) SetPraise(type, kRed, "AMAZING DRIFT!");
  if (s > 200) SetPraise(type, kMagenta, "INSANE DRIFT!");
  if (s > 500) SetPraise(type, kCyan, "OUTRAGEOUS DRIFT!");
  if (s > 1000) SetPraise(type, kRed, "WOW!!!");
  if (auto* l = scoreUi.scoreLabel.get()) l->SetText(FormatN0(s) + " m");
}

// Works like DriftingScore, with lower thresholds. The bonus opens past 10 m. Its start is stored
// here too, but CashBonusArea pays a jump for its whole distance.
void MenuController::JumpedScore() {
  rl::Label* type = scoreUi.scoreTypeLabel.get();
  const float s = score.scoreToShow;
  if (s < 10) SetPraise(type, kWhite, "JUMP");
  if (s > 10) {
    SetPraise(type, kYellow, "GOOD JUMP!");
    if (!score.cashBonusActive) {
      score.cashBonusActive = true;
      score.bonusStartedScore = s;
    }
  }
  if (s > 20) SetPraise(type, kGreen, "AWESOME JUMP!");
  if (s > 50) SetPraise(type, kRed, "AMAZING JUMP!");
  if (s > 100) SetPraise(type, kMagenta, "INSANE JUMP!");
  if (s > 200) SetPraise(type, kCyan, "OUTRAGEOUS JUMP!");
  if (s > 500) SetPraise(type, kGrey, "YOU ARE FLYING!");
  if (auto* l = scoreUi.scoreLabel.get()) l->SetText(FormatN0(s) + " m");
}

// ---- Closing a score ----

void MenuController::FinishedJumpScore() {
  if (score.cashBonusActive) {
    score.cashBonusActive = false;
    StartSequence(ExitCashBonus());
  }
  stats.jumpKM += score.scoreToShow / 1000.f;
  if (score.scoreToShow >= 1) ExtraNos();
  if (score.scoreType == "jump") RecordMapBest(score.scoreToShow);
  if (score.scoreType == "jump" && score.scoreToShow > score.bestJumpScore) {
    score.bestJumpScore = score.scoreToShow;
    SaveData::SetFloat(keys::Car(TheManager::currentCar.currentCarID, keys::kBestJump), score.bestJumpScore);
    ShowBestScore(score.bestJumpScore, "BEST JUMP!");
  }
  if (score.jumpXStarted) JudgeJumpX(score.scoreToShow);
  score.scoreToShow = 0;
}

void MenuController::FinishedScore() {
  if (score.cashBonusActive) {
    score.cashBonusActive = false;
    StartSequence(ExitCashBonus());
  }
  if (score.scoreType == "drift") {
    stats.driftKM += score.scoreToShow / 1000.f;
    // The map card's total drift (km) grows as each drift closes; its best score too.
    const std::string mapDrift = keys::MapTotalDrift(MapID());
    SaveData::SetFloat(mapDrift, SaveData::GetFloat(mapDrift) + score.scoreToShow / 1000.f);
    RecordMapBest(score.scoreToShow);
    if (score.driftEventMode) {
      score.currentDriftPoints += score.scoreToShow;
      SetDriftExtremeDashboard();
    }
    if (score.scoreToShow > score.bestDriftScore) {
      score.bestDriftScore = score.scoreToShow;
      SaveData::SetFloat(keys::Car(TheManager::currentCar.currentCarID, keys::kBestDrift), score.bestDriftScore);
      ShowBestScore(score.bestDriftScore, "BEST DRIFT!");
    }
  }
  if (score.scoreToShow >= 1) ExtraNos();
  score.scoreToShow = 0;
}

void MenuController::ShowBestScore(float best, const char* text) {
  if (auto* p = scoreUi.bestScoreParent.get()) {
    p->SetActive(true);
    TheManager::AlphaTweener(p);
  }
  if (auto* e = scoreUi.bestScoreEffect.get()) {
    TheManager::AlphaTweener(e);
    TheManager::ScaleTweener(e);
  }
  if (auto* l = scoreUi.bestScoreLabel.get()) l->SetText(FormatN0(best));
  if (auto* l = scoreUi.bestScoreTextLabel.get()) l->SetText(text);
}

// ---- Cash bonus ----

void MenuController::ShowCashBonus() {
  // The pivot is reset only when the panel is about to appear. ExitCashBonus left it moved and
  // faded, and its tweens must be disabled first or they would overwrite the alpha and position
  // set here. A panel already on screen just gets its new amount.
  if (rl::GameObject* parent = scoreUi.cashBonusParent.get(); parent && !parent->activeSelf()) {
    if (rl::GameObject* pivot = scoreUi.bonusCashPivot.get()) {
      if (auto* t = pivot->GetComponent<rl::TweenAlpha>()) t->SetEnabled(false);
      if (auto* t = pivot->GetComponent<rl::TweenPosition>()) t->SetEnabled(false);
      if (auto* w = pivot->GetComponent<rl::Widget>()) w->SetAlpha(1);
      pivot->transform().SetLocalPosition(rl::Vec3(0));
    }
    parent->SetActive(true);
  }
  CashBonusArea();
}

void MenuController::CashBonusArea() {
  if (score.scoreType == "drift")
    score.bonusCashTemp = TheManager::Nearest((score.scoreToShow - score.bonusStartedScore) * 2);
  else if (score.scoreType == "jump") score.bonusCashTemp = TheManager::Nearest(score.scoreToShow * 10);
  if (auto* l = scoreUi.bonusCashLabel.get()) l->SetText(FormatN0(score.bonusCashTemp));
}

// Starts the bonus at the present score, whatever the distance, so a drift is paid only for the
// metres added after this point.
void MenuController::CashBonusAreaEnter() {
  score.cashBonusActive = true;
  score.bonusStartedScore = score.scoreToShow;
}

// Leaving without an open bonus does nothing, so a bonus already closed by a finished score is not
// closed twice.
void MenuController::CashBonusAreaExit() {
  if (!score.cashBonusActive) return;
  score.cashBonusActive = false;
  StartSequence(ExitCashBonus());
}

// Pays the pending amount first, then gives the tweens a second before the panel is hidden.
rl::Sequence MenuController::ExitCashBonus() {
  if (rl::GameObject* pivot = scoreUi.bonusCashPivot.get()) {
    TheManager::PositionTweener(pivot);
    TheManager::AlphaTweener(pivot);
  }
  if (score.bonusCashTemp != 0) SaveData::AddInt(PlayerKey(keys::kCash), score.bonusCashTemp);
  // Zeroed right after payment and before the wait, so another run of this sequence cannot pay the
  // same cash again.
  score.bonusCashTemp = 0;
  co_await rl::WaitSeconds(1);
  // A new bonus that started meanwhile keeps its panel.
  if (!score.cashBonusActive)
    if (auto* parent = scoreUi.cashBonusParent.get()) parent->SetActive(false);
}

// ---- Nitro refill ----

void MenuController::ExtraNos() {
  rl::VehicleController* vc = TheManager::handles.carController.get();
  if (!vc) return;
  // The tank size in the performance data wins when it is above 0. Otherwise the controller's own
  // maximum is used.
  const float tank = TheManager::perf.maxNosTank > 0 ? TheManager::perf.maxNosTank : vc->maxNoS;
  score.nosDif = tank - vc->NoS;
  // Leaves on a full tank. It also guarantees that the upper bound of the clamp below is above 0,
  // as std::clamp needs bounds in order.
  if (score.nosDif <= 0) return;
  // Half a unit per metre, limited to the room left in the tank. A 60 m score gives 30, but only
  // 12 if 12 are missing.
  score.extraNos = std::clamp(score.scoreToShow * 0.5f, 0.f, score.nosDif);
  vc->NoS += score.extraNos;
  if (rl::Label* l = scoreUi.extraNosLabel.get()) {
    l->SetText("+" + FormatN0(score.extraNos));
    l->gameObject()->SetActive(true);
    TheManager::AlphaTweener(l->gameObject());
    TheManager::PositionTweener(l->gameObject());
  }
}

// ---- Popups hidden when their tweens end ----

void MenuController::DisableScorePopup() {
  // Once the popup is hidden, Shown turns false, and the next step of a score past its threshold
  // opens it again through StartedScore.
  if (auto* o = scoreUi.scorePopupParent.get()) o->SetActive(false);
}
void MenuController::DisableBestScore() {
  if (auto* o = scoreUi.bestScoreParent.get()) o->SetActive(false);
}
void MenuController::DisableExtraNosLabel() {
  if (auto* l = scoreUi.extraNosLabel.get()) l->gameObject()->SetActive(false);
}

// ---- Operations callable by name ----

void MenuController::RegisterScoringOperations() {
  ExposeAll(this, {
                      {"FinishedScore", &MenuController::FinishedScore},
                      {"CashBonusAreaEnter", &MenuController::CashBonusAreaEnter},
                      {"CashBonusAreaExit", &MenuController::CashBonusAreaExit},
                      {"DisableScorePopup", &MenuController::DisableScorePopup},
                      {"DisableBestScore", &MenuController::DisableBestScore},
                      {"DisableExtraNosLabel", &MenuController::DisableExtraNosLabel},
                  });
}

}  // namespace redline
