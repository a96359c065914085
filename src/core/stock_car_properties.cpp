#include "core/stock_car_properties.h"

#include <nlohmann/json.hpp>

#include "core/json_fields.h"
#include "platform/engine/templates.h"

namespace redline {

void StockCarProperties::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  carID = d.value("carID", carID);
  if (carID.size() != 3) ctx.Error(*gameObject(), "carID", "a car id has three digits, got \"" + carID + "\"");
  displayName = d.value("displayName", displayName);
  requiredLevel = d.value("requiredLevel", requiredLevel);
  price = d.value("price", price);
  diamondPrice = d.value("diamondPrice", diamondPrice);
  stockColor = ReadColor(d, "stockColor", stockColor);
  stockBodySoftness = d.value("stockBodySoftness", stockBodySoftness);
  stockRimColor = ReadColor(d, "stockRimColor", stockRimColor);
  stockTireSizeID = d.value("stockTireSizeID", stockTireSizeID);
  stockRimID = d.value("stockRimID", stockRimID);
  adjustFrontLens = d.value("adjustFrontLens", adjustFrontLens);
  stockTorque = d.value("stockTorque", stockTorque);
  stockTopSpeed = d.value("stockTopSpeed", stockTopSpeed);
  stockHandling = d.value("stockHandling", stockHandling);
  stockGearDelay = d.value("stockGearDelay", stockGearDelay);
  stockRimMetallic = d.value("stockRimMetallic", stockRimMetallic);
  stockRimSoftness = d.value("stockRimSoftness", stockRimSoftness);
  stockWindowColor = ReadColor(d, "stockWindowColor", stockWindowColor);
  stockCamber = d.value("stockCamber", stockCamber);
  stockSuspensionHeight = d.value("stockSuspensionHeight", stockSuspensionHeight);
  stockLevelPointMultiplier = d.value("stockLevelPointMultiplier", stockLevelPointMultiplier);
  stockCarViewDistance = d.value("stockCarViewDistance", stockCarViewDistance);
  stockCaliperColor = ReadColor(d, "stockCaliperColor", stockCaliperColor);
  stockOffroadAbility = d.value("stockOffroadAbility", stockOffroadAbility);
  weight = d.value("weight", weight);
  headLensStrenght = d.value("headLensStrenght", headLensStrenght);
}

}  // namespace redline
