// race_prizes.cpp — paying the race's prize once, keeping its records, counting it up.
#include "gameplay/race_prizes.h"

#include <algorithm>
#include <vector>

#include "core/number_format.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/ui/label.h"
#include "racingkit/race_classification.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Turns a finished race into cash and records for the player's car, then counts the prize up on
// the results board. Load takes the prize table and the count's length from content. Update does
// nothing until the race frame reports the finish; on that frame it calls Pay, and from then on it
// only advances the count. Pay leaves its outcome in position_, prize_ and newBestLap_, so it has
// to run before the prize text is written.
int RacePrizes::PrizeFor(int position) const {
  // Positions count from 1, so 2 reads prizes[1]; 0, 5 or a negative number reads the last entry.
  const size_t i = position >= 1 && position <= int(prizes.size()) ? size_t(position - 1) : prizes.size() - 1;
  return prizes[i];
}

void RacePrizes::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  std::vector<int> list;
  if (r.List("prizes", list, rl::Need::Required)) {
    if (list.size() != prizes.size()) {
      context.Error(*gameObject(), "prizes", "expected four prizes, first to last");
    } else {
      // A negative prize becomes 0, so a race can't take cash away.
      for (size_t i = 0; i < prizes.size(); ++i) prizes[i] = std::max(list[i], 0);
    }
  }
  r.Float("countSeconds", countSeconds, 0.f, 10.f);
}

void RacePrizes::Update() {
  const racingkit::UiManager* r = race.get();
  if (!r || !r->finished()) return;
  if (!paid_) Pay();
  counted_ += engine().time().unscaledDeltaTime;
  // With 1.5 seconds, a prize of 4000 reads 2,000 after 0.75; a length of 0 shows it all at once
  // and avoids the division.
  const float share = countSeconds > 0 ? std::min(counted_ / countSeconds, 1.f) : 1.f;
  if (rl::Label* l = prizeLabel.get()) l->SetText("PRIZE  " + FormatN0(double(prize_) * share));
}

void RacePrizes::Pay() {
  paid_ = true;
  const racingkit::UiManager* r = race.get();
  const racingkit::RaceClassification* c = results.get();
  // The order the car crossed the line in; the race frame's standing if the results missed it.
  position_ = 0;
  double bestLap = -1;
  if (c && !c->entries().empty()) {
    const auto& me = c->entries()[0];
    position_ = me.finishOrder;
    // -1 means no lap yet, so the first lap is taken as it is.
    for (double lap : me.laps) bestLap = bestLap < 0 ? lap : std::min(bestLap, lap);
  }
  if (position_ <= 0 && r && !r->carControl.empty() && r->carControl[0]) position_ = r->carControl[0]->_startPosition;
  prize_ = PrizeFor(position_);

  const std::string lapKey = keys::Car(carID, keys::kRaceBestLap);
  const std::string positionKey = keys::Car(carID, keys::kRaceBestPosition);
  // Read before the batch, so the comparisons and the label below see the old record.
  const float storedLap = SaveData::GetFloat(lapKey);
  const int storedPosition = SaveData::GetInt(positionKey);
  // Compared as float, the stored type, so an equal lap is no new best.
  newBestLap_ = bestLap > 0 && (storedLap <= 0 || float(bestLap) < storedLap);
  {
    // The prize and the records are one result: all of it is stored or none.
    SaveData::Batch batch;
    if (prize_ > 0) SaveData::AddInt(keys::kCash, prize_);
    if (newBestLap_) SaveData::SetFloat(lapKey, float(bestLap));
    if (position_ >= 1 && (storedPosition <= 0 || position_ < storedPosition)) SaveData::SetInt(positionKey, position_);
  }
  rl::LogInfo("race: car " + carID + " finished " + std::to_string(position_) + ", paid " + std::to_string(prize_));

  if (rl::Label* l = recordLabel.get()) {
    if (newBestLap_) {
      l->SetText("NEW BEST LAP  " + FormatLapTime(bestLap));
    } else if (storedLap > 0) {
      l->SetText("BEST LAP  " + FormatLapTime(storedLap));
    } else {
      l->SetText("");
    }
  }
}

}  // namespace redline
