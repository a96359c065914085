// wheel_effects.h — what one wheel shows and sounds like when it skids: tyre smoke, a skid mark
// on the road and the skid sound. The car model (car_engine.h) decides when.
//
// Put it on the wheel collider's object (or give it `wheel`): smoke comes from the contact
// point, the mark is laid on the ground under it. The marks go into the scene's SkidMarks (found
// at start when not set); without one no marks are laid.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace rl {
class AudioSource;
class ParticleSystem;
class WheelCollider;
}  // namespace rl

namespace redline::racingkit {

class SkidMarks;

class WheelEffects : public rl::Component {
 public:
  rl::Ref<rl::WheelCollider> wheel;       // default: the one on this object
  rl::Ref<rl::ParticleSystem> skidSmoke;  // emits at the contact point
  rl::Ref<rl::AudioSource> skidAudio;
  rl::Ref<SkidMarks> skidMarks;
  int smokePerStep = 1;  // particles a physics step while skidding

  // Smoke at the contact and the skid mark carried on (nothing while the wheel is in the air).
  void EmitTyreSmoke();
  void PlayAudio();
  void StopAudio();
  bool PlayingAudio() const;
  // Ends the skid mark: the next one starts a new trail.
  void EndSkidTrail() { lastSkid_ = -1; }
  bool skidding() const { return lastSkid_ >= 0; }

  // Fields: "wheel", "skidSmoke", "skidAudio" (paths of objects in the template), "smokePerStep".
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Start() override;

 private:
  int lastSkid_ = -1;
};

}  // namespace redline::racingkit
