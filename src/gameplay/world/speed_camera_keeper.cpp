/*
 * Works out the speed a camera asks for: Load keeps the template's speed, then Awake lowers it by
 * the stored number of bought offers. Load has to run first, as the lowering starts from
 * baseSpeed.
 */
#include "gameplay/world/speed_camera_keeper.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/the_manager.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void SpeedCameraKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("requiredSpeed", requiredSpeed);
  f.Float("lowestSpeed", lowestSpeed);
  // Kept apart from requiredSpeed so that applying the count again starts from the template's
  // speed and never lowers twice.
  baseSpeed = requiredSpeed;
}

float SpeedCameraKeeper::SpeedAtTrigger(float kmh) { return std::round(kmh * 100.f) / 100.f; }

// With base 120 and lowest 80, a count of 3 gives 90 and a count of 5 stops at 80; a base of 60
// stays 60.
float SpeedCameraKeeper::Lowered(float base, int count, float lowest) {
  const float floor = std::max(lowest, kJudgedFromSpeed);
  if (base <= floor) return base;
  return std::max(floor, base - kLowerStep * float(std::max(0, count)));
}

float SpeedCameraKeeper::floorSpeed() const { return std::min(baseSpeed, std::max(lowestSpeed, kJudgedFromSpeed)); }

std::string SpeedCameraKeeper::LowerSpeedKey(const std::string& eventNo) {
  const int league = TheManager::currentEventLevel(TheManager::currentLeague(TheManager::currentCup()));
  return keys::SpeedCameraLowerSpeed(TheManager::visit.currentPlayerName, std::to_string(league), eventNo);
}

void SpeedCameraKeeper::ApplyStoredCount() {
  const auto* record = gameObject()->GetComponent<EventProperties>();
  if (!record) return;
  requiredSpeed = Lowered(baseSpeed, SaveData::GetInt(LowerSpeedKey(record->eventNo)), lowestSpeed);
}

void SpeedCameraKeeper::Awake() { ApplyStoredCount(); }

}  // namespace redline
