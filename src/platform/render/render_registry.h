// render_registry.h — the render components that are live right now, so renderers need not walk
// the scene tree every frame.
//
// A component joins its list in OnEnable and leaves in OnDisable (the engine calls OnDisable when
// an object is deactivated or destroyed, or when its scene unloads), and again, to be safe, when
// it is deleted. Template prototypes never get OnEnable, so they are never drawn. Lists keep the
// order in which components became live.
#pragma once
#include <algorithm>
#include <vector>

namespace rl {

class MeshRenderer;
class Camera;
class Light;
class LensFlare;
class Projector;
class ParticleSystem;

class RenderRegistry {
 public:
  static RenderRegistry& Get();

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<LensFlare*>& flares() const { return flares_; }
  const std::vector<Projector*>& projectors() const { return projectors_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

  void Add(MeshRenderer* c) { Insert(renderers_, c); }
  void Add(Camera* c) { Insert(cameras_, c); }
  void Add(Light* c) { Insert(lights_, c); }
  void Add(LensFlare* c) { Insert(flares_, c); }
  void Add(Projector* c) { Insert(projectors_, c); }
  void Add(ParticleSystem* c) { Insert(particles_, c); }
  void Remove(MeshRenderer* c) { Erase(renderers_, c); }
  void Remove(Camera* c) { Erase(cameras_, c); }
  void Remove(Light* c) { Erase(lights_, c); }
  void Remove(LensFlare* c) { Erase(flares_, c); }
  void Remove(Projector* c) { Erase(projectors_, c); }
  void Remove(ParticleSystem* c) { Erase(particles_, c); }

 private:
  template <class T>
  static void Insert(std::vector<T*>& v, T* c) {
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
  }
  template <class T>
  static void Erase(std::vector<T*>& v, T* c) {
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
  }

  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<LensFlare*> flares_;
  std::vector<Projector*> projectors_;
  std::vector<ParticleSystem*> particles_;
};

}  // namespace rl
