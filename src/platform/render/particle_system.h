// particle_system.h — sprites emitted from a point, simulated on the CPU each frame (tyre smoke,
// exhaust, nitro flames, dust).
//
// Sections
//   1. Settings
//   2. Playback: play, stop, emit, clear
//   3. Simulation (game time, in Update; Simulate(dt) steps it by hand in tools and tests)
//
// While emitting, `emissionRate` particles a second leave the object's position in a cone of
// `coneAngle` degrees around its forward (+z) at `startSpeed` metres a second, then fall with
// `gravity` and live `lifetime` seconds, their size going from startSize to endSize and their
// colour from startColor to endColor over their life; `speedSpread` and `lifetimeSpread` (0..1)
// take up to that share off each particle's speed and life at random, for a burst of uneven
// sparks rather than one even shell. A looping system emits until stopped; a non-looping one
// for `duration` seconds. In world space, particles stay where they were emitted when the
// object moves (smoke trails); otherwise they move with it. The renderer draws each as a
// camera-facing square with the material's shader ("Particle" or "ParticleAdditive"; without a
// material, alpha-blended soft dots); with `stretch` above 0 each is drawn instead as a streak
// along its velocity, from where it was `stretch` seconds ago to where it is (sparks).
//
// Template fields:
//   {"type": "ParticleSystem", "emissionRate": 10, "lifetime": 1, "startSpeed": 1, "startSize": 0.2,
//    "endSize": 0.2, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0], "gravity": [0, 0, 0],
//    "coneAngle": 25, "maxParticles": 200, "looping": true, "duration": 5, "playOnAwake": true,
//    "worldSpace": true, "material": "...", "seed": 1, "speedSpread": 0, "lifetimeSpread": 0,
//    "stretch": 0}
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"

namespace rl {

struct Particle {
  Vec3 position;  // world space, or the object's space when not worldSpace
  Vec3 velocity;  // metres a second, same space
  float age = 0;  // seconds
  float lifetime = 1;
  uint32_t id = 0;  // the system's running count at its emission: who it is while it lives
};

class ParticleSystem : public Component {
 public:
  ~ParticleSystem() override;

  // 1. Settings.
  float emissionRate = 10;  // particles a second
  float lifetime = 1;       // seconds
  float startSpeed = 1;     // metres a second
  float startSize = 0.2f;   // metres
  float endSize = 0.2f;     // metres
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  Vec3 gravity{0, 0, 0};  // metres a second squared, world space
  float coneAngle = 25;   // full angle, degrees
  int maxParticles = 200;
  bool looping = true;
  float duration = 5;  // seconds of emission when not looping
  bool playOnAwake = true;
  bool worldSpace = true;
  std::shared_ptr<Material> material;
  uint32_t seed = 1;
  float speedSpread = 0;     // 0..1 of startSpeed taken off at random
  float lifetimeSpread = 0;  // 0..1 of lifetime taken off at random
  float stretch = 0;         // seconds of travel drawn as a streak behind each particle (0: none)

  // 2. Playback.
  void Play();
  // Stops emitting; live particles play out unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles at once (even when stopped).
  void Emit(int count);
  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }

  // 3. Simulation.
  void Simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }
  // A particle's current size (metres) and colour.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  // A particle's position and velocity in world space.
  Vec3 WorldPositionOf(const Particle& p) const;
  Vec3 WorldVelocityOf(const Particle& p) const;
  // Box around the live particles (and their streaks) in world space (empty when none).
  Bounds worldBounds() const;

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Random01();
  void EmitOne();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float elapsed_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0;
  uint32_t emitted_ = 0;
};

}  // namespace rl
