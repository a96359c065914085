// world_signature.cpp — hashing what a frame's 3D picture is made from.
#include "platform/render/world_signature.h"

#include <cmath>
#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

namespace rl {

namespace {

// 64-bit FNV-1a over the bytes of the values added, one word at a time.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  // Multiplying after each xor makes the result depend on order: the same words added in another
  // order give another number. Both the order of calls and the order of list entries are therefore
  // part of the signature.
  void Word(uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  }
  // Hashes the exact bits, without tolerance: the smallest change counts, and 0 and -0 differ
  // although they compare equal. At worst that costs a redraw.
  void Float(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Word(bits);
  }
  // An address tells objects apart only within one run, so signatures are not comparable between
  // runs.
  void Pointer(const void* p) { Word(uint64_t(reinterpret_cast<uintptr_t>(p))); }
  void Colour(const Color& c) { Float(c.r), Float(c.g), Float(c.b), Float(c.a); }
  void Vector(const Vec3& v) { Float(v.x), Float(v.y), Float(v.z); }
  // A component's identity, layer and world pose. The pose goes in rounded to a tenth of a
  // millimetre (and its turn to 1e-5), far below a pixel: a body at rest whose physics writes a
  // pose a few nanometres off every step is a world at rest.
  void Pose(const Component& c) {
    Pointer(&c);
    Word(uint64_t(c.gameObject()->layer()));
    const Mat4& m = c.transform().localToWorldMatrix();
    // Three rows of each column are enough: the bottom row of an affine matrix is constant.
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 3; ++row) {
        // Column 3 is the position, the others turn and scale. A position of 12.34567 times 1e4
        // rounds to 123457, and so does 12.345670001, so the tiny drift leaves the word unchanged.
        const float step = col == 3 ? 1e4f : 1e5f;
        Word(uint64_t(std::llround(double(m[col][row]) * step)));
      }
  }
  void Image(const Texture* t) {
    Pointer(t);
    // The address stays the same when pixels are edited in place; the version, which Apply()
    // raises, is what reveals the edit.
    if (t) Word(t->version());
  }
  void Surface(const Material* m) {
    Pointer(m);
    if (!m) return;
    Word(m->version());
    // Textures go in one by one because repainting one raises its own version, not the material's.
    for (const auto& [name, texture] : m->textures()) Image(texture.get());
  }
};

void AddSettings(Hasher& k) {
  const RenderSettings& rs = RenderSettings::Current();
  k.Colour(rs.ambientColor);
  k.Word(rs.fog);
  k.Word(uint64_t(rs.fogMode));
  k.Colour(rs.fogColor);
  k.Float(rs.fogDensity), k.Float(rs.fogStartDistance), k.Float(rs.fogEndDistance);
  k.Colour(rs.skyColor), k.Colour(rs.horizonColor), k.Colour(rs.groundColor);
  k.Float(rs.renderScale);
  k.Word(rs.vertexLighting);
  k.Word(rs.matteVertexLighting);
  k.Word(uint64_t(rs.shadowMapSize));
  k.Word(rs.sunShadows);
  k.Float(rs.particleCoverage);
}

void AddCamera(Hasher& k, const Camera& c) {
  k.Pose(c);
  k.Float(c.fieldOfView), k.Float(c.nearClipPlane), k.Float(c.farClipPlane);
  k.Word(c.orthographic);
  k.Word(c.sunShadows);
  k.Float(c.orthographicSize);
  k.Word(uint64_t(c.clearFlags));
  k.Colour(c.backgroundColor);
  k.Float(c.depth);
  k.Word(c.cullingMask);
  k.Float(c.aspect);
  k.Float(c.rect.x), k.Float(c.rect.y), k.Float(c.rect.z), k.Float(c.rect.w);
  k.Pointer(c.targetTexture.get());
  // The size is hashed beside the address, so a target that changes size while remaining the same
  // object still changes the signature.
  if (c.targetTexture) k.Word(uint64_t(c.targetTexture->width()) << 32 | uint32_t(c.targetTexture->height()));
  if (const BlurEffect* blur = BlurEffect::On(c)) {
    k.Float(blur->blurSize);
    k.Word(uint64_t(blur->iterations));
  } else {
    // A zero word marks the missing effect, so this place in the sequence is never simply skipped.
    k.Word(0);
  }
  if (const AmbientOcclusion* ao = AmbientOcclusion::On(c)) {
    k.Float(ao->intensity);
    k.Float(ao->radius);
  } else {
    k.Word(0);
  }
}

}  // namespace

