// gl_renderer.cpp — the OpenGL frame: shadow map, clear and sky, opaque, decals, transparent,
// particles and flares; pixel read-back.
//
// Sections
//   1. State and start-up (programs, built-in textures, shadow map)
//   2. Per-pass and per-material uniforms
//   3. Mesh, decal, particle and flare draws
//   4. The camera pass and the frame
//   5. Reading pixels back
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include <epoxy/gl.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/decal_triangles.h"
#include "platform/render/gl_gpu_cache.h"
#include "platform/render/gl_image_effects.h"
#include "platform/render/gl_program.h"
#include "platform/render/image_effects.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/world_signature.h"

namespace rl {

// ---------------------------------------------------------------------------------------------
// 1. State and start-up

struct GlRenderer::State {
  bool gles = false;
  // Programs by kind and features (see Key), built when first needed, with the frame that last
  // drew with each.
  struct BuiltProgram {
    std::unique_ptr<GlProgram> program;
    // Compared with `frames` by ReleaseUnusedPrograms() to find variants that have fallen out of
    // use.
    int lastUsedFrame = 0;
  };
  std::map<uint32_t, BuiltProgram> programs;
  static uint32_t Key(GlProgramId id, uint32_t features) { return uint32_t(id) << 16 | features; }
  static bool IsPlain(uint32_t key) { return (key & 0xffffu) == 0; }
  std::set<uint32_t> failedPrograms;
  GlGpuCache cache;
  std::unique_ptr<GlImageEffects> effects;  // offscreen picture, blur, occlusion
  GLuint emptyVao = 0;
  GLuint spriteVao = 0, spriteVbo = 0;
  // The receiver triangles a decal reaches, drawn from their own index buffer.
  DecalTriangles decalTriangles;
  std::vector<uint32_t> decalIndices;
  GLuint decalIbo = 0;
  std::shared_ptr<Texture> white, clear, blob;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;

  // Number of the current camera pass, raised before anything is drawn. The first pass is 1, so a
  // program whose own `pass` is 0 never matches and gets its uniforms sent.
  uint64_t pass = 0;
  uint32_t passFeatures = 0;  // what this camera pass needs compiled in
  ViewInfo view;
  int viewportX = 0, viewportY = 0;  // the camera's viewport corner in the framebuffer
  RenderList list;
  Mat4 shadowMatrix{1};
  bool shadowOn = false;
  RenderStats frameStats;

  // What the last draw left bound, to skip repeated state changes.
  const GlProgram* program = nullptr;
  const Material* material = nullptr;
  // Kept beside the pointer so that a material edited between two draws is sent again although its
  // address is the same.
  uint64_t materialVersion = 0;

  // Vertices of the current sprite batch, kSpriteFloats per vertex. The vector is cleared and
  // refilled for each batch so that its storage is reused.
  std::vector<float> sprite;
  std::set<std::string> warnedShaders;
  // Frames finished so far: the clock for lastUsedFrame and for pruning the cache.
  int frames = 0;
  int glErrors = 0;
  // Set once a camera has drawn to the window; ReadScreen() returns null until then.
  bool screenDrawn = false;

  // The still picture: the screen's 3D picture kept once two frames in a row had the same world
  // signature, and shown again for as long as it stays the same.
  uint64_t lastSignature = 0;
  int sameFrames = 0;  // frames in a row with lastSignature
  GLuint stillFbo = 0, stillTex = 0;
  int stillW = 0, stillH = 0;
  bool stillKept = false;
  bool stillShown = false;                // the last frame showed the still picture (or skipped showing it)
  const Camera* overlayCamera = nullptr;  // the one that may lay the overlay over the frame

  // The program for `id` with `features` (reduced to those it uses). A variant that fails to
  // build is logged once and replaced by the plain one, which Create() has checked.
  GlProgram& Program(GlProgramId id, uint32_t features) {
    // Masking before the key is made lets requests that differ only in bits this program ignores
    // share one compiled variant.
    features &= GlProgramFeatureMask(id);
    const uint32_t key = Key(id, features);
    if (auto it = programs.find(key); it != programs.end()) {
      it->second.lastUsedFrame = frames;
      return *it->second.program;
    }
    // With no features left, the wanted program is the plain one, so nothing needs building.
    if (features && !failedPrograms.count(key)) {
      auto p = std::make_unique<GlProgram>();
      std::string error;
      if (p->Build(id, gles, features, &error))
        return *programs.emplace(key, BuiltProgram{std::move(p), frames}).first->second.program;
      failedPrograms.insert(key);
      LogError(std::string("shader program ") + GlProgramName(id) + " with features " + std::to_string(features) +
               " does not build; drawing without them: " + error);
    }
    // at() relies on Create() having built a plain program for every id and on
    // ReleaseUnusedPrograms() never erasing one.
    BuiltProgram& plain = programs.at(Key(id, 0));
    plain.lastUsedFrame = frames;
    return *plain.program;
  }
};

namespace {

constexpr int kSpriteFloats = 9;  // position 3, uv 2, colour 4

// A white disc fading to transparent at its rim: the default flare, particle and blob-shadow image.
std::shared_ptr<Texture> MakeBlob() {
  const int n = 64;
  auto t = std::make_shared<Texture>(n, n, Color::Clear());
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The half pixel samples pixel centres, so the disc is symmetric: x = 0 maps to -0.984 and x
      // = 63 to 0.984.
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // The fall-off is squared for a soft rim: half way out, alpha is 0.25. Beyond radius 1 the
      // square would grow again, so the corners are forced to 0.
      const float a = r >= 1 ? 0.f : (1 - r) * (1 - r);
      t->SetPixel(x, y, {1, 1, 1, a});
    }
  t->wrapMode = WrapMode::Clamp;
  t->SetName("builtin/blob");
  t->Apply();
  return t;
}

GlProgramId ProgramFor(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit: return GlProgramId::Lit;
    case ShaderKind::CarPaint: return GlProgramId::CarPaint;
    case ShaderKind::Glass: return GlProgramId::Glass;
    case ShaderKind::Emissive: return GlProgramId::Emissive;
    default: return GlProgramId::Unlit;  // particle, projector and flare shaders on a plain mesh
  }
}

void SetBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void Uniform4(GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
void Uniform3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }
void Uniform3(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
// glm stores matrices by column, as GL expects, so no transpose is asked for.
void UniformMat4(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]); }

}  // namespace

GlRenderer::GlRenderer(std::unique_ptr<State> state) : s_(std::move(state)) {}

GlRenderer::~GlRenderer() {
  Detach();
  if (!s_) return;
  if (s_->emptyVao) glDeleteVertexArrays(1, &s_->emptyVao);
  if (s_->spriteVao) glDeleteVertexArrays(1, &s_->spriteVao);
  if (s_->spriteVbo) glDeleteBuffers(1, &s_->spriteVbo);
  if (s_->decalIbo) glDeleteBuffers(1, &s_->decalIbo);
  if (s_->shadowFbo) glDeleteFramebuffers(1, &s_->shadowFbo);
  if (s_->shadowTex) glDeleteTextures(1, &s_->shadowTex);
  if (s_->stillFbo) glDeleteFramebuffers(1, &s_->stillFbo);
  if (s_->stillTex) glDeleteTextures(1, &s_->stillTex);
}

std::unique_ptr<GlRenderer> GlRenderer::Create() {
  const bool desktop = epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  if ((desktop && version < 33) || (!desktop && version < 30)) {
    LogError(std::string("the OpenGL context is ") + (desktop ? "GL " : "GLES ") + std::to_string(version / 10) + "." +
             std::to_string(version % 10) + "; the renderer needs GL 3.3 or GLES 3.0");
    return nullptr;
  }
  auto s = std::make_unique<State>();
  s->gles = !desktop;
  for (uint32_t i = 0; i < uint32_t(GlProgramId::Count); ++i) {
    auto p = std::make_unique<GlProgram>();
    std::string error;
    if (!p->Build(GlProgramId(i), s->gles, 0, &error)) {
      LogError(std::string("shader program ") + GlProgramName(GlProgramId(i)) + " does not build: " + error);
      return nullptr;
    }
    s->programs.emplace(State::Key(GlProgramId(i), 0), State::BuiltProgram{std::move(p), 0});
  }
  glGenVertexArrays(1, &s->emptyVao);
  glGenVertexArrays(1, &s->spriteVao);
  glGenBuffers(1, &s->spriteVbo);
  glBindVertexArray(s->spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, s->spriteVbo);
  const GLsizei stride = kSpriteFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);

  s->white = std::make_shared<Texture>(1, 1, Color::White());
  s->clear = std::make_shared<Texture>(1, 1, Color::Clear());
  s->white->mipmaps = s->clear->mipmaps = false;
  s->blob = MakeBlob();
  std::string effectsError;
  s->effects = GlImageEffects::Create(s->gles, &effectsError);
  if (!s->effects) LogError(effectsError + "; drawing without image effects or render scale");
  glGetError();  // start the error count from a clean slate
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(s)));
}

bool GlRenderer::BuildAllPrograms(std::string* error) {
  const bool gles = !epoxy_is_desktop_gl();
  const uint32_t fogBits = kFeatureFogLinear | kFeatureFogExp | kFeatureFogExp2;
  for (uint32_t i = 0; i < uint32_t(GlProgramId::Count); ++i) {
    const uint32_t mask = GlProgramFeatureMask(GlProgramId(i));
    for (uint32_t f = 0; f <= mask; ++f) {
      if ((f & ~mask) || std::popcount(f & fogBits) > 1) continue;
      if ((f & kFeatureLocalCountBits) && !(f & kFeatureLocalLights)) continue;
      GlProgram p;
      std::string why;
      if (!p.Build(GlProgramId(i), gles, f, &why)) {
        if (error)
          *error = std::string(GlProgramName(GlProgramId(i))) + " with features " + std::to_string(f) + ": " + why;
        return false;
      }
    }
  }
  return true;
}

bool GlRenderer::gles() const { return s_->gles; }
int GlRenderer::glErrorCount() const { return s_->glErrors; }
size_t GlRenderer::gpuMeshCount() const { return s_->cache.meshCount(); }
size_t GlRenderer::gpuTextureCount() const { return s_->cache.textureCount(); }
size_t GlRenderer::programCount() const { return s_->programs.size(); }

