// progression.cpp — leagues, level points and prices: computed from the save store and the
// current car each time they are asked for; nothing is kept.
#include <algorithm>

#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

int TheManager::currentCup() { return SaveData::GetInt(keys::kCup); }

std::string TheManager::currentLeague(int cup) {
  // Searches from the top league down, so the first threshold met is the highest: 600 cups fail
  // 1200, pass 500 and give CHALLENGER.
  for (int n = int(leagues.size()) - 1; n >= 0; --n)
    if (cup >= requiredCups[n]) return leagues[n];
  // Reached only with a negative count, since the lowest threshold is 0.
  return leagues[0];
}

// The match is exact, including case, and the result is the index shared by leagues and
// requiredCups.
int TheManager::currentEventLevel(std::string_view s) {
  auto it = std::find(leagues.begin(), leagues.end(), s);
  return it == leagues.end() ? -1 : int(it - leagues.begin());
}

float TheManager::currentCarPointMultiplier() {
  return SaveData::GetFloat(keys::Car(currentCar.currentCarID, keys::kCurrentCarPointMultiplier));
}

float TheManager::currentCarAttraction() {
  return SaveData::GetFloat(keys::Car(currentCar.currentCarID, keys::kCurrentCarAttraction));
}

float TheManager::currentLevelPointMultiplier() {
  // Attraction acts as a percentage on top: a multiplier of 2 with attraction 25 gives 2 * 1.25 =
  // 2.5.
  return currentCarPointMultiplier() * ((currentCarAttraction() + 100.f) / 100.f);
}

void TheManager::AddLevelPoints(float levelPoint) {
  const std::string key = keys::Player(visit.currentPlayerName, keys::kLevelPoint);
  // Each award is rounded before it is added, so fractions do not build up: 5 points at 2.5 make
  // 12.5 and add 12.
  SaveData::AddInt(key, Nearest(currentLevelPointMultiplier() * levelPoint));
}

int TheManager::partPrice(int price) {
  const float level = float(currentCar.currentCarLevel);
  // The price grows with the square of the car's level: 100 at level 3 costs 3 * 3 * 100 * 4 =
  // 3600.
  return Nearest(level * level * float(price) * 4.f);
}

// Linear in the level, unlike partPrice: 100 at level 3 costs 300.
int TheManager::paintPrice(int price) { return price * currentCar.currentCarLevel; }

float TheManager::stockCarViewDistance() {
  rl::GameObject* car = handles.carObject.get();
  auto* scp = car ? car->GetComponent<StockCarProperties>() : nullptr;
  if (!scp) {
    rl::LogWarning("stockCarViewDistance: no car is built in this scene");
    return 0;
  }
  return scp->stockCarViewDistance;
}

int TheManager::currentGearShiftingType() {
  return SaveData::GetInt(keys::Player(visit.currentPlayerName, keys::kCurrentGearShiftingType));
}

int TheManager::currentGraphicsLevel() { return SaveData::GetInt(keys::kCurrentGraphicsLevel); }

bool TheManager::shouldRewardedVideoEnabled() {
  const rl::Engine* engine = rl::Engine::Current();
  const double now = engine ? engine->time().realtimeSinceStartup : 0;
  // The start value of -1800 makes this true as soon as the clock passes 0. Without an engine the
  // difference is exactly 1800, which gives false.
  return now - visit.lastWatchedRewarded > 1800.0;
}

}  // namespace redline
