// gl_image_effects.cpp — the offscreen scene picture, ambient occlusion, blur and the final copy.
#include "platform/render/gl_image_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_shader_sources.h"

namespace rl {
namespace {

// One triangle over the whole output; uv 0..1 across the viewport.
const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The picture (scaled by the sampler's linear filter), darkened by the occlusion when compiled in,
// with what is drawn over the frame (premultiplied colour and coverage, one texel a window
// pixel, read with its nearest-texel filter) laid over it when compiled in: that costs a read
// here instead of a blended pass.
const char* kCopyFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uOcclusion;
uniform sampler2D uOverlay;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
#ifdef USE_OCCLUSION
  c *= texture(uOcclusion, vUv).r;
#endif
#ifdef USE_OVERLAY
  vec4 o = texture(uOverlay, vUv);
  c = o.rgb + c * (1.0 - o.a);
#endif
  fragColor = vec4(c, 1.0);
}
)";

// A 9-tap Gaussian along uStep in five linear-filtered reads.
const char* kBlurFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.2270270;
  c += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
  c += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

// Occlusion from depth: each pixel's view-space point and surface normal are rebuilt from the
// depth picture, and eight nearby points (a pattern turned per pixel) occlude it as far as they
// stand above its surface and within the radius. Flat surfaces occlude nothing.
const char* kOcclusionFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uDepth;
uniform vec3 uClip;       // near, far, 1 when orthographic
uniform vec2 uUnproject;  // 1 / projection[0][0], 1 / projection[1][1]
uniform vec4 uAo;         // radius (m), intensity, pixels per metre at 1 m, unused
uniform vec2 uTexel;      // one texel of the depth picture
const float kHalf = 0.7071068;  // cos and sin of an eighth of a turn
const vec2 kDirections[8] = vec2[8](vec2(1.0, 0.0), vec2(kHalf, kHalf), vec2(0.0, 1.0), vec2(-kHalf, kHalf),
                                    vec2(-1.0, 0.0), vec2(-kHalf, -kHalf), vec2(0.0, -1.0), vec2(kHalf, -kHalf));
// cos and sin of k sixteenths of a turn, k = 0..15.
const vec2 kTurns[16] = vec2[16](
    vec2(1.0, 0.0), vec2(0.9238795, 0.3826834), vec2(kHalf, kHalf), vec2(0.3826834, 0.9238795),
    vec2(0.0, 1.0), vec2(-0.3826834, 0.9238795), vec2(-kHalf, kHalf), vec2(-0.9238795, 0.3826834),
    vec2(-1.0, 0.0), vec2(-0.9238795, -0.3826834), vec2(-kHalf, -kHalf), vec2(-0.3826834, -0.9238795),
    vec2(0.0, -1.0), vec2(0.3826834, -0.9238795), vec2(kHalf, -kHalf), vec2(0.9238795, -0.3826834));
float ViewDepth(vec2 uv) {
  float d = texture(uDepth, uv).r;
  if (uClip.z > 0.5) return mix(uClip.x, uClip.y, d);
  float z = d * 2.0 - 1.0;
  return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}
vec3 ViewPoint(vec2 uv, float z) {
  vec2 xy = (uv * 2.0 - 1.0) * uUnproject;
  return vec3(uClip.z > 0.5 ? xy : xy * z, z);
}
void main() {
  float z = ViewDepth(vUv);
  vec3 P = ViewPoint(vUv, z);
  vec3 N = normalize(cross(dFdx(P), dFdy(P)));
  if (dot(N, P) > 0.0) N = -N;
  if (z >= uClip.y * 0.98) {
    fragColor = vec4(1.0);
    return;
  }
  float radius = uAo.x;
  float pixels = clamp(radius * uAo.z / (uClip.z > 0.5 ? 1.0 : z), 3.0, 48.0);
  // A different turn of the pattern for each pixel of a 4x4 block breaks up banding: sixteenths
  // of a turn, from a table (a software rasteriser pays for every sine).
  ivec2 cell = ivec2(mod(floor(gl_FragCoord.xy), 4.0));
  vec2 cs = kTurns[cell.x * 4 + cell.y];
  mat2 rot = mat2(cs.x, cs.y, -cs.y, cs.x);
  float occlusion = 0.0;
  for (int i = 0; i < 8; ++i) {
    float reach = (float(i % 2) * 0.5 + 0.5) * pixels;
    vec2 uv = vUv + rot * kDirections[i] * reach * uTexel;
    // Past the picture's edge there is nothing known to occlude with.
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) continue;
    vec3 v = ViewPoint(uv, ViewDepth(uv)) - P;
    float d = length(v);
    float facing = max(dot(v / max(d, 0.0001), N) - 0.15, 0.0);
    occlusion += facing * (1.0 - smoothstep(0.5 * radius, radius, d));
  }
  fragColor = vec4(clamp(1.0 - uAo.y * occlusion / 8.0, 0.0, 1.0));
}
)";

