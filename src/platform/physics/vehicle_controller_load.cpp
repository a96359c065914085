// vehicle_controller_load.cpp — the vehicle controller's fields from a template.
// Owns: VehicleController::Load.
#include "platform/engine/templates.h"
#include "platform/physics/physics_json.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace rl {
namespace {

void ReadTyres(const nlohmann::json& j, const char* key, TyreSettings& t) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (auto c = it->find("frontForward"); c != it->end()) ReadFrictionCurve(*c, t.frontForward);
  if (auto c = it->find("frontSideways"); c != it->end()) ReadFrictionCurve(*c, t.frontSideways);
  if (auto c = it->find("rearForward"); c != it->end()) ReadFrictionCurve(*c, t.rearForward);
  if (auto c = it->find("rearSideways"); c != it->end()) ReadFrictionCurve(*c, t.rearSideways);
  physics_json::Read(*it, "steerHelperScale", t.steerHelperScale);
}

}  // namespace

void VehicleController::Load(const nlohmann::json& j, TemplateContext& ctx) {
  using physics_json::Read;
  const std::pair<const char*, Ref<WheelCollider>*> wheelFields[] = {
      {"wheelFL", &wheelFL}, {"wheelFR", &wheelFR}, {"wheelRL", &wheelRL}, {"wheelRR", &wheelRR}};
  for (auto& [key, ref] : wheelFields)
    if (auto it = j.find(key); it != j.end()) *ref = ctx.ComponentAt<WheelCollider>(*it, *gameObject(), key);

  Read(j, "maxEngineTorque", maxEngineTorque);
  Read(j, "minEngineRPM", minEngineRPM);
  Read(j, "maxEngineRPM", maxEngineRPM);
  Read(j, "peakTorqueRPM", peakTorqueRPM);
  Read(j, "maxSpeed", maxSpeed);
  Read(j, "maxReverseSpeed", maxReverseSpeed);
  Read(j, "engineBraking", engineBraking);

  if (auto it = j.find("gearRatios"); it != j.end()) gearRatios = it->get<std::vector<float>>();
  Read(j, "reverseGearRatio", reverseGearRatio);
  Read(j, "finalDriveRatio", finalDriveRatio);
  Read(j, "gearShiftingDelay", gearShiftingDelay);
  Read(j, "automaticGear", automaticGear);
  Read(j, "gearShiftUpRPM", gearShiftUpRPM);
  Read(j, "gearShiftDownRPM", gearShiftDownRPM);
  if (auto it = j.find("wheelDrive"); it != j.end()) {
    const std::string d = it->get<std::string>();
    if (d == "FWD") wheelDrive = WheelDrive::Front;
    else if (d == "RWD") wheelDrive = WheelDrive::Rear;
    else if (d == "AWD") wheelDrive = WheelDrive::All;
    else ctx.Error(*gameObject(), "wheelDrive", "expected \"FWD\", \"RWD\" or \"AWD\", got \"" + d + "\"");
  }

  Read(j, "brakeTorque", brakeTorque);
  Read(j, "handbrakeTorque", handbrakeTorque);
  Read(j, "maxSteerAngle", maxSteerAngle);
  Read(j, "highSpeedSteerAngle", highSpeedSteerAngle);
  Read(j, "steerHelperLinearVelStrength", steerHelperLinearVelStrength);

  Read(j, "useTurbo", useTurbo);
  Read(j, "turboLevelMultiplier", turboLevelMultiplier);
  Read(j, "useNOS", useNOS);
  Read(j, "NoS", NoS);
  Read(j, "maxNoS", maxNoS);
  Read(j, "nosConsumption", nosConsumption);
  Read(j, "nosSpeedBonus", nosSpeedBonus);
  Read(j, "nosPush", nosPush);

  Read(j, "ABS", ABS);
  Read(j, "ESP", ESP);
  Read(j, "TCS", TCS);

  Read(j, "airborneDownforce", airborneDownforce);
  Read(j, "dontApplyDownforce", dontApplyDownforce);
  Read(j, "aerodynamicDrag", aerodynamicDrag);
  Read(j, "damageMultiplier", damageMultiplier);

  Read(j, "minEngineSoundPitch", minEngineSoundPitch);
  Read(j, "maxEngineSoundPitch", maxEngineSoundPitch);
  Read(j, "minEngineSoundVolume", minEngineSoundVolume);
  Read(j, "maxEngineSoundVolume", maxEngineSoundVolume);

  Read(j, "canControl", canControl);
  Read(j, "speedUnitMultiplier", speedUnitMultiplier);
  Read(j, "driftSlipThreshold", driftSlipThreshold);
  Read(j, "driftMinSpeed", driftMinSpeed);
  ReadTyres(j, "gripSettings", gripSettings);
  ReadTyres(j, "driftSettings", driftSettings);
}

}  // namespace rl