uint64_t WorldSignature(const RenderRegistry& registry, const std::vector<Camera*>& cameras, int width, int height,
                        uint64_t extra) {
  Hasher k;
  // Packs both sizes into one word: 1280 x 720 becomes 1280 in the high half and 720 in the low.
  // The uint32_t casts keep a negative height from spreading its sign bits over the width.
  k.Word(uint64_t(uint32_t(width)) << 32 | uint32_t(height));
  k.Word(extra);
  AddSettings(k);
  // Here and below, a list's length goes in ahead of its entries, so where one list ends and the
  // next begins is part of the hash.
  k.Word(cameras.size());
  for (const Camera* c : cameras) AddCamera(k, *c);

  k.Word(registry.renderers().size());
  for (const MeshRenderer* r : registry.renderers()) {
    const bool drawable = r->drawable();
    k.Word(drawable);
    // A renderer that is not drawable adds just its flag and address, so moving or editing it does
    // not force a redraw; becoming drawable does. The code below dereferences r->mesh unchecked,
    // so drawable() must imply a mesh.
    if (!drawable) {
      k.Pointer(r);
      continue;
    }
    k.Pose(*r);
    k.Pointer(r->mesh.get());
    k.Word(r->mesh->version());
    // Two flags in one word: casting without receiving gives 2, receiving alone 1, both 3.
    k.Word(uint64_t(r->castShadows) << 1 | uint64_t(r->receiveShadows));
    k.Word(r->materials.size());
    for (const auto& m : r->materials) k.Surface(m.get());
  }

  k.Word(registry.lights().size());
  for (const Light* l : registry.lights()) {
    k.Pose(*l);
    k.Word(uint64_t(l->type));
    k.Colour(l->color);
    k.Float(l->intensity), k.Float(l->range), k.Float(l->spotAngle);
    k.Word(l->shadows);
  }

  k.Word(registry.projectors().size());
  for (const Projector* p : registry.projectors()) {
    k.Pose(*p);
    // The material may be null here; Surface then adds only the null address.
    k.Surface(p->material.get());
    k.Word(p->orthographic);
    k.Float(p->orthographicSize), k.Float(p->aspectRatio), k.Float(p->fieldOfView);
    k.Float(p->nearClipPlane), k.Float(p->farClipPlane);
    k.Word(p->ignoreLayers);
  }

  k.Word(registry.flares().size());
  for (const LensFlare* f : registry.flares()) {
    k.Pose(*f);
    k.Float(f->brightness);
    k.Colour(f->color);
    k.Image(f->texture.get());
  }

  k.Word(registry.particleSystems().size());
  for (const ParticleSystem* ps : registry.particleSystems()) {
    k.Pose(*ps);
    k.Surface(ps->material.get());
    k.Float(ps->startSize), k.Float(ps->endSize);
    k.Colour(ps->startColor), k.Colour(ps->endColor);
    k.Word(ps->worldSpace);
    k.Float(ps->stretch);
    // Particles are hashed one by one, so the cost grows with their number, and a system whose
    // particles age gives a new signature each frame even if nothing moves.
    k.Word(ps->particleCount());
    for (const Particle& p : ps->particles()) {
      k.Vector(p.position);
      // Without stretch the velocity is left out, so a change in it alone does not count as a new
      // picture.
      if (ps->stretch > 0) k.Vector(p.velocity);  // a streak lies along it
      k.Float(p.age);
      k.Float(p.lifetime);
      k.Word(p.id);
    }
  }
  return k.h;
}

}  // namespace rl
