// menu_hud.cpp — the driving interface each frame: speed, gear, rev needle and nitro gauge.
// Operations: Awake (has each concern file register its operations), Update, UpdateHud.
#include <algorithm>

#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline {

MenuController* MenuController::Instance = nullptr;

void MenuController::Awake() {
  Instance = this;
  gameObject()->scene()->RegisterController(this);
  RegisterLeaveOperations();
  mileMultiplier = TheManager::units.mileMultiplier;
  if (auto* unit = hud.speedUnitLabel.get()) unit->SetText(TheManager::units.currentDistanceUnit == "MI" ? "MPH" : "KPH");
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
  if (auto* bar = hud.nitroBar.get()) bar->SetFillAmount(car->maxNoS > 0 ? car->NoS / car->maxNoS : 0);
}

}  // namespace redline
