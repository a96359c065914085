// promotion_chooser.cpp — a car the player does not own, or the map's events.
#include "ads/promotion_chooser.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/number_format.h"
#include "platform/engine/engine.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {

// Picks what the local ad network shows and fills in a rl::Promotion for it. With personalised
// offers allowed, the car templates are searched for one the save does not mark as owned, and its
// text, bars and paint come from that template's stock properties. Otherwise, or when no car
// qualifies, a fixed promotion for the map's events is used, so ChoosePromotion always has
// something to return.
constexpr const char* kMusic = "Audios/Music/MapLoop";

// The result points into `car`, so the caller must hold that JSON for as long as it reads the
// properties.
const nlohmann::json* StockProperties(const nlohmann::json& car) {
  const auto comps = car.find("components");
  if (comps == car.end() || !comps->is_array()) return nullptr;
  for (const auto& c : *comps)
    if (c.is_object() && c.value("type", "") == "StockCarProperties") return &c;
  return nullptr;
}

// A missing field and one of another type both give the fallback, so a faulty number does not stop
// the promotion.
float Number(const nlohmann::json& o, const char* name, float fallback) {
  const auto it = o.find(name);
  return it != o.end() && it->is_number() ? it->get<float>() : fallback;
}

std::optional<rl::Promotion> CarPromotion() {
  rl::Resources& r = rl::Engine::Get().resources();
  // The first car that qualifies wins, in the order List gives, so the same car is offered until
  // it is owned.
  for (const std::string& path : r.List("CarPrefabs")) {
    auto car = r.LoadJson(path);
    const nlohmann::json* p = car ? StockProperties(*car) : nullptr;
    if (!p || !(*p)["carID"].is_string()) continue;
    const std::string id = (*p)["carID"].get<std::string>();
    if (SaveData::GetInt(keys::Ownership(id)) == 1) continue;
    // The fraction is cut off, so a price of 0.5 counts as 0 and the car is skipped below.
    const int price = int(Number(*p, "price", 0));
    if (price <= 0) continue;  // the starter car is given, not sold
    const bool diamonds = p->value("diamondPrice", false);
    std::string name = p->value("displayName", std::string());
    // Car "010" without a display name is shown as "CAR 010".
    if (name.empty()) name = "CAR " + id;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    rl::Promotion promo;
    promo.kicker = "NEW IN THE CAR SHOP";
    promo.title = name;
    promo.subtitle = FormatN0(price) + (diamonds ? " DIAMONDS" : " CASH");
    const float top = Number(*p, "stockTopSpeed", 180), torque = Number(*p, "stockTorque", 300),
                handling = Number(*p, "stockHandling", 0.3f);
    // Each stat is divided by a full-bar value and kept within 0.1 to 1, so a weak car still shows
    // a sliver. The fallbacks give 180 / 320 = 0.5625, 300 / 900 = 0.33 and 0.3 / 0.6 = 0.5.
    promo.bars = {{"TOP SPEED", std::clamp(top / 320.f, 0.1f, 1.f)},
                  {"TORQUE", std::clamp(torque / 900.f, 0.1f, 1.f)},
                  {"HANDLING", std::clamp(handling / 0.6f, 0.1f, 1.f)}};
    promo.lines = {FormatN0(int(top)) + " KM/H STOCK, MORE WITH UPGRADES", "PAINT IT, WRAP IT, LOWER IT",
                   "DRIVE TO THE CAR SHOP ON THE MAP", "WIN EVENTS, EARN CASH, TAKE IT HOME"};
    // Paint needs at least three entries; a channel that is not a number keeps the promotion's
    // default, and further entries are ignored.
    if (const auto c = p->find("stockColor"); c != p->end() && c->is_array() && c->size() >= 3) {
      auto channel = [&](size_t i, float& out) {
        if ((*c)[i].is_number()) out = (*c)[i].get<float>();
      };
      channel(0, promo.body.r);
      channel(1, promo.body.g);
      channel(2, promo.body.b);
    }
    promo.music = kMusic;
    promo.seconds = 20;
    return promo;
  }
  return std::nullopt;
}

rl::Promotion EventsPromotion() {
  rl::Promotion promo;
  promo.kicker = "FREEROAM CITY";
  promo.title = "EVENTS AT EVERY CORNER";
  promo.subtitle = "TIME TRIAL  -  PARKOUR  -  DRIFT-X  -  JUMP-X";
  promo.bars = {{"DRIFT", 0.9f}, {"JUMP", 0.75f}, {"SPEED", 0.85f}};
  promo.lines = {"DRIFT FOR CASH, JUMP FOR MORE", "BEAT THE CLOCK, RAISE THE STAKES", "CATCH EVERY SPEED CAMERA",
                 "EVERY WIN OPENS THE NEXT LEVEL"};
  promo.accent = {0.2f, 0.75f, 1.0f, 1};
  promo.music = kMusic;
  promo.seconds = 20;
  return promo;
}

}  // namespace

// Ownership in the save is consulted only when personalised is true; without it the choice does
// not depend on the player.
std::optional<rl::Promotion> ChoosePromotion(bool personalised) {
  if (personalised)
    if (auto car = CarPromotion()) return car;
  return EventsPromotion();
}

}  // namespace redline
