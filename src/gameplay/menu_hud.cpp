// menu_hud.cpp — the driving interface each frame: speed, gear, rev needle and nitro gauge.
// Operations: Awake (the table of operations, the stored unit, the nitro gauge), Update,
// UpdateHud, SetUpNitroGauge.
#include <algorithm>

#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

MenuController* MenuController::Instance = nullptr;

void MenuController::Awake() {
  Instance = this;
  gameObject()->scene()->RegisterController(this);
  RegisterLeaveOperations();
  RegisterSettingsOperations();
  // Units as stored; anything else than the two known values is kilometres.
  const std::string unit = SaveData::GetString(keys::Player(TheManager::visit.currentPlayerName, keys::kDistanceUnit));
  if (unit == "Mile") UseMile();
  else if (unit == "KM") UseKM();
  else ApplyUnits(false);
  // The map's world controller builds the car after this and then calls AwakeCall.
  Expose("AwakeCall", [this] { SetUpNitroGauge(); });
  SetUpNitroGauge();
}

void MenuController::SetUpNitroGauge() {
  if (rl::GameObject* gauge = hud.nosParent.get()) gauge->SetActive(TheManager::currentCar.currentNitroLevel > 0);
  const rl::VehicleController* car = TheManager::handles.carController.get();
  const float tank = car ? car->maxNoS : 0;
  const float shownFrom[3] = {0, 150, 250};  // a segment shows for a tank of at least this
  for (size_t i = 1; i < 3; ++i)
    if (rl::Sprite* segment = hud.nosTanks[i].get())
      if (rl::GameObject* back = segment->gameObject()->parent()) back->SetActive(tank >= shownFrom[i]);
}

void MenuController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MenuController::Update() { UpdateHud(); }

void MenuController::UpdateHud() {
  const rl::VehicleController* car = TheManager::handles.carController.get();
  if (!car) return;
  if (auto* l = hud.speedLabel.get()) l->SetText(FormatF0(car->speed() * mileMultiplier));
  if (auto* g = hud.gearLabel.get()) {
    const int dir = car->direction();
    g->SetText(dir < 0 ? "R" : dir == 0 ? "N" : std::to_string(car->currentGear() + 1));
  }
  if (auto* needle = hud.revNeedle.get()) {
    const float t = std::clamp(car->engineRPM() / std::max(1.f, car->maxEngineRPM), 0.f, 1.f);
    needle->gameObject()->transform().SetLocalEulerAngles({0, 0, 120.f - 240.f * t});
  }
  // Each segment holds 100 units of nitro.
  const float n = car->NoS / 100.f;
  for (size_t i = 0; i < 3; ++i)
    if (rl::Sprite* segment = hud.nosTanks[i].get()) segment->SetFillAmount(std::clamp(n - float(i), 0.f, 1.f));
}

}  // namespace redline
