// race_field.cpp — dressing the circuit race for the player's career.
//
// Sections: opponents · paints · results board · dressing
#include "gameplay/race_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "gameplay/race_car_look.h"
#include "gameplay/race_car_tuning.h"
#include "gameplay/race_prizes.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/ui/label.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/kit_widgets.h"
#include "racingkit/race_classification.h"
#include "racingkit/race_scene.h"
#include "racingkit/ui_manager.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
constexpr int kTopLeague = 10;
// Reached exactly at the top league, as the level is twice the league: 2 × 10 = 20.
constexpr int kMostUpgrade = 20;
constexpr const char* kPrizes = "RaceTrack/Prizes";

// OpponentPaints takes three entries without checking, so at least three must remain here. The
// order matters too, because the chosen paints are handed out in it; the names go on the results
// board.
constexpr std::array<RacePaint, 8> kPalette = {{
    {"RED", {0.82f, 0.06f, 0.05f, 1}},
    {"BLUE", {0.08f, 0.24f, 0.78f, 1}},
    {"YELLOW", {0.95f, 0.72f, 0.06f, 1}},
    {"GREEN", {0.06f, 0.5f, 0.24f, 1}},
    {"WHITE", {0.9f, 0.9f, 0.92f, 1}},
    {"ORANGE", {0.95f, 0.4f, 0.05f, 1}},
    {"PURPLE", {0.45f, 0.12f, 0.6f, 1}},
    {"BLACK", {0.05f, 0.05f, 0.06f, 1}},
}};

// Points into the car's template, not to a copy. Null when the template is missing or carries no
// stock values.
const StockCarProperties* Stock(const std::string& carID) {
  auto t = rl::Engine::Get().resources().Load<rl::Template>("CarPrefabs/" + carID + "_Car");
  return t ? t->GetComponent<StockCarProperties>() : nullptr;
}

// Every car of the game, weakest first (by stock torque, then top speed).
std::vector<std::string> Fleet() {
  struct Car {
    std::string id;
    float torque, speed;
  };
  std::vector<Car> cars;
  for (const std::string& path : rl::Engine::Get().resources().List("CarPrefabs")) {
    auto t = rl::Engine::Get().resources().Load<rl::Template>(path);
    const StockCarProperties* s = t ? t->GetComponent<StockCarProperties>() : nullptr;
    // Templates without stock values or with an empty id are left out, so each id returned can be
    // looked up again by Stock.
    if (s && !s->carID.empty()) cars.push_back({s->carID, s->stockTorque, s->stockTopSpeed});
  }
  // At equal torque the slower car comes first; cars equal in both keep the order in which the
  // resources list them.
  std::stable_sort(cars.begin(), cars.end(), [](const Car& a, const Car& b) {
    return a.torque != b.torque ? a.torque < b.torque : a.speed < b.speed;
  });
  std::vector<std::string> ids;
  for (const Car& c : cars) ids.push_back(c.id);
  return ids;
}
}  // namespace

// ---- opponents -------------------------------------------------------------------------------------

std::vector<RaceOpponent> OpponentsFor(int league, const std::vector<std::string>& fleet) {
  std::vector<RaceOpponent> out;
  if (fleet.empty()) return out;
  league = std::clamp(league, 0, kTopLeague);
  const int n = int(fleet.size());
  // The last index at which a row of three cars can start. With 12 cars it is 9, so league 0 takes
  // cars 0 to 2, league 5 rounds 4.5 up to 5 and takes 5 to 7, and league 10 takes 9 to 11.
  const int span = std::max(n - 3, 0);
  const int first = int(std::lround(double(league) * span / kTopLeague));
  for (int k = 0; k < 3; ++k) {
    RaceOpponent o;
    // The cap matters for fleets of fewer than three, where the strongest car repeats: two cars
    // give indices 0, 1, 1.
    o.carID = fleet[size_t(std::min(first + k, n - 1))];
    o.upgradeLevel = std::min(2 * league, kMostUpgrade);
    // Runs from 0.9 in league 0 to 1.0 in league 10, inside the 0.5 to 1 that FitDriver accepts.
    o.skill = 0.9f + 0.01f * float(league);
    out.push_back(o);
  }
  return out;
}

// ---- paints ----------------------------------------------------------------------------------------

std::vector<RacePaint> OpponentPaints(const rl::Color& player) {
  std::array<size_t, kPalette.size()> order{};
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Squared distance in red, green and blue. Only the ranking counts, so no root is taken, and
  // alpha is ignored.
  auto distance = [&](size_t i) {
    const rl::Color& c = kPalette[i].color;
    return (c.r - player.r) * (c.r - player.r) + (c.g - player.g) * (c.g - player.g) +
           (c.b - player.b) * (c.b - player.b);
  };
  // Farthest from the player's colour first. A player in the palette's own red gets white (1.47),
  // blue (1.11) and green (0.81).
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distance(a) > distance(b); });
  std::array<size_t, 3> chosen{order[0], order[1], order[2]};
  // Back to palette order, so the opponents in that example are blue, green and white.
  std::sort(chosen.begin(), chosen.end());
  std::vector<RacePaint> out;
  for (size_t i : chosen) out.push_back(kPalette[i]);
  return out;
}

// ---- results board ---------------------------------------------------------------------------------

