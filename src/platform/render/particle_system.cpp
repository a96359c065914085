// particle_system.cpp — emission, the per-frame particle step and template loading.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/asset_refs.h"
#include "platform/render/render_registry.h"

namespace rl {

// Keeps the live particles in one vector and advances them with game time on each Update. Play and
// Stop switch emission on and off, while Simulate ages and moves the living first and then turns
// elapsed time into births through Emit and EmitOne. Random draws come from a single per-system
// generator, so the order of Random01 calls decides how a run looks. Size, colour and world
// position are derived on request from a particle's age and stored state. The registry is handed
// this object's address, hence the removal on both disable and destruction.
ParticleSystem::~ParticleSystem() { RenderRegistry::Get().Remove(this); }

void ParticleSystem::OnEnable() {
  RenderRegistry::Get().Add(this);
  if (playOnAwake) Play();
}

// Live particles are dropped too, so a system enabled again starts empty, and without playOnAwake
// it stays stopped until Play.
void ParticleSystem::OnDisable() {
  RenderRegistry::Get().Remove(this);
  Stop(true);
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime); }

void ParticleSystem::Play() {
  // Calling Play while already emitting does not restart the duration clock; live particles are
  // kept either way.
  if (!emitting_) {
    elapsed_ = 0;
    emitCarry_ = 0;
  }
  // Xorshift can never leave a zero state, so a zero seed becomes 1. A replay continues the
  // sequence instead of reseeding it.
  if (rng_ == 0) rng_ = seed ? seed : 1;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::Random01() {
  if (rng_ == 0) rng_ = seed ? seed : 1;
  // xorshift32: small, fast and the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::EmitOne() {
  // A particle refused at the cap uses no random draws and no id.
  if (int(particles_.size()) >= std::max(0, maxParticles)) return;
  // A direction in the cone around +z: uniform in angle round the axis, uniform in the cap's area.
  const float half = glm::radians(std::clamp(coneAngle, 0.f, 360.f) * 0.5f);
  // The default 25 degrees gives a half angle of 12.5 and cosMin near 0.976, so cz falls between
  // that and 1; 360 degrees gives -1, a whole sphere.
  const float cosMin = std::cos(std::min(half, glm::pi<float>()));
  const float cz = 1.f - Random01() * (1.f - cosMin);
  const float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
  const float phi = Random01() * glm::two_pi<float>();
  const Vec3 local(sz * std::cos(phi), sz * std::sin(phi), cz);
  // The spreads draw only when set, so that systems without them keep their sequence.
  const float speed = speedSpread > 0 ? startSpeed * (1 - std::clamp(speedSpread, 0.f, 1.f) * Random01()) : startSpeed;
  const float life = lifetimeSpread > 0 ? lifetime * (1 - std::clamp(lifetimeSpread, 0.f, 1.f) * Random01()) : lifetime;
  Particle p;
  // The floor keeps the age / lifetime divisions in SizeOf and ColorOf finite.
  p.lifetime = std::max(1e-3f, life);
  p.id = emitted_++;
  if (worldSpace && gameObject()) {
    p.position = transform().position();
    p.velocity = transform().rotation() * local * speed;
  } else {
    p.position = Vec3(0);
    p.velocity = local * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the living first, so particles emitted this step start at the emitter.
  const Vec3 g = (worldSpace || !gameObject()) ? gravity : glm::inverse(transform().rotation()) * gravity;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so that one is still aged this step.
      // Vector order therefore changes, while ids do not.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_) return;
  float span = dt;
  if (!looping) {
    // The final step counts just the time left: with duration 5, elapsed 4.9 and dt 0.3, span is
    // 0.1. Those births still happen below although emitting_ is already false.
    span = std::min(dt, std::max(0.f, duration - elapsed_));
    if (elapsed_ + dt >= duration) emitting_ = false;
  }
  elapsed_ += dt;
  // The fraction carries over: 10 a second at 0.016 s adds 0.16 a step, so the seventh step
  // reaches 1.12, emits one and keeps 0.12.
  emitCarry_ += std::max(0.f, emissionRate) * span;
  const int whole = int(emitCarry_);
  emitCarry_ -= float(whole);
  Emit(whole);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return startSize + (endSize - startSize) * std::clamp(p.age / p.lifetime, 0.f, 1.f);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Color::Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

Vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  if (worldSpace || !gameObject()) return p.position;
  return transform().TransformPoint(p.position);
}

Vec3 ParticleSystem::WorldVelocityOf(const Particle& p) const {
  if (worldSpace || !gameObject()) return p.velocity;
  return transform().rotation() * p.velocity;
}

Bounds ParticleSystem::worldBounds() const {
  Bounds b;
  for (const Particle& p : particles_) {
    const float r = SizeOf(p) * 0.5f;
    const Vec3 w = WorldPositionOf(p);
    b.Encapsulate(w - Vec3(r));
    b.Encapsulate(w + Vec3(r));
    if (stretch > 0) {
      const Vec3 tail = w - WorldVelocityOf(p) * stretch;
      b.Encapsulate(tail - Vec3(r));
      b.Encapsulate(tail + Vec3(r));
    }
  }
  return b;
}

void ParticleSystem::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  r.Float("emissionRate", emissionRate);
  r.Float("lifetime", lifetime);
  r.Float("startSpeed", startSpeed);
  r.Float("startSize", startSize);
  // Must follow startSize and precede endSize, so that a template giving only startSize keeps its
  // particles at constant size.
  endSize = startSize;
  r.Float("endSize", endSize);
  r.Color("startColor", startColor);
  endColor = {startColor.r, startColor.g, startColor.b, 0};
  r.Color("endColor", endColor);
  r.Vec3("gravity", gravity);
  r.Float("coneAngle", coneAngle);
  r.Int("maxParticles", maxParticles, 0, 100000);
  r.Bool("looping", looping);
  r.Float("duration", duration);
  r.Bool("playOnAwake", playOnAwake);
  r.Bool("worldSpace", worldSpace);
  r.UInt("seed", seed);
  r.Float("speedSpread", speedSpread, 0, 1);
  r.Float("lifetimeSpread", lifetimeSpread, 0, 1);
  r.Float("stretch", stretch, 0, 1);
  material = MaterialField(r, "material", Need::Optional);
}

}  // namespace rl