// Deletes the variants not drawn with for more than `frames` frames and returns how many. At frame
// 200 with a limit of 60, one last used at 139 goes and one used at 140 stays. A released variant
// is built again when next asked for.
size_t GlRenderer::ReleaseUnusedPrograms(int frames) {
  size_t released = 0;
  for (auto it = s_->programs.begin(); it != s_->programs.end();) {
    if (!State::IsPlain(it->first) && s_->frames - it->second.lastUsedFrame > frames) {
      // Use() compares addresses to tell whether a program is bound. A new program could be
      // allocated where this one was and be taken for it, so the pointer is forgotten first.
      if (s_->program == it->second.program.get()) s_->program = nullptr;
      it = s_->programs.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

// ---------------------------------------------------------------------------------------------
// 2. Uniforms

namespace {

void SetPassUniforms(GlRenderer::State& s, GlProgram& p) {
  p.pass = s.pass;
  const RenderSettings& rs = RenderSettings::Current();
  UniformMat4(p.loc(Uniform::ViewProj), s.view.viewProjection);
  Uniform3(p.loc(Uniform::CameraPos), s.view.position);
  const Light* sun = s.list.lights.sun;
  Uniform3(p.loc(Uniform::SunDir), sun ? sun->direction() : Vec3(0, -1, 0));
  Uniform3(p.loc(Uniform::SunColor), sun ? sun->color * sun->intensity : Color::Clear());
  Uniform3(p.loc(Uniform::Ambient), rs.ambientColor);
  Uniform3(p.loc(Uniform::SkyColor), rs.skyColor);
  Uniform3(p.loc(Uniform::HorizonColor), rs.horizonColor);
  Uniform3(p.loc(Uniform::GroundColor), rs.groundColor);
  Uniform3(p.loc(Uniform::FogColor), rs.fogColor);
  glUniform3f(p.loc(Uniform::FogParams), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);

  float pos[16] = {}, color[16] = {}, dir[16] = {};
  const auto& local = s.list.lights.local;
  const int n = int(std::min<size_t>(local.size(), 4));
  for (int i = 0; i < n; ++i) {
    const Light& l = *local[size_t(i)];
    const Vec3 lp = l.transform().position(), ld = l.direction();
    const float cosOuter =
        l.type == LightType::Spot ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f)) : -2.f;
    const float v[3][4] = {{lp.x, lp.y, lp.z, l.range},
                           {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, cosOuter},
                           {ld.x, ld.y, ld.z, 0}};
    std::copy(v[0], v[0] + 4, pos + 4 * i);
    std::copy(v[1], v[1] + 4, color + 4 * i);
    std::copy(v[2], v[2] + 4, dir + 4 * i);
  }
  glUniform1i(p.loc(Uniform::LocalCount), n);
  glUniform4fv(p.loc(Uniform::LocalPos), 4, pos);
  glUniform4fv(p.loc(Uniform::LocalColor), 4, color);
  glUniform4fv(p.loc(Uniform::LocalDir), 4, dir);

  UniformMat4(p.loc(Uniform::ShadowMatrix), s.shadowMatrix);
  glUniform1i(p.loc(Uniform::ReceiveShadows), 1);
  Uniform4(p.loc(Uniform::Tint), Color::White());
  glUniform1f(p.loc(Uniform::Intensity), 1.f);
}

// Binds the program for this pass's features (or `features` when given).
GlProgram& Use(GlRenderer::State& s, GlProgramId id, uint32_t features = ~0u) {
  // All bits set stands for "not given". Zero could not, because DrawFlares() passes it to ask for
  // the plain program.
  GlProgram& p = s.Program(id, features == ~0u ? s.passFeatures : features);
  // A variant built just now leaves no program bound, but its address differs from the remembered
  // one, so it is bound here like any other.
  if (s.program != &p) {
    glUseProgram(p.handle());
    s.program = &p;
    // Uniform values belong to a program, so what was sent for this material to the previous
    // program does not count for this one.
    s.material = nullptr;
  }
  // GL keeps uniforms per program, so one that comes back within the same pass still holds them.
  // When they are sent, the material's intensity is overwritten, and the material has to be sent
  // again.
  if (p.pass != s.pass) {
    SetPassUniforms(s, p);
    s.material = nullptr;
  }
  return p;
}

void BindTexture(GlRenderer::State& s, int unit, const std::shared_ptr<Texture>& tex,
                 const std::shared_ptr<Texture>& fallback) {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  GLuint name = s.cache.TextureFor(tex);
  if (!name) name = s.cache.TextureFor(fallback);
  glBindTexture(GL_TEXTURE_2D, name);
}

// Skips everything when the same material at the same version was sent last. That holds only while
// code that changes these uniforms or texture units 0 and 1 elsewhere sets s.material to null, as
// the decal and sprite draws do.
void SetMaterialUniforms(GlRenderer::State& s, GlProgram& p, const Material& m) {
  if (s.material == &m && s.materialVersion == m.version()) return;
  s.material = &m;
  s.materialVersion = m.version();
  Uniform4(p.loc(Uniform::Color), m.color());
  Uniform4(p.loc(Uniform::OverlayColor), m.GetColor("_OverlayColor"));
  const float gloss = m.GetFloat("_Glossiness");
  glUniform1f(p.loc(Uniform::Glossiness), gloss);
  // Spreads the highlight exponent evenly in powers of two: gloss 0 gives 2, 0.5 gives 64 and 1
  // gives 2048. The clamp keeps a stray material value within that range.
  glUniform1f(p.loc(Uniform::SpecPower), std::exp2(10.f * std::clamp(gloss, 0.f, 1.f) + 1.f));
  glUniform1f(p.loc(Uniform::Metallic), m.GetFloat("_Metallic"));
  glUniform1f(p.loc(Uniform::ReflectionGlossiness), m.GetFloat("_ReflectionGlossiness"));
  glUniform1f(p.loc(Uniform::Intensity), m.GetFloat("_Intensity"));
  glUniform1f(p.loc(Uniform::Alpha), m.GetFloat("_Alpha"));
  BindTexture(s, 0, m.mainTexture(), s.white);
  BindTexture(s, 1, m.GetTexture("_OverlayMainTex"), s.clear);
}

void WarnUnknownShader(GlRenderer::State& s, const Material& m) {
  bool known = false;
  ShaderKindFromName(m.shader(), &known);
  // insert() reports true only for a name not seen before, so each unknown shader is logged once
  // however many materials or frames use it.
  if (!known && s.warnedShaders.insert(m.shader()).second)
    LogWarning("material \"" + m.name() + "\" names shader \"" + m.shader() + "\", which does not exist; drawn as Lit");
}

// ---------------------------------------------------------------------------------------------
// 3. Draws

// Whether a draw is lit per vertex: everything lit at the cheaper levels; at the others, matte
// Lit surfaces under the sun alone. A non-metal's highlight is 4 % of the sun's light at its very
// peak (a few levels of 255), and the sun's diffuse light is the same per vertex as per pixel on
// these flat-shaded low-poly meshes, so those pixels come out the same for a fraction of the
// work; metals, car paint, glass and anything in a local light's pool stay per pixel.
bool LitPerVertex(const GlRenderer::State& s, const DrawItem& d) {
  const RenderSettings& rs = RenderSettings::Current();
  if (rs.vertexLighting) return true;
  return rs.matteVertexLighting && d.kind == ShaderKind::Lit && s.list.lights.local.empty() &&
         d.material->GetFloat("_Metallic") < 0.05f;
}

void DrawMesh(GlRenderer::State& s, const DrawItem& d) {
  const GlGpuCache::MeshBuffers* b = s.cache.MeshFor(d.renderer->mesh);
  if (!b) return;
  WarnUnknownShader(s, *d.material);
  const Material& m = *d.material;
  const uint32_t textures =
      (m.mainTexture() ? kFeatureMainTexture : 0u) | (m.GetTexture("_OverlayMainTex") ? kFeatureVinyl : 0u);
  const uint32_t perVertex = LitPerVertex(s, d) ? kFeatureVertexLighting : 0u;
  GlProgram& p = Use(s, ProgramFor(d.kind), s.passFeatures | textures | perVertex);
  SetMaterialUniforms(s, p, *d.material);
  UniformMat4(p.loc(Uniform::Model), d.model);
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
  glUniformMatrix3fv(p.loc(Uniform::NormalMatrix), 1, GL_FALSE, &normal[0][0]);
  glUniform1i(p.loc(Uniform::ReceiveShadows), d.renderer->receiveShadows ? 1 : 0);
  const SubMesh sub = d.mesh->subMesh(d.submesh);
  glBindVertexArray(b->vao);
  glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(size_t(sub.firstIndex) * sizeof(uint32_t)));
  ++s.frameStats.drawCalls;
}

// Scissors a decal draw to the screen rectangle around its projector's box: the decal shader
// discards every fragment outside the box, so only the receiver's pixels inside it are shaded.
// An empty rectangle when the box is wholly off screen; a box reaching behind the camera (or a
// degenerate projector) keeps the whole view.
void ScissorToProjector(GlRenderer::State& s, const Projector& projector) {
  // Takes the eight corners of the projector's box back to the world, then through the camera, and
  // keeps the smallest rectangle around them.
  const Mat4 toWorld = glm::inverse(projector.ViewProjectionMatrix());
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the signs, so i = 5 is the corner (1, -1, 1).
    const Vec4 ndc((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
    const Vec4 world = toWorld * ndc;
    const Vec4 clip = s.view.viewProjection * (world / world.w);
    // The comparisons are written negated so that NaN fails them too. A corner at or behind the
    // camera has clip.w near or below zero, and dividing by it would mirror the point to the wrong
    // side of the screen.
    if (!(std::abs(world.w) > 1e-12f) || !(clip.w > 1e-4f) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) {
      glScissor(s.viewportX, s.viewportY, s.view.width, s.view.height);
      return;
    }
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  // From -1..1 to pixels, rounding outwards: in a view 800 wide, x from -0.5 to 0.5 is 200 to 600,
  // and with the margin the scissor runs from 199 to 601.
  const float w = float(s.view.width), h = float(s.view.height);
  // A pixel of margin either side keeps edge pixels whatever the rounding.
  const int px0 = std::max(0, int(std::floor((x0 * 0.5f + 0.5f) * w)) - 1);
  const int py0 = std::max(0, int(std::floor((y0 * 0.5f + 0.5f) * h)) - 1);
  const int px1 = std::min(s.view.width, int(std::ceil((x1 * 0.5f + 0.5f) * w)) + 1);
  const int py1 = std::min(s.view.height, int(std::ceil((y1 * 0.5f + 0.5f) * h)) + 1);
  // Scissor rectangles are in framebuffer coordinates, hence the viewport corner. A box off to the
  // right can give px0 = 900 and px1 = 800; the maximum makes that width 0, as GL rejects a
  // negative one.
  glScissor(s.viewportX + px0, s.viewportY + py0, std::max(0, px1 - px0), std::max(0, py1 - py0));
}

void DrawDecal(GlRenderer::State& s, const DecalItem& d) {
  const GlGpuCache::MeshBuffers* b = s.cache.MeshFor(d.receiver->mesh);
  if (!b) return;
  ScissorToProjector(s, *d.projector);
  GlProgram& p = Use(s, GlProgramId::Decal);
  const Material& m = *d.material;
  const bool additive = BlendModeOf(m.shaderKind()) == BlendMode::Additive;
  SetBlend(additive ? BlendMode::Additive : BlendMode::Alpha);
  s.material = nullptr;  // decal uniforms are set here, not by SetMaterialUniforms
  Uniform4(p.loc(Uniform::Color), m.color());
  glUniform1f(p.loc(Uniform::Intensity), m.GetFloat("_Intensity"));
  glUniform1f(p.loc(Uniform::Alpha), m.GetFloat("_Alpha"));
  glUniform1i(p.loc(Uniform::Additive), additive ? 1 : 0);
  BindTexture(s, 0, m.mainTexture(), s.blob);
  UniformMat4(p.loc(Uniform::Projector), d.projector->ViewProjectionMatrix());
  Uniform3(p.loc(Uniform::ProjectorDir), d.projector->transform().forward());
  UniformMat4(p.loc(Uniform::Model), d.model);
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
  glUniformMatrix3fv(p.loc(Uniform::NormalMatrix), 1, GL_FALSE, &normal[0][0]);
  glBindVertexArray(b->vao);
  // Only the receiver's triangles the projector's volume reaches (a large merged mesh has many
  // more), drawn from an index buffer of their own; the mesh's own goes back into its vertex
  // array after.
  const Mat4 clipToMesh = glm::inverse(d.model) * glm::inverse(d.projector->ViewProjectionMatrix());
  if (s.decalTriangles.Select(d.receiver->mesh, clipToMesh, s.decalIndices)) {
    if (!s.decalIndices.empty()) {
      if (!s.decalIbo) glGenBuffers(1, &s.decalIbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.decalIbo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.decalIndices.size() * sizeof(uint32_t)), s.decalIndices.data(),
                   GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, GLsizei(s.decalIndices.size()), GL_UNSIGNED_INT, nullptr);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b->ibo);
      ++s.frameStats.drawCalls;
    }
    s.frameStats.decalTriangles += int(s.decalIndices.size() / 3);
  } else {
    glDrawElements(GL_TRIANGLES, GLsizei(d.receiver->mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++s.frameStats.drawCalls;
    s.frameStats.decalTriangles += int(d.receiver->mesh->indices.size() / 3);
  }
  ++s.frameStats.decals;
}

// Appends two triangles sharing the diagonal from corner 0 to corner 2: 6 vertices, 54 floats.
// Corners come as bottom left, bottom right, top right, top left, to match the uv table.
void PushQuad(std::vector<float>& out, const Vec3 corners[4], const Color& c) {
  static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) {
    const float v[kSpriteFloats] = {corners[i].x, corners[i].y, corners[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a};
    out.insert(out.end(), v, v + kSpriteFloats);
  }
}

void DrawSprites(GlRenderer::State& s) {
  glBindVertexArray(s.spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.spriteVbo);
  // Giving the buffer new storage for each batch lets the driver keep the old one for draws still
  // in flight instead of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.sprite.size() * sizeof(float)), s.sprite.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(s.sprite.size() / kSpriteFloats));
  ++s.frameStats.drawCalls;
}

// ---- particles' screen budget
//
// Blending a sprite costs a read and a write of every pixel it covers, so a frame's particles
// cost what they cover on screen: a few hundred puffs of tyre smoke a few metres across close to
// the camera cover the view many times over. The budget (RenderSettings::particleCoverage, in
// whole views) bounds that: when the particles in view would cover more, each system draws an
// even share of its particles, picked by their ids so the same ones stay from frame to frame,
// with each kept puff as dense as the ones it stands for together; and a puff that grows past
// most of the view's height (the camera inside the smoke) fades out instead of covering it all.

constexpr float kParticleFadeHeight = 0.6f;  // share of the view's height where a puff starts to fade

// The share of the view's height and area a puff of half-size `h` metres covers, at `depth`
// metres in front of the camera (a puff behind the near plane covers nothing).
struct PuffCover {
  float height = 0, area = 0;
};
PuffCover CoverOf(const ViewInfo& view, float h, float depth, float nearClip) {
  if (depth <= nearClip) return {};
  const float fy = h * view.projection[1][1] / depth;  // half the sprite over half the view
  const float fx = h * view.projection[0][0] / depth;
  return {fy, std::min(1.f, fx) * std::min(1.f, fy)};
}

// Fades a puff that covers most of the view (1 up to kParticleFadeHeight, 0 at twice that).
float NearFade(float height) { return std::clamp(2.f - height / kParticleFadeHeight, 0.f, 1.f); }

// A stable number in [0, 1) for a particle of a system: which share of the puffs it belongs to.
// Mixed with the system's own number (not its address), so that a run draws the same puffs as
// the last one.
float ShareOf(const ParticleSystem& ps, uint32_t id) {
  uint32_t x = id * 0x9E3779B1u ^ uint32_t(ps.instanceId()) * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return float(x >> 8) / float(1u << 24);
}

// How many times a square sprite's area a particle's streak covers at most (1 without one).
float StreakFactor(const ParticleSystem& ps, const Particle& p, float h) {
  if (ps.stretch <= 0 || h <= 0) return 1;
  return 1 + glm::length(ps.WorldVelocityOf(p)) * ps.stretch / (2 * h);
}

// The corners of a particle's sprite: a square facing the camera, or, for a system with a
// stretch, a band from where the particle was `stretch` seconds ago to where it is, turned about
// its length to face the camera (a square again when it flies straight at the camera).
void SpriteCorners(const GlRenderer::State& s, const ParticleSystem& ps, const Particle& p, const Vec3& c, float h,
                   const Vec3& right, const Vec3& up, Vec3 corners[4]) {
  if (ps.stretch > 0) {
    const Vec3 along = ps.WorldVelocityOf(p) * ps.stretch;
    const float length = glm::length(along);
    if (length > 1e-4f) {
      const Vec3 axis = along / length;
      const Vec3 side = glm::cross(axis, s.view.position - c);
      const float sideLength = glm::length(side);
      if (sideLength > 1e-4f) {
        const Vec3 w = side * (h / sideLength);
        const Vec3 tail = c - along - axis * h, head = c + axis * h;
        corners[0] = tail - w;
        corners[1] = tail + w;
        corners[2] = head + w;
        corners[3] = head - w;
        return;
      }
    }
  }
  corners[0] = c - right * h - up * h;
  corners[1] = c + right * h - up * h;
  corners[2] = c + right * h + up * h;
  corners[3] = c - right * h + up * h;
}

// The share of the particles to draw this pass (1: all of them).
float ParticleShare(const GlRenderer::State& s, float nearClip) {
  const float budget = RenderSettings::Current().particleCoverage;
  if (budget <= 0) return 1;
  float total = 0;
  for (const ParticleSystem* ps : s.list.particles)
    for (const Particle& p : ps->particles()) {
      const float h = ps->SizeOf(p) * 0.5f;
      const PuffCover c =
          CoverOf(s.view, h, glm::dot(ps->WorldPositionOf(p) - s.view.position, s.view.forward), nearClip);
      total += c.area * NearFade(c.height) * StreakFactor(*ps, p, h);
    }
  return total > budget ? budget / total : 1.f;
}

void DrawParticles(GlRenderer::State& s, const ParticleSystem& ps, float share, float nearClip) {
  const Mat4& v = s.view.view;
  const Vec3 right(v[0][0], v[1][0], v[2][0]);
  const Vec3 up(v[0][1], v[1][1], v[2][1]);
  s.sprite.clear();
  int drawn = 0;
  for (const Particle& p : ps.particles()) {
    if (share < 1 && ShareOf(ps, p.id) >= share) continue;
    const Vec3 c = ps.WorldPositionOf(p);
    const float h = ps.SizeOf(p) * 0.5f;
    const float fade = NearFade(CoverOf(s.view, h, glm::dot(c - s.view.position, s.view.forward), nearClip).height);
    if (fade <= 0) continue;
    Color colour = ps.ColorOf(p);
    // One puff for 1/share of them: as opaque as that many laid over each other.
    if (share < 1) colour.a = 1 - std::pow(1 - std::clamp(colour.a, 0.f, 1.f), 1 / share);
    colour.a *= fade;
    Vec3 corners[4];
    SpriteCorners(s, ps, p, c, h, right, up, corners);
    PushQuad(s.sprite, corners, colour);
    ++drawn;
  }
  if (drawn == 0) return;
  GlProgram& p = Use(s, GlProgramId::Sprite);
  s.material = nullptr;
  const Material* m = ps.material.get();
  const bool additive = m && BlendModeOf(m->shaderKind()) == BlendMode::Additive;
  SetBlend(additive ? BlendMode::Additive : BlendMode::Alpha);
  Uniform4(p.loc(Uniform::Tint), m ? m->color() : Color::White());
  glUniform1f(p.loc(Uniform::Intensity), m && additive ? m->GetFloat("_Intensity") : 1.f);
  BindTexture(s, 0, m ? m->mainTexture() : nullptr, s.blob);
  DrawSprites(s);
  ++s.frameStats.particleSystems;
  s.frameStats.particles += drawn;
}

void DrawFlares(GlRenderer::State& s) {
  if (s.list.flares.empty()) return;
  // Flares are laid out in normalised device coordinates, unaffected by fog.
  GlProgram& p = Use(s, GlProgramId::Sprite, 0);
  s.material = nullptr;
  UniformMat4(p.loc(Uniform::ViewProj), Mat4(1));
  Uniform4(p.loc(Uniform::Tint), Color::White());
  glUniform1f(p.loc(Uniform::Intensity), 1.f);
  SetBlend(BlendMode::Additive);
  glDisable(GL_DEPTH_TEST);
  // One draw per texture: the flares without one share the built-in glow.
  std::vector<const LensFlare*> pending(s.list.flares.begin(), s.list.flares.end());
  while (!pending.empty()) {
    const std::shared_ptr<Texture> tex = pending.front()->texture;
    s.sprite.clear();
    std::vector<const LensFlare*> rest;
    for (const LensFlare* f : pending) {
      if (f->texture != tex) {
        rest.push_back(f);
        continue;
      }
      const Vec4 clip = s.view.viewProjection * Vec4(f->transform().position(), 1);
      const Vec2 c = Vec2(clip) / clip.w;
      const float hy = f->screenHeightFraction(), hx = hy / s.view.aspect;
      const Vec3 corners[4] = {
          {c.x - hx, c.y - hy, 0}, {c.x + hx, c.y - hy, 0}, {c.x + hx, c.y + hy, 0}, {c.x - hx, c.y + hy, 0}};
      PushQuad(s.sprite, corners, f->color);
      ++s.frameStats.flares;
    }
    BindTexture(s, 0, tex, s.blob);
    DrawSprites(s);
    pending = std::move(rest);
  }
  p.pass = 0;  // the pass uniforms were changed: set them again before the next sprite draw
}

// The sky lies on the far plane: drawn after the opaque meshes, it only fills what they left.
void DrawSky(GlRenderer::State& s) {
  GlProgram& p = Use(s, GlProgramId::Sky);
  UniformMat4(p.loc(Uniform::InvViewProj), glm::inverse(s.view.viewProjection));
  glEnable(GL_DEPTH_TEST);
  // At the far plane the sky's depth equals the cleared depth, which a plain "less" test would
  // reject.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  // RenderCamera() turns culling on again for the transparent meshes that follow.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(s.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++s.frameStats.drawCalls;
}

// The sun's depth map: made, or remade at a new size, on demand.
void EnsureShadowMap(GlRenderer::State& s, int size) {
  size = std::clamp(size, 64, 8192);
  if (s.shadowTex && s.shadowSize == size) return;
  if (!s.shadowTex) {
    glGenTextures(1, &s.shadowTex);
    glGenFramebuffers(1, &s.shadowFbo);
  }
  s.shadowSize = size;
  glBindTexture(GL_TEXTURE_2D, s.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTex, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogError("the shadow map framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Fills the sun's depth map. EnsureShadowMap() and the new shadowMatrix have to come first, and
// the shadow framebuffer and viewport are left set, so the caller must bind its own target
// afterwards.
void ShadowPass(GlRenderer::State& s, const RenderRegistry& registry) {
  const std::vector<DrawItem> casters = RenderList::ShadowCasters(s.shadowMatrix, registry);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glViewport(0, 0, s.shadowSize, s.shadowSize);
  // glClear obeys the scissor; a leftover rectangle would leave part of the map with old depths.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Both sides of a surface cast, so an open or one-sided mesh throws a shadow whichever way it
  // faces the sun.
  glDisable(GL_CULL_FACE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on steep slopes, so that a lit surface does
  // not shadow itself through rounding.
  glPolygonOffset(2.f, 4.f);
  // Taken from Program() and not Use(), which would send the camera's matrix as ViewProj; here it
  // must be the sun's.
  GlProgram& p = s.Program(GlProgramId::Shadow, 0);
  glUseProgram(p.handle());
  s.program = &p;
  UniformMat4(p.loc(Uniform::ViewProj), s.shadowMatrix);
  for (const DrawItem& d : casters) {
    const GlGpuCache::MeshBuffers* b = s.cache.MeshFor(d.renderer->mesh);
    if (!b) continue;
    UniformMat4(p.loc(Uniform::Model), d.model);
    const SubMesh sub = d.mesh->subMesh(d.submesh);
    glBindVertexArray(b->vao);
    glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(sub.firstIndex) * sizeof(uint32_t)));
    ++s.frameStats.drawCalls;
  }
  s.frameStats.shadowCasters += int(casters.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Depth only, before the shaded opaque pass: the lit shaders then run once per visible pixel
// instead of once per overlapping surface, which matters most on software rasterisers. Only the
// draws lit per pixel take part: lit per vertex, the shading is cheap enough that drawing a
// surface twice costs more than it saves. False when there were none.
bool DepthPrepass(GlRenderer::State& s) {
  bool any = false;
  for (const DrawItem& d : s.list.opaque) any = any || !LitPerVertex(s, d);
  if (!any) return false;
  GlProgram& p = s.Program(GlProgramId::Shadow, 0);
  glUseProgram(p.handle());
  s.program = &p;
  s.material = nullptr;
  UniformMat4(p.loc(Uniform::ViewProj), s.view.viewProjection);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (const DrawItem& d : s.list.opaque) {
    if (LitPerVertex(s, d)) continue;
    const GlGpuCache::MeshBuffers* b = s.cache.MeshFor(d.renderer->mesh);
    if (!b) continue;
    UniformMat4(p.loc(Uniform::Model), d.model);
    const SubMesh sub = d.mesh->subMesh(d.submesh);
    glBindVertexArray(b->vao);
    glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(sub.firstIndex) * sizeof(uint32_t)));
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 4. The camera pass and the frame

namespace {

// Milliseconds since `since` once the GPU has finished what was asked of it; 0 without timing.
double StageMs(bool timing, std::chrono::steady_clock::time_point& since) {
  // The wait would stall every stage, so it happens only when timing is on. Moving `since` forward
  // makes consecutive calls measure consecutive stages.
  if (!timing) return 0;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - since).count();
  since = now;
  return ms;
}

}  // namespace

void GlRenderer::RenderCamera(const Camera& cam, unsigned framebuffer, int width, int height) {
  State& s = *s_;
  const RenderRegistry& registry = RenderRegistry::Get();
  const bool timing = options_.timing;
  auto clock = std::chrono::steady_clock::now();
  if (timing) glFinish();

  // A camera that paints its whole view is drawn offscreen when it is scaled down or has image
  // effects; the effects then bring the picture to its target.
  const BlurEffect* blur = BlurEffect::On(cam);
  const AmbientOcclusion* ao = AmbientOcclusion::On(cam);
  const bool paintsWholeView = cam.clearFlags == CameraClear::Skybox || cam.clearFlags == CameraClear::SolidColor;
  const float scale = framebuffer == 0 ? std::clamp(RenderSettings::Current().renderScale, 0.25f, 1.f) : 1.f;
  const bool offscreen = s.effects && paintsWholeView && (scale < 1.f || blur || ao);

  s.view = ViewInfo::Of(cam, width, height);
  const int vx = int(cam.rect.x * width + 0.5f), vy = int(cam.rect.y * height + 0.5f);
  const int fullW = s.view.width, fullH = s.view.height;
  GLuint drawTo = framebuffer;
  if (offscreen) {
    s.view.width = std::max(1, int(fullW * scale + 0.5f));
    s.view.height = std::max(1, int(fullH * scale + 0.5f));
    drawTo = s.effects->BeginScene(s.view.width, s.view.height);
    s.viewportX = s.viewportY = 0;
  } else {
    s.viewportX = vx;
    s.viewportY = vy;
  }
  s.list.Build(s.view, registry, size_t(std::clamp(options_.maxLocalLights, 0, 4)));
  ++s.pass;
  s.frameStats.cameras += 1;
  s.frameStats.meshRenderers += s.list.meshRenderers;
  s.frameStats.triangles += s.list.triangles;

  // The shadow map lives on texture unit 2 (programs with shadows compiled in sample it there).
  EnsureShadowMap(s, RenderSettings::Current().shadowMapSize > 0 ? RenderSettings::Current().shadowMapSize
                                                                 : options_.shadowMapSize);
  const Light* sun = s.list.lights.sun;
  s.shadowOn = options_.shadows && RenderSettings::Current().sunShadows && cam.sunShadows && sun && sun->shadows;
  if (s.shadowOn) {
    s.shadowMatrix = RenderList::SunShadowMatrix(s.view, sun->direction(), options_.shadowDistance, s.shadowSize);
    ShadowPass(s, registry);
  }
  s.frameStats.shadowMs += StageMs(timing, clock);
  const RenderSettings& rs = RenderSettings::Current();
  s.passFeatures = (s.shadowOn ? kFeatureShadows : 0u) | LocalLightFeatures(int(s.list.lights.local.size()));
  if (rs.fog)
    s.passFeatures |= rs.fogMode == FogMode::Linear        ? kFeatureFogLinear
                      : rs.fogMode == FogMode::Exponential ? kFeatureFogExp
                                                           : kFeatureFogExp2;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, s.shadowTex);

  glBindFramebuffer(GL_FRAMEBUFFER, drawTo);
  const int x0 = s.viewportX, y0 = s.viewportY;
  glViewport(x0, y0, s.view.width, s.view.height);
  glScissor(x0, y0, s.view.width, s.view.height);
  glEnable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClear::SolidColor: {
      const Color& c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::Skybox:  // the sky is drawn after the opaque meshes, where they left gaps
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }

  // Opaque.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view flips z (the world is left-handed, GL's eye space right-handed), so faces that
  // are counter-clockwise in the world land clockwise on screen.
  glFrontFace(GL_CW);
  SetBlend(BlendMode::Opaque);
  // Depth first for the draws lit per pixel, then every shaded draw (equal passes where it laid
  // the depths).
  if (!s.list.opaque.empty() && DepthPrepass(s)) glDepthFunc(GL_LEQUAL);
  for (const DrawItem& d : s.list.opaque) DrawMesh(s, d);
  glDepthFunc(GL_LESS);
  if (cam.clearFlags == CameraClear::Skybox) {
    DrawSky(s);
    glEnable(GL_CULL_FACE);
  }
  s.frameStats.opaqueMs += StageMs(timing, clock);

  // Decals and everything see-through: tested against depth, never written to it.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.f, -2.f);
  for (const DecalItem& d : s.list.decals) DrawDecal(s, d);
  glScissor(x0, y0, s.view.width, s.view.height);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);

  for (const DrawItem& d : s.list.transparent) {
    SetBlend(BlendModeOf(d.kind));
    DrawMesh(s, d);
  }
  glDisable(GL_CULL_FACE);
  if (!s.list.particles.empty()) {
    const float share = ParticleShare(s, cam.nearClipPlane);
    for (const ParticleSystem* ps : s.list.particles) DrawParticles(s, *ps, share, cam.nearClipPlane);
  }
  DrawFlares(s);
  s.frameStats.seeThroughMs += StageMs(timing, clock);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);

  if (offscreen) {
    ImageEffectParams fx;
    if (blur) {
      fx.blurSize = blur->blurSize;
      fx.blurIterations = blur->iterations;
    }
    if (ao) {
      fx.aoIntensity = ao->intensity;
      fx.aoRadius = ao->radius;
    }
    fx.nearClip = cam.nearClipPlane;
    fx.farClip = cam.farClipPlane;
    fx.orthographic = cam.orthographic;
    fx.projectionScaleY = s.view.projection[1][1];
    if (&cam == s.overlayCamera && framebuffer == 0 && vx == 0 && vy == 0 && fullW == screenWidth_ &&
        fullH == screenHeight_)
      fx.overlay = overlay()->PictureForLastPass();
    s.effects->Finish(fx, framebuffer, vx, vy, fullW, fullH);
    s.frameStats.drawCalls += s.effects->lastPassCount();
    s.program = nullptr;
    s.material = nullptr;
    s.frameStats.effectsMs += StageMs(timing, clock);
  }
}

namespace {

// Copies the screen's picture into the still picture, (re)made at the screen's size.
void KeepStillPicture(GlRenderer::State& s, int w, int h) {
  if (!s.stillTex) {
    glGenTextures(1, &s.stillTex);
    glGenFramebuffers(1, &s.stillFbo);
  }
  if (s.stillW != w || s.stillH != h) {
    glBindTexture(GL_TEXTURE_2D, s.stillTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, s.stillFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.stillTex, 0);
    s.stillW = w;
    s.stillH = h;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.stillFbo);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.stillKept = true;
}

void ShowStillPicture(GlRenderer::State& s) {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.stillFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, s.stillW, s.stillH, 0, 0, s.stillW, s.stillH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void GlRenderer::Render() {
  State& s = *s_;
  s.frameStats = {};
  frameSkipped_ = false;
  PrepareOverlay();
  const bool stillShown = s.stillShown;
  s.stillShown = false;  // until this frame shows the still picture
  const std::vector<Camera*> cameras = Camera::allCameras();
  if (options_.reuseStillPicture) {
    uint64_t extra = uint64_t(options_.shadows) | uint64_t(std::clamp(options_.maxLocalLights, 0, 255)) << 1 |
                     uint64_t(uint32_t(options_.shadowMapSize)) << 8;
    uint32_t distance = 0;
    std::memcpy(&distance, &options_.shadowDistance, sizeof distance);
    extra ^= uint64_t(distance) << 32;
    const uint64_t signature = WorldSignature(RenderRegistry::Get(), cameras, screenWidth_, screenHeight_, extra);
    if (signature == s.lastSignature && s.frames > 0) {
      ++s.sameFrames;
    } else {
      s.lastSignature = signature;
      s.sameFrames = 0;
      s.stillKept = false;
    }
    if (s.sameFrames >= 2 && s.stillKept && s.stillW == screenWidth_ && s.stillH == screenHeight_) {
      // The screen shows this still picture already (the last frame showed it too): with the
      // overlay unchanged as well, nothing needs drawing at all.
      frameSkipped_ = stillShown && MaySkipFrame();
      if (frameSkipped_) overlay()->FrameSkipped();
      s.stillShown = true;
      if (!frameSkipped_) ShowStillPicture(s);
      // The programs the picture was drawn with stay in use while it is shown, so that they are
      // not released and built again with a hitch when the world moves.
      for (auto& [key, built] : s.programs)
        if (built.lastUsedFrame == s.frames - 1) built.lastUsedFrame = s.frames;
      s.frameStats.stillPictures = 1;
      stats_ = s.frameStats;
      ++s.frames;
      return;
    }
  } else {
    s.sameFrames = 0;
    s.stillKept = false;
  }
  bool drewScreen = false;
  // The last camera drawing onto the screen may lay the overlay over it in its last pass; not
  // on a frame whose picture is kept, since the kept picture is shown under a changing overlay.
  s.overlayCamera = nullptr;
  if (overlay() && options_.overlayInLastPass && s.sameFrames != 1)
    for (Camera* cam : cameras)
      if (!cam->targetTexture) s.overlayCamera = cam;
  for (Camera* cam : cameras) {
    if (cam->targetTexture) {
      GlGpuCache::Target* t = s.cache.TargetFor(cam->targetTexture);
      if (!t) continue;
      RenderCamera(*cam, t->fbo, t->width, t->height);
      t->drawn = true;
    } else {
      RenderCamera(*cam, 0, screenWidth_, screenHeight_);
      s.screenDrawn = drewScreen = true;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The second frame in a row of the same world: keep its picture for the frames that follow.
  if (s.sameFrames == 1 && drewScreen) KeepStillPicture(s, screenWidth_, screenHeight_);
  glUseProgram(0);
  s.program = nullptr;
  s.material = nullptr;
  stats_ = s.frameStats;
  if (++s.frames % 60 == 0) {
    s.cache.Prune();
    s.decalTriangles.Prune();
  }
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (s.glErrors++ < 5)
      LogError("OpenGL error 0x" + [&] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04x", unsigned(e));
        return std::string(buf);
      }() + " during a frame");
  }
}

// ---------------------------------------------------------------------------------------------
// 5. Reading pixels back

bool GlRenderer::ReadPixels(RenderTexture& target) {
  GlGpuCache::Target* t = s_->cache.FindTarget(target);
  // The read below writes t's size into the target's own pixels, so a texture resized since it was
  // drawn is refused, as is one never drawn.
  if (!t || !t->drawn || t->width != target.width() || t->height != target.height()) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
  // RGBA rows are always a multiple of 4 bytes, so this alignment adds no padding between rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, target.mutablePixels().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Render() empties the error queue at the end of a frame, so an error found here came after
  // that.
  return glGetError() == GL_NO_ERROR;
}

std::shared_ptr<Texture> GlRenderer::ReadScreen() {
  if (!s_->screenDrawn) return nullptr;
  const int w = screenWidth_, h = screenHeight_;
  // The cast comes first so that the product is computed in size_t and does not overflow int.
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The back buffer holds the frame just drawn and is undefined after a swap, so this belongs
  // between Render() and the swap.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return nullptr;
  auto tex = std::make_shared<Texture>(w, h);
  tex->SetPixels(w, h, std::move(rgba));
  tex->SetName("screen");
  return tex;
}

// Blocks until the GPU has carried out every command issued so far.
void GlRenderer::WaitForGpu() { glFinish(); }

}  // namespace rl
