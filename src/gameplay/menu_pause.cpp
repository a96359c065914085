// menu_pause.cpp — stopping the drive: the pause menu over a frozen, blurred picture of the map,
// and the market overlay (the bank screen) over driving, the pause menu or an event panel.
// Operations: PauseGame, PlayGame, DisableBlur, OpenMarket, CloseMarket, CloseMarketAsk.
//
// While paused the time scale is 0: physics, game-time sequences and distance samples stand
// still, so the map behind the menu is the last frame, drawn through the blur.
#include "core/player_settings.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/image_effects.h"
#include "platform/sky/sky.h"
#include "platform/ui/panel.h"
#include "platform/ui/tween_alpha.h"

namespace redline {

namespace {
constexpr float kMenuBlurSize = 5;

void Show(const rl::Ref<rl::GameObject>& o, bool active) {
  if (auto* p = o.get()) p->SetActive(active);
}

void EnableCar(bool enabled) {
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->SetEnabled(enabled);
}

void ShowTopBar(rl::GameObject* bar) {
  if (!bar) return;
  if (auto* panel = bar->GetComponent<rl::Panel>()) panel->SetAlpha(0);
  TheManager::AlphaTweener(bar);
  bar->SetActive(true);
}
}  // namespace

void MenuController::SetBlur(bool on) {
  rl::BlurEffect* blur = constantBlurEffect.get();
  if (!blur) return;
  if (on) blur->blurSize = kMenuBlurSize;
  blur->SetEnabled(on);
}

void MenuController::PauseGame() {
  if (paused) return;
  // The pause key on the bet page backs out of it; while an event starts or shows its result
  // the game is not paused (their sequences hand the car over and take it back).
  if (run.phase == EventPhase::Betting) return DisableAcceptBetParent();
  if (run.phase != EventPhase::None && run.phase != EventPhase::Offered && run.phase != EventPhase::Running) return;
  TheManager::visit.theGameHour = rl::Sky::Get().hour();
  EnableCar(false);
  ShowTopBar(hud.topBarParent.get());
  paused = true;
  EnableCarSounds(false);
  Show(hud.gamePlayParent, false);
  if (auto* p = pauseUi.pauseParent.get()) {
    TheManager::AlphaTweener(p);
    p->SetActive(true);
  }
  engine().time().timeScale = 0;
  SaveCurrentValues();
  Show(hud.eventTriggerParent, false);
  UpdateTopBar();
  SetSettingsSliders();
  WritePauseStatistics();
  SetBlur(true);
  if (auto* music = sound.musicAudioSource.get()) music->SetVolume(0);
}

void MenuController::PlayGame() {
  if (!paused) return;
  EnableCar(true);
  Show(hud.topBarParent, false);
  engine().time().timeScale = 1;
  Show(pauseUi.pauseParent, false);
  Show(hud.gamePlayParent, true);
  EnableCarSounds(true);
  UpdateDriveKM();
  ResetCarInputs();
  ApplyCameraViewDistance();
  DisableBlur();
  paused = false;
  if (rl::GameObject* car = TheManager::handles.carObject.get()) car->SetActive(true);
  UseTPSCamera();
  if (auto* music = sound.musicAudioSource.get()) music->SetVolume(PlayerSettings::AudioVolume());
}

void MenuController::DisableBlur() { SetBlur(false); }

// ---- The market overlay ----

void MenuController::OpenMarket() {
  rl::GameObject* market = TheManager::scene.marketParent.get();
  if (!market) {
    market = rl::Instantiate("MenuObjects/MarketParent", nullptr, transform().position(), rl::IdentityQuat());
    if (!market) {
      rl::LogWarning("OpenMarket: the bank screen \"MenuObjects/MarketParent\" is not in the game's content");
      return;
    }
    engine().DontDestroyOnLoad(market);
    TheManager::scene.marketParent = market;
  }
  EnableCar(false);
  Show(hud.gamePlayParent, false);
  ResetCarInputs();
  engine().time().timeScale = 0;
  // Over every screen of the map, fading in on real time (the map's time stands still). Its
  // own opaque backdrop stays away: the frozen, blurred map shows through its shade.
  if (rl::GameObject* backdrop = market->FindChild("marketBackground")) backdrop->SetActive(false);
  if (auto* w = market->GetComponent<rl::Widget>()) w->SetDepth(100);
  if (auto* fade = market->GetComponent<rl::TweenAlpha>()) fade->ignoreTimeScale = true;
  market->SetActive(true);
  TheManager::AlphaTweener(market);
  Show(hud.topBarParent, false);
  if (paused) Show(pauseUi.pauseParent, false);
  if (eventMenu) Show(hud.eventTriggerParent, false);
  if (!paused && !eventMenu) SetBlur(true);
}

void MenuController::CloseMarket() {
  UpdateTopBar();
  Show(TheManager::scene.marketParent, false);
  if (!paused && !eventMenu) {
    Show(hud.gamePlayParent, true);
    EnableCarSounds(true);
    engine().time().timeScale = 1;
    ResetCarInputs();
    SetActiveAllButtons(true);
    EnableCar(true);
  }
  if (paused) {
    ShowTopBar(hud.topBarParent.get());
    Show(pauseUi.pauseParent, true);
    EnableCar(false);
  } else {
    DisableBlur();
  }
  if (eventMenu) {
    ShowTopBar(hud.topBarParent.get());
    Show(hud.eventTriggerParent, true);
    EnableCar(false);
  }
}

void MenuController::CloseMarketAsk() {
  EnableCarSounds(true);
  engine().time().timeScale = 1;
  ResetCarInputs();
  SetActiveAllButtons(true);
  DisableBlur();
}

// ---- Operations callable by name ----

void MenuController::RegisterPauseOperations() {
  ExposeAll(this, {
                      {"PauseGame", &MenuController::PauseGame},
                      {"PlayGame", &MenuController::PlayGame},
                      {"DisableBlur", &MenuController::DisableBlur},
                      {"OpenMarket", &MenuController::OpenMarket},
                      {"CloseMarket", &MenuController::CloseMarket},
                      {"CloseMarketAsk", &MenuController::CloseMarketAsk},
                  });
}

}  // namespace redline