namespace {
// The prize and the record line, between the results and the buttons.
void AddPrizeLines(rl::Scene& scene, racingkit::UiManager& race, RacePrizes& prizes) {
  // Without a final menu the labels are not created and stay unset in the prize table.
  rl::GameObject* board = race.finalMenu.get();
  if (!board) return;
  racingkit::KitWidgets w(scene);
  using rl::Anchor;
  // The two labels are 360 apart and 340 wide, which leaves a gap of 20 between them.
  prizes.prizeLabel = w.Text("racePrizeLabel", board, Anchor::Center, {-180, 122}, {340, 34}, "PRIZE  0", 28,
                             racingkit::KitColors::kAccent);
  prizes.recordLabel = w.Text("raceRecordLabel", board, Anchor::Center, {180, 122}, {340, 34}, "", 24);
}
}  // namespace

// ---- dressing --------------------------------------------------------------------------------------

void DressCareerRace(racingkit::RaceField& field) {
  // Without an owned current car that has stock values the whole race stays the kit's own,
  // opponents and prizes included. The look below dereferences Stock(carID) on the strength of
  // this check.
  const std::string carID = SaveData::GetString(keys::kCurrentCarID);
  if (carID.empty() || SaveData::GetInt(keys::Ownership(carID)) != 1 || !Stock(carID)) return;

  // The player's car: its look from the shared materials painted with its keys.
  TheManager::GetMaterials();
  TheManager::GetCurrentCarValues(true);
  TheManager::SetPartColors();
  const TheManager::CurrentCar& current = TheManager::currentCar;
  // Slot 0 is the player; the opponents take the slots from 1 on, and the names on the results
  // board use the same numbering.
  racingkit::CarEngine* player = field.cars[0];
  if (player) {
    RaceCarLook look;
    look.carID = carID;
    look.rimID = current.currentRimID.empty() ? Stock(carID)->stockRimID : current.currentRimID;
    look.tireType = current.currentTireType.empty() ? "Standard" : current.currentTireType;
    look.tireSizeID = current.currentTireSizeID.empty() ? Stock(carID)->stockTireSizeID : current.currentTireSizeID;
    look.leds = SaveData::GetInt(keys::Car(carID, keys::kCarLedEnabled)) == 1;
    // Only the player's car gets a stance. The opponents leave it unset, so DressKitCar keeps the
    // kit's wheel camber and body height for them.
    look.stance = RaceCarLook::Stance{SaveData::GetFloat(keys::Car(carID, keys::kCurrentCamberValue)),
                                      SaveData::GetFloat(keys::Car(carID, keys::kCurrentSuspensionHeightValue))};
    // The result is not needed here: a car that can't be dressed is still tuned to the player's
    // performance below.
    DressKitCar(*player, look);
    TheManager::PerformanceValues perf;
    if (CurrentCarPerformance(perf)) {
      const KitTuning tuning = KitTuningFor(perf);
      // Multiplies the kit car's values in place, so it must run once per car; a second call would
      // scale them again.
      ApplyKitTuning(*player, tuning);
      if (auto* ai = player->gameObject()->GetComponent<racingkit::AiControl>(); ai && field.route)
        FitDriver(*ai, *field.route, tuning, 1);
    }
  }

  // The opponents: the league's row of the fleet, each in a paint of its own.
  const int league = std::max(TheManager::currentEventLevel(TheManager::currentLeague(TheManager::currentCup())), 0);
  const std::vector<RaceOpponent> rivals = OpponentsFor(league, Fleet());
  const std::vector<RacePaint> paints = OpponentPaints(SaveData::GetColor(keys::Car(carID, keys::kCurrentBodyColor)));
  // Stops at whichever runs out first, rivals or cars: a field of three cars gets two rivals.
  // There are never more than three rivals, so paints[k] stays in range.
  for (size_t k = 0; k < rivals.size() && k + 1 < field.cars.size(); ++k) {
    racingkit::CarEngine* car = field.cars[k + 1];
    const StockCarProperties* stock = Stock(rivals[k].carID);
    if (!car || !stock) continue;
    RaceCarLook look;
    look.carID = rivals[k].carID;
    look.rimID = stock->stockRimID;
    look.tireSizeID = stock->stockTireSizeID;
    look.ownPaint = true;
    look.paint = paints[k].color;
    // The name is changed only when the paint went on, so the board doesn't give a colour to a car
    // still in the kit's look.
    if (DressKitCar(*car, look) && field.results && k + 1 < field.results->names.size())
      field.results->names[k + 1] = paints[k].name;
    const int l = rivals[k].upgradeLevel;
    // All six upgrades stand at the same level; in league 3 each of them is at 6.
    const KitTuning tuning = KitTuningFor(PerformanceOf(*stock, {l, l, l, l, l, l}));
    ApplyKitTuning(*car, tuning);
    if (auto* ai = car->gameObject()->GetComponent<racingkit::AiControl>(); ai && field.route)
      FitDriver(*ai, *field.route, tuning, rivals[k].skill);
  }

  // Prizes and records.
  if (!field.manager || !field.race) return;
  RacePrizes* prizes = nullptr;
  if (rl::GameObject* table = rl::Instantiate(kPrizes, field.manager)) {
    prizes = table->GetComponent<RacePrizes>();
  }
  // Reached both when the table can't be created and when it lacks its component. The cars are
  // already dressed and tuned by now, so the race still runs.
  if (!prizes) {
    rl::LogError(std::string("race: no prize table ") + kPrizes + "; the race pays nothing");
    return;
  }
  prizes->carID = carID;
  prizes->race = field.race;
  prizes->results = field.results;
  AddPrizeLines(field.scene, *field.race, *prizes);
}

}  // namespace redline