// Gives -1 for a name the program does not use, and GL ignores a uniform set at -1, so Build can
// treat all six programs alike.
GLint Loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

// Does nothing when the target already has this size, so it is cheap to call each frame; otherwise
// it gives the same texture names new storage. Only the size is compared, not the format, so a
// target must be asked for with the same formats and depth choice each time. The framebuffer is
// left bound only when something was made, so callers bind it themselves.
void MakeColorTarget(GlImageEffects::Target& t, int w, int h, GLenum internalFormat, GLenum format, bool depth) {
  if (t.fbo && t.width == w && t.height == h) return;
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
  }
  t.width = w;
  t.height = h;
  // These textures have one level and no mipmaps, so the minifying filter must be set: GL's
  // default one expects mipmaps and would leave the texture incomplete. Clamping makes blur reads
  // past the border repeat the edge pixels instead of wrapping to the other side.
  auto setup = [](GLuint tex, GLenum filter) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  // The blur's reads between texels and the scaled final copy both rely on linear filtering.
  setup(t.color, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (depth) {
    // Depth is a texture and not a renderbuffer because the occlusion pass samples it. Nearest
    // filtering keeps a read from mixing the depths of two surfaces.
    if (!t.depth) glGenTextures(1, &t.depth);
    setup(t.depth, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
  }
  // An incomplete framebuffer is only logged; the caller carries on with it.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogError("an image-effect framebuffer of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}

// Names still at 0 were never made and are skipped. The reset clears names and size, so a second
// call does nothing and a later MakeColorTarget starts afresh.
void FreeTarget(GlImageEffects::Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteTextures(1, &t.depth);
  t = {};
}

// Leaves `unit` as the active one; Finish goes back to unit 0 at its end.
void Bind(int unit, GLuint texture) {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

struct GlImageEffects::Programs {
  struct P {
    GLuint handle = 0;
    GLint step = -1, clip = -1, unproject = -1, ao = -1, texel = -1;
  };
  P copy, copyOccluded, copyOverlay, copyOccludedOverlay, blur, occlusion;

  // Also runs when Create gives up halfway, so programs not yet linked have handle 0 and are
  // passed over. Like every deletion here it needs the GL context to be current.
  ~Programs() {
    for (P* p : {&copy, &copyOccluded, &copyOverlay, &copyOccludedOverlay, &blur, &occlusion})
      if (p->handle) glDeleteProgram(p->handle);
  }

  // The prelude and defines go in front of both stages. Sampler units are part of a program's own
  // state, so setting them once here holds for every later pass, which then only binds textures to
  // those units.
  static bool Build(P& p, bool gles, const char* defines, const char* fragment, std::string* error) {
    const std::string pre = GlslPrelude(gles) + defines;
    p.handle = LinkGlProgram(pre + kFullScreenVertex, pre + fragment, error);
    if (!p.handle) return false;
    glUseProgram(p.handle);
    // Fixed units: 0 the picture, 1 the occlusion, 2 the depth, 3 the overlay.
    glUniform1i(Loc(p.handle, "uSource"), 0);
    glUniform1i(Loc(p.handle, "uOcclusion"), 1);
    glUniform1i(Loc(p.handle, "uDepth"), 2);
    glUniform1i(Loc(p.handle, "uOverlay"), 3);
    glUseProgram(0);
    p.step = Loc(p.handle, "uStep");
    p.clip = Loc(p.handle, "uClip");
    p.unproject = Loc(p.handle, "uUnproject");
    p.ao = Loc(p.handle, "uAo");
    p.texel = Loc(p.handle, "uTexel");
    return true;
  }
};

// Stops at the first program that fails and returns null; dropping `fx` frees the ones already
// linked. `error` may be null.
std::unique_ptr<GlImageEffects> GlImageEffects::Create(bool gles, std::string* error) {
  std::unique_ptr<GlImageEffects> fx(new GlImageEffects());
  fx->programs_ = std::make_unique<Programs>();
  Programs& p = *fx->programs_;
  std::string why;
  // The four copies share one fragment source and differ in their defines, so a frame pays only
  // for the texture reads it needs.
  const struct {
    Programs::P* program;
    const char* name;
    const char* defines;
    const char* fragment;
  } all[] = {{&p.copy, "copy", "", kCopyFragment},
             {&p.copyOccluded, "occluded copy", "#define USE_OCCLUSION\n", kCopyFragment},
             {&p.copyOverlay, "copy with overlay", "#define USE_OVERLAY\n", kCopyFragment},
             {&p.copyOccludedOverlay, "occluded copy with overlay", "#define USE_OCCLUSION\n#define USE_OVERLAY\n",
              kCopyFragment},
             {&p.blur, "blur", "", kBlurFragment},
             {&p.occlusion, "ambient occlusion", "", kOcclusionFragment}};
  for (const auto& a : all)
    if (!Programs::Build(*a.program, gles, a.defines, a.fragment, &why)) {
      if (error) *error = std::string("image effect program \"") + a.name + "\": " + why;
      return nullptr;
    }
  // Holds no attributes, but a core profile context draws nothing without a vertex array bound.
  glGenVertexArrays(1, &fx->vao_);
  // A sampler object overrides the filter of whatever texture is on its unit, so the scene picture
  // can keep its own linear filter for the other cases.
  glGenSamplers(1, &fx->nearest_);
  glSamplerParameteri(fx->nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(fx->nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(fx->nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(fx->nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return fx;
}

GlImageEffects::~GlImageEffects() {
  for (Target* t : {&scene_, &ao_, &blurA_, &blurB_}) FreeTarget(*t);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (nearest_) glDeleteSamplers(1, &nearest_);
}

// The size is kept to at least 1x1, since an empty attachment makes a framebuffer incomplete and
// Finish divides by the height. Finish takes its sizes from the values stored here, so this comes
// first in each frame.
GLuint GlImageEffects::BeginScene(int width, int height) {
  sceneW_ = std::max(1, width);
  sceneH_ = std::max(1, height);
  MakeColorTarget(scene_, sceneW_, sceneH_, GL_RGBA8, GL_RGBA, true);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  return scene_.fbo;
}

// The vertex shader makes the corners from the vertex number: 0, 1 and 2 land at (-1,-1), (3,-1)
// and (-1,3), which covers the whole viewport. The caller has already bound the framebuffer,
// program and textures and set the viewport.
void GlImageEffects::FullScreenPass() {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++passes_;
}

// Needs a scene picture drawn since BeginScene. With occlusion and two blur iterations it makes
// seven passes: occlusion, the small copy, four blur passes and the final draw.
void GlImageEffects::Finish(const ImageEffectParams& params, GLuint framebuffer, int x, int y, int width, int height) {
  passes_ = 0;
  Programs& p = *programs_;
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Each pass has its own output size, so a scissor rectangle left from the camera would crop it.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  const bool occluded = params.aoIntensity > 0;
  if (occluded) {
    MakeColorTarget(ao_, std::max(1, sceneW_ / 2), std::max(1, sceneH_ / 2), GL_R8, GL_RED, false);
    glBindFramebuffer(GL_FRAMEBUFFER, ao_.fbo);
    glViewport(0, 0, ao_.width, ao_.height);
    glUseProgram(p.occlusion.handle);
    glUniform3f(p.occlusion.clip, params.nearClip, params.farClip, params.orthographic ? 1.f : 0.f);
    // A zero scale is replaced by 1 to keep the divisions below finite.
    const float sy = params.projectionScaleY != 0 ? params.projectionScaleY : 1.f;
    const float aspect = float(sceneW_) / float(sceneH_);
    // projection[0][0] is the vertical scale over the aspect, so its inverse is aspect / sy. For
    // 1280x720 and sy 1.732 this passes about 1.026 and 0.577.
    glUniform2f(p.occlusion.unproject, aspect / sy, 1.f / sy);
    // The third value is in pixels of the half-size picture. With sy 1.732 and 360 lines it is
    // about 312, so a 0.6 m radius seen 10 m away spans about 19 pixels, inside the shader's 3 to
    // 48 limits.
    glUniform4f(p.occlusion.ao, params.aoRadius, params.aoIntensity, sy * ao_.height * 0.5f, 0.f);
    glUniform2f(p.occlusion.texel, 1.f / ao_.width, 1.f / ao_.height);
    Bind(2, scene_.depth);
    FullScreenPass();
  }

  GLuint source = scene_.color;
  if (params.blurSize > 0) {
    // A quarter-size copy (with the occlusion in it), then blurred across and down.
    const int bw = std::max(1, sceneW_ / 4), bh = std::max(1, sceneH_ / 4);
    // Two targets, because a pass must not read the texture it is drawing into.
    MakeColorTarget(blurA_, bw, bh, GL_RGBA8, GL_RGBA, false);
    MakeColorTarget(blurB_, bw, bh, GL_RGBA8, GL_RGBA, false);
    glViewport(0, 0, bw, bh);
    glBindFramebuffer(GL_FRAMEBUFFER, blurA_.fbo);
    // The occlusion goes in before the blur, so it is blurred with the picture and must not be
    // applied again in the final draw.
    glUseProgram(occluded ? p.copyOccluded.handle : p.copy.handle);
    Bind(0, scene_.color);
    Bind(1, ao_.color);
    FullScreenPass();
    // The spread in quarter-size texels: blurSize pixels of a 720-line picture.
    const float texels = params.blurSize * (float(sceneH_) / 720.f) / 4.f;
    glUseProgram(p.blur.handle);
    const int iterations = std::clamp(params.blurIterations, 1, 4);
    for (int i = 0; i < iterations; ++i) {
      // The spread grows to its full value at the last iteration. A blurSize of 4 on 1080 scene
      // lines gives 1.5 texels, so two iterations use 0.75 and then 1.5.
      const float spread = texels * (1.f + float(i)) / float(iterations);
      glBindFramebuffer(GL_FRAMEBUFFER, blurB_.fbo);
      Bind(0, blurA_.color);
      glUniform2f(p.blur.step, spread / bw, 0.f);
      FullScreenPass();
      // Each iteration goes from A to B and back to A, so the result is in blurA_ whatever the
      // count.
      glBindFramebuffer(GL_FRAMEBUFFER, blurA_.fbo);
      Bind(0, blurB_.color);
      glUniform2f(p.blur.step, 0.f, spread / bh);
      FullScreenPass();
    }
    source = blurA_.color;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The triangle is clipped to the viewport, so pixels of the target outside it stay as they were
  // even with the scissor off.
  glViewport(x, y, width, height);
  const bool applyOcclusion = occluded && params.blurSize <= 0;  // the blurred copy already has it
  const bool overlay = params.overlay != 0;
  glUseProgram(applyOcclusion ? (overlay ? p.copyOccludedOverlay : p.copyOccluded).handle
                              : (overlay ? p.copyOverlay : p.copy).handle);
  Bind(0, source);
  // Without occlusion this may be 0 or an earlier frame's texture; the program chosen then does
  // not read it.
  Bind(1, ao_.color);
  if (overlay) Bind(3, params.overlay);
  // 640x360 into 1280x720 divides evenly, by 2 both ways, and is read unfiltered; 960x540 into
  // 1280x720 leaves a remainder and is filtered. The blurred copy never qualifies.
  const bool whole =
      source == scene_.color && width % sceneW_ == 0 && height % sceneH_ == 0 && width / sceneW_ == height / sceneH_;
  if (whole) glBindSampler(0, nearest_);
  FullScreenPass();
  // The sampler belongs to the unit, not to the texture or program: left bound, it would force
  // nearest filtering on whatever is later read from unit 0.
  if (whole) glBindSampler(0, 0);
  if (overlay) Bind(3, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  // Depth clears obey this mask too, so leaving it off would stop a later clear from working.
  glDepthMask(GL_TRUE);
}

}  // namespace rl
