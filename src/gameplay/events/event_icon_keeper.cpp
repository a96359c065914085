/*
 * Writes an event's name, goal and reward on its icon's labels. Load finds the labels, then Awake
 * reads the event's record from the parent object and picks the texts by event type. Nothing
 * refreshes them later, so a change to the record or the speed unit does not reach an icon already
 * awake.
 */
#include "gameplay/events/event_icon_keeper.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"
#include "platform/ui/label.h"

namespace redline {

namespace {

void Put(const rl::Ref<rl::Label>& label, std::string text) {
  if (rl::Label* l = label.get()) l->SetText(std::move(text));
}

}  // namespace

void EventIconKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  eventNameLabel = f.ComponentAt<rl::Label>("eventNameLabel");
  eventPurposeLabel = f.ComponentAt<rl::Label>("eventPurposeLabel");
  eventCashLabel = f.ComponentAt<rl::Label>("eventCashLabel");
}

void EventIconKeeper::Awake() {
  rl::GameObject* parent = gameObject()->parent();
  // The icon must already hang under the object with the record when it awakes; otherwise the
  // labels keep their template texts.
  const EventProperties* record = parent ? parent->GetComponent<EventProperties>() : nullptr;
  if (!record) return;
  const std::string cash = FormatN0(record->cashReward);
  if (record->eventType == "SpeedCamera") {
    const auto* keeper = parent->GetComponent<SpeedCameraKeeper>();
    const float speed = keeper ? keeper->requiredSpeed : 0.f;
    Put(eventNameLabel, "SPEED CAMERA");
    // Rounded up so the shown speed is not below the required one: 62.1 after conversion reads 63.
    Put(eventPurposeLabel, std::to_string(static_cast<long long>(std::ceil(speed * TheManager::units.mileMultiplier))) +
                               " " + TheManager::units.currentSpeedUnit);
    Put(eventCashLabel, cash);
  } else if (record->eventType == "JumpX") {
    Put(eventNameLabel, "JUMP-X");
    Put(eventPurposeLabel, std::to_string(record->requiredMeter) + "M");
    Put(eventCashLabel, cash);
  } else if (rl::Label* l = eventCashLabel.get(); l && l->text().empty()) {
    // Other event types keep their template's texts; the reward only fills a cash label left
    // empty.
    l->SetText(cash);
  }
}

}  // namespace redline
