// wheel_effects.cpp — tyre smoke, skid marks and skid sound of one wheel.
#include "racingkit/wheel_effects.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/engine/field_reader.h"
#include "racingkit/skid_marks.h"

namespace redline::racingkit {

// Shows and sounds one wheel's skid: smoke at the ground contact, a mark on the road and a
// looked-after sound. Start fills the wheel and the marks where nothing has set them yet, so
// references given by Load are kept. Successive EmitTyreSmoke calls hand lastSkid_ to AddSkidMark
// and store its answer, which is how single marks become one trail.
void WheelEffects::Start() {
  if (!wheel) wheel = gameObject()->GetComponent<rl::WheelCollider>();
  if (!skidMarks && gameObject()->scene()) skidMarks = gameObject()->scene()->FindComponent<SkidMarks>();
}

void WheelEffects::EmitTyreSmoke() {
  rl::WheelCollider* w = wheel.get();
  rl::WheelHit hit;
  if (!w || !w->GetGroundHit(hit)) {
    // Losing contact cuts the trail, so the first mark after a jump is not joined across the gap
    // to the last one before it.
    EndSkidTrail();
    return;
  }
  if (rl::ParticleSystem* smoke = skidSmoke.get()) {
    smoke->transform().SetPosition(hit.point + hit.normal * 0.15f);
    smoke->Emit(smokePerStep);
  }
  if (SkidMarks* marks = skidMarks.get()) lastSkid_ = marks->AddSkidMark(hit.point, hit.normal, 1.f, lastSkid_);
}

void WheelEffects::PlayAudio() {
  // A sound already playing is left alone, so calling this on every step does not start it again
  // from the beginning.
  if (rl::AudioSource* a = skidAudio.get(); a && !a->isPlaying()) a->Play();
}

void WheelEffects::StopAudio() {
  if (rl::AudioSource* a = skidAudio.get(); a && a->isPlaying()) a->Stop();
}

bool WheelEffects::PlayingAudio() const {
  const rl::AudioSource* a = skidAudio.get();
  return a && a->isPlaying();
}

void WheelEffects::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  if (r.Has("wheel")) wheel = r.ComponentAt<rl::WheelCollider>("wheel");
  if (r.Has("skidSmoke")) skidSmoke = r.ComponentAt<rl::ParticleSystem>("skidSmoke");
  if (r.Has("skidAudio")) skidAudio = r.ComponentAt<rl::AudioSource>("skidAudio");
  r.Int("smokePerStep", smokePerStep, 0, 1000);
}

}  // namespace redline::racingkit
