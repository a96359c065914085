// vehicle_controller_load.cpp — the vehicle controller's fields from a template.
// Owns: VehicleController::Load.
#include "platform/engine/field_reader.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace rl {
namespace {

void ReadTyres(FieldReader& r, const char* key, TyreSettings& t) {
  FieldReader s = r.Section(key);
  // Each row ties a template key to the curve it fills. The pointers lead into t, so the values
  // land in the caller's settings without a copy back.
  const std::pair<const char*, WheelFrictionCurve*> curves[] = {{"frontForward", &t.frontForward},
                                                                {"frontSideways", &t.frontSideways},
                                                                {"rearForward", &t.rearForward},
                                                                {"rearSideways", &t.rearSideways}};
  for (auto& [name, curve] : curves) {
    FieldReader c = s.Section(name);
    ReadFrictionCurve(c, *curve);
  }
  // The scale sits beside the four curves in the preset's own section, not inside one of them.
  s.Float("steerHelperScale", t.steerHelperScale);
}

// Gear ratios: one or more, each above 0.
bool ParseGears(const nlohmann::json& v, std::vector<float>& out) {
  // An empty list is refused because CurrentRatio would then return 0 and no torque would reach
  // the wheels.
  if (!v.is_array() || v.empty()) return false;
  // The numbers go into a local list first, so a bad entry leaves out untouched: 3.2, 0, 1.5 fails
  // at the second entry and the previous gears stay.
  std::vector<float> gears(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    if (!field_value::Parse(v[i], gears[i]) || gears[i] <= 0) return false;
  out = std::move(gears);
  return true;
}

}  // namespace

void VehicleController::Load(const nlohmann::json& j, TemplateContext& ctx) {
  FieldReader r(j, ctx, *gameObject());
  // The four wheels are what the controller drives: without one it is left out.
  wheelFL = r.ComponentAt<WheelCollider>("wheelFL", Need::Required);
  wheelFR = r.ComponentAt<WheelCollider>("wheelFR", Need::Required);
  wheelRL = r.ComponentAt<WheelCollider>("wheelRL", Need::Required);
  wheelRR = r.ComponentAt<WheelCollider>("wheelRR", Need::Required);

  r.Float("maxEngineTorque", maxEngineTorque);
  r.Float("minEngineRPM", minEngineRPM);
  r.Float("maxEngineRPM", maxEngineRPM);
  // TorqueCurve keeps this between idle + 1 and the rev limit − 1 when it is used, so the order of
  // the three rpm values is not checked here.
  r.Float("peakTorqueRPM", peakTorqueRPM);
  r.Float("maxSpeed", maxSpeed);
  r.Float("maxReverseSpeed", maxReverseSpeed);
  r.Float("engineBraking", engineBraking);

  r.Value("gearRatios", gearRatios, ParseGears, "a list of one or more gear ratios above 0");
  r.Float("reverseGearRatio", reverseGearRatio);
  // At 0 or below, FinalDrive derives the ratio, so maxSpeed, the last gear and the front left
  // wheel's radius also set the gearing. With the default fields and a 0.35 m wheel it comes to
  // about 4.95.
  r.Float("finalDriveRatio", finalDriveRatio);
  r.Float("gearShiftingDelay", gearShiftingDelay);
  r.Bool("automaticGear", automaticGear);
  r.Float("gearShiftUpRPM", gearShiftUpRPM);
  // This has to stay below the rpm an upshift lands on, or the gearbox would hunt between two
  // gears. From first to second at 6200 rpm the engine drops to 6200 × 2.1 / 3.2, about 4070, well
  // above 3000.
  r.Float("gearShiftDownRPM", gearShiftDownRPM);
  r.Choice("wheelDrive", wheelDrive, {{"FWD", WheelDrive::Front}, {"RWD", WheelDrive::Rear}, {"AWD", WheelDrive::All}});

  r.Float("brakeTorque", brakeTorque);
  r.Float("handbrakeTorque", handbrakeTorque);
  r.Float("maxSteerAngle", maxSteerAngle);
  r.Float("highSpeedSteerAngle", highSpeedSteerAngle);
  r.Float("steerHelperLinearVelStrength", steerHelperLinearVelStrength);

  r.Bool("useTurbo", useTurbo);
  r.Float("turboLevelMultiplier", turboLevelMultiplier);
  r.Bool("useNOS", useNOS);
  // UpdateEngine trims NoS to maxNoS, so a template with 150 units and a tank of 100 drives with
  // 100.
  r.Float("NoS", NoS);
  r.Float("maxNoS", maxNoS);
  r.Float("nosConsumption", nosConsumption);
  r.Float("nosSpeedBonus", nosSpeedBonus);
  r.Float("nosPush", nosPush);

  r.Bool("ABS", ABS);
  r.Bool("ESP", ESP);
  r.Bool("TCS", TCS);

  r.Float("airborneDownforce", airborneDownforce);
  r.Bool("dontApplyDownforce", dontApplyDownforce);
  r.Float("aerodynamicDrag", aerodynamicDrag);
  r.Float("damageMultiplier", damageMultiplier);

  r.Float("minEngineSoundPitch", minEngineSoundPitch);
  r.Float("maxEngineSoundPitch", maxEngineSoundPitch);
  r.Float("minEngineSoundVolume", minEngineSoundVolume);
  r.Float("maxEngineSoundVolume", maxEngineSoundVolume);

  r.Bool("canControl", canControl);
  r.Float("speedUnitMultiplier", speedUnitMultiplier);
  r.Float("driftSlipThreshold", driftSlipThreshold);
  r.Float("driftMinSpeed", driftMinSpeed);
  // This only stores the presets. ApplyGripSettings and ApplyDriftSettings are what hand them to
  // the wheels.
  ReadTyres(r, "gripSettings", gripSettings);
  ReadTyres(r, "driftSettings", driftSettings);
}

}  // namespace rl
