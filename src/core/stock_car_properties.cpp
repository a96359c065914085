/*
 * Fills a car template's data component from JSON, with the id as the one required and
 * format-checked field. TheManager later takes the stock performance figures from the template
 * itself, but the view distance from the car built in the scene. The axle positions and the wheel
 * references are not read here.
 */
#include "core/stock_car_properties.h"

#include <algorithm>

#include "platform/engine/field_reader.h"

namespace redline {

namespace {
// A car id is three digits ("010"): the prefix of every key the car's state is saved under.
bool ParseCarId(const nlohmann::json& v, std::string& out) {
  // The type is tested first because get_ref throws on a value that is not a string. A bare number
  // is refused too.
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  // Refuses "10", "0100" and "01a" alike, and leaves the output untouched.
  if (s.size() != 3 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  out = s;
  return true;
}
}  // namespace

void StockCarProperties::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  rl::FieldReader r(d, ctx, *gameObject());
  r.Value("carID", carID, ParseCarId, "a car id of three digits (\"010\")", rl::Need::Required);
  r.String("displayName", displayName);
  r.Int("requiredLevel", requiredLevel);
  r.Int("price", price);
  r.Bool("diamondPrice", diamondPrice);
  r.Color("stockColor", stockColor);
  r.Float("stockBodySoftness", stockBodySoftness);
  r.Color("stockRimColor", stockRimColor);
  r.String("stockTireSizeID", stockTireSizeID);
  r.String("stockRimID", stockRimID);
  r.Bool("adjustFrontLens", adjustFrontLens);
  // These figures are the base that upgrades add to: a torque of 300 at engine level 2 becomes
  // 480.
  r.Float("stockTorque", stockTorque);
  r.Float("stockTopSpeed", stockTopSpeed);
  r.Float("stockHandling", stockHandling);
  r.Float("stockGearDelay", stockGearDelay);
  r.Float("stockRimMetallic", stockRimMetallic);
  r.Float("stockRimSoftness", stockRimSoftness);
  r.Color("stockWindowColor", stockWindowColor);
  r.Float("stockCamber", stockCamber);
  r.Float("stockSuspensionHeight", stockSuspensionHeight);
  r.Float("stockLevelPointMultiplier", stockLevelPointMultiplier);
  r.Float("stockCarViewDistance", stockCarViewDistance);
  r.Color("stockCaliperColor", stockCaliperColor);
  r.Float("stockOffroadAbility", stockOffroadAbility);
  r.Float("weight", weight);
  // The key's spelling is part of the template format, so a rename here must be made in the
  // templates as well.
  r.Float("headLensStrenght", headLensStrenght);
}

}  // namespace redline
