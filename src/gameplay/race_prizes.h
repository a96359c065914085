// race_prizes.h — what the circuit race pays, and the records it keeps for the player's car.
//
// The prizes are content ("RaceTrack/Prizes", made by tools/make_circuit.py from the cheapest
// event's reward): {"type": "RacePrizes", "prizes": [first, second, third, fourth]}.
// When the player's car finishes (the race frame's finish), the prize of its position is paid
// once, and in the same save batch the car's best lap ("RaceBestLap", seconds) and best
// finish ("RaceBestPosition") are kept when this race beat them. The results board then counts
// the prize up from 0 over `countSeconds` of real time ("PRIZE 4,000") and says whether the
// race's best lap is a new best ("NEW BEST LAP 1:02.35") or what the best still is
// ("BEST LAP 1:01.90").
#pragma once
#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace rl {
class Label;
}

namespace redline {

namespace racingkit {
class RaceClassification;
class UiManager;
}  // namespace racingkit

class RacePrizes : public rl::Component {
 public:
  std::array<int, 4> prizes{0, 0, 0, 0};  // cash by finishing position
  float countSeconds = 1.5f;
  std::string carID;  // the car whose records these are
  rl::Ref<racingkit::UiManager> race;
  rl::Ref<racingkit::RaceClassification> results;
  rl::Ref<rl::Label> prizeLabel, recordLabel;

  // The cash for a finishing position (1-4; anything else pays the last place's).
  int PrizeFor(int position) const;
  bool paid() const { return paid_; }
  int paidPosition() const { return position_; }
  int paidPrize() const { return prize_; }
  bool newBestLap() const { return newBestLap_; }

  // "prizes": four whole numbers of cash, first to last; "countSeconds".
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Update() override;

 private:
  void Pay();
  bool paid_ = false;
  int position_ = 0, prize_ = 0;
  bool newBestLap_ = false;
  float counted_ = 0;  // real seconds of the count so far
};

}  // namespace redline
