// gl_shader_sources.cpp — GLSL bodies: the mesh vertex stage, shared lighting, and one fragment
// stage per look (lit, car paint, glass, unlit, emissive, decal, sprite, sky, shadow depth).
#include "platform/render/gl_shader_sources.h"

namespace rl {
namespace {

// Mesh vertex stage shared by the lit, paint, glass, unlit, emissive and decal programs.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform mat4 uProjector;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
out vec4 vProjPos;
invariant gl_Position;  // the depth pre-pass must land on exactly the same depths
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vShadowPos = uShadowMatrix * world;
  vProjPos = uProjector * world;
  gl_Position = uViewProj * world;
}
)";

// How much of a surface's colour survives the fog `d` metres from the camera (uFogParams:
// density, start, end), for the mesh and sprite fragment stages.
const char* kFogFunction = R"(
uniform vec3 uFogParams;
float FogFactor(float d) {
#if defined(USE_FOG_LINEAR)
  return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
#elif defined(USE_FOG_EXP)
  return clamp(exp(-uFogParams.x * d), 0.0, 1.0);
#elif defined(USE_FOG_EXP2)
  float x = uFogParams.x * d;
  return clamp(exp(-x * x), 0.0, 1.0);
#else
  return 1.0;
#endif
}
)";

// Lit surfaces lit per vertex (the cheaper levels): the vertex stage works out the ambient and
// local light and the sun's diffuse light, both already times the vertex colour, and the fog;
// the fragment stage only adds the texture, the sun's shadow and the fog colour. Meant for
// meshes whose triangles are small next to the light pools they show (static world batches are
// split to a grid for this).
const char* kLitVertexLit = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uLocalPos[4];
uniform vec4 uLocalColor[4];
uniform vec4 uLocalDir[4];
uniform vec4 uColor;
uniform float uMetallic;
out vec2 vUv;
out vec4 vShadowPos;
out vec4 vLight;     // rgb: ambient and local light times the surface colour; a: alpha
out vec3 vSunLight;  // the sun's diffuse light times the surface colour
#if defined(USE_FOG_LINEAR) || defined(USE_FOG_EXP) || defined(USE_FOG_EXP2)
out vec3 vToCamera;  // fog is worked out per pixel: on a long triangle it is far from linear
#endif
invariant gl_Position;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 N = normalize(uNormalMatrix * aNormal);
  vec3 local = vec3(0.0);
#ifdef USE_LOCAL_LIGHTS
  for (int i = 0; i < LOCAL_LIGHT_COUNT; ++i) {
    vec3 toLight = uLocalPos[i].xyz - world.xyz;
    float d = length(toLight);
    vec3 L = toLight / max(d, 0.0001);
    float fall = clamp(1.0 - d / max(uLocalPos[i].w, 0.0001), 0.0, 1.0);
    fall *= fall;
    fall *= smoothstep(uLocalColor[i].w, mix(uLocalColor[i].w, 1.0, 0.25), dot(-L, uLocalDir[i].xyz));
    local += uLocalColor[i].rgb * max(dot(N, L), 0.0) * fall;
  }
#endif
  vec4 albedo = uColor * aColor;
  vec3 diffuse = albedo.rgb * (1.0 - 0.6 * uMetallic);
  vLight = vec4(diffuse * (uAmbient + local), albedo.a);
  vSunLight = diffuse * uSunColor * max(dot(N, -uSunDir), 0.0);
#if defined(USE_FOG_LINEAR) || defined(USE_FOG_EXP) || defined(USE_FOG_EXP2)
  vToCamera = uCameraPos - world.xyz;
#endif
  vUv = aUv;
  vShadowPos = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

const char* kLitVertexLitFragment = R"(
in vec2 vUv;
in vec4 vShadowPos;
in vec4 vLight;
in vec3 vSunLight;
#if defined(USE_FOG_LINEAR) || defined(USE_FOG_EXP) || defined(USE_FOG_EXP2)
in vec3 vToCamera;
#endif
layout(location = 0) out vec4 fragColor;
uniform vec3 uFogColor;
uniform int uReceiveShadows;
#ifdef USE_SHADOWS
uniform sampler2DShadow uShadowMap;
#endif
#ifdef USE_MAIN_TEXTURE
uniform sampler2D uMainTex;
#endif
void main() {
  vec3 sun = vSunLight;
#ifdef USE_SHADOWS
  if (uReceiveShadows != 0) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
      sun *= texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
  }
#endif
  vec4 c = vec4(vLight.rgb + sun, vLight.a);
#ifdef USE_MAIN_TEXTURE
  c *= texture(uMainTex, vUv);
#endif
#if defined(USE_FOG_LINEAR) || defined(USE_FOG_EXP) || defined(USE_FOG_EXP2)
  c.rgb = mix(uFogColor, c.rgb, FogFactor(length(vToCamera)));
#endif
  fragColor = c;
}
)";

// Inputs of every mesh fragment stage, plus the scene-wide light, sky and fog.
const char* kCommonFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
in vec4 vProjPos;
layout(location = 0) out vec4 fragColor;

uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform int uLocalCount;
uniform vec4 uLocalPos[4];
uniform vec4 uLocalColor[4];
uniform vec4 uLocalDir[4];
uniform int uReceiveShadows;
#ifdef USE_SHADOWS
uniform sampler2DShadow uShadowMap;
#endif

float SunShadow() {
#ifdef USE_SHADOWS
  if (uReceiveShadows == 0) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One tap: the map's linear filter already blends the four nearest depth comparisons.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
#else
  return 1.0;
#endif
}

#ifdef USE_MAIN_TEXTURE
uniform sampler2D uMainTex;
vec4 MainTexture() { return texture(uMainTex, vUv); }
#else
vec4 MainTexture() { return vec4(1.0); }
#endif

vec3 Sky(vec3 dir) {
  float y = clamp(dir.y, -1.0, 1.0);
  return y >= 0.0 ? mix(uHorizonColor, uSkyColor, sqrt(y)) : mix(uHorizonColor, uGroundColor, sqrt(-y));
}


vec3 ApplyFog(vec3 c) {
#if defined(USE_FOG_LINEAR) || defined(USE_FOG_EXP) || defined(USE_FOG_EXP2)
  return mix(uFogColor, c, FogFactor(length(uCameraPos - vWorldPos)));
#else
  return c;
#endif
}

// Diffuse light of the point and spot lights at this fragment.
vec3 LocalDiffuse(vec3 N) {
  vec3 sum = vec3(0.0);
#ifdef USE_LOCAL_LIGHTS
  for (int i = 0; i < LOCAL_LIGHT_COUNT; ++i) {
    vec3 toLight = uLocalPos[i].xyz - vWorldPos;
    float d = length(toLight);
    vec3 L = toLight / max(d, 0.0001);
    float range = max(uLocalPos[i].w, 0.0001);
    float fall = clamp(1.0 - d / range, 0.0, 1.0);
    fall *= fall;
    // Spot cone; a point light's cosine of -2 puts every direction past the cone's edge (x 1).
    float cosAngle = dot(-L, uLocalDir[i].xyz);
    fall *= smoothstep(uLocalColor[i].w, mix(uLocalColor[i].w, 1.0, 0.25), cosAngle);
    sum += uLocalColor[i].rgb * max(dot(N, L), 0.0) * fall;
  }
#endif
  return sum;
}

// Blinn-Phong highlight of the sun, gloss 0..1. uSpecPower is the material's exponent
// (2^(10 gloss + 1), worked out once per material); Schlick's rational form x / (p - p x + x)
// stands in for pow(x, p): the same highlight without a logarithm and an exponential per pixel.
uniform float uSpecPower;
float SunSpecular(vec3 N, vec3 V, vec3 L, float gloss) {
  vec3 H = normalize(L + V);
  float x = max(dot(N, H), 0.0);
  float highlight = x / max(uSpecPower - uSpecPower * x + x, 0.0001);
  return highlight * gloss * step(0.0, dot(N, L));
}
)";

// Per-pixel lit look. Metal moves colour from the diffuse part to the highlight: albedo 0.8 at
// uMetallic 0.5 gives diffuse 0.8 x 0.7 = 0.56 and highlight colour mix(0.04, 0.8, 0.5) = 0.42.
// The shadow scales only the two sun terms, so ambient and local light still show in shade. The
// factor 0.6 also stands in kLitVertexLit; change both together or a mesh shifts in brightness
// between per-vertex and per-pixel lighting. Fog touches the colour only and leaves alpha as it
// was.
const char* kLitFragment = R"(
uniform vec4 uColor;
uniform float uGlossiness;
uniform float uMetallic;
void main() {
  vec4 albedo = uColor * MainTexture() * vColor;
  vec3 N = normalize(vNormal);
  vec3 V = normalize(uCameraPos - vWorldPos);
  vec3 L = -uSunDir;
  float shadow = SunShadow();
  float ndl = max(dot(N, L), 0.0);
  vec3 diffuse = albedo.rgb * (1.0 - 0.6 * uMetallic);
  vec3 specColor = mix(vec3(0.04), albedo.rgb, uMetallic);
  vec3 c = diffuse * (uAmbient + uSunColor * ndl * shadow + LocalDiffuse(N));
  c += specColor * uSunColor * SunSpecular(N, V, L, uGlossiness) * shadow;
  fragColor = vec4(ApplyFog(c), albedo.a);
}
)";

// Car paint: base colour with the vinyl over it, a sun highlight and the sky mirrored in the
// lacquer (stronger at grazing angles, scaled by the reflection gloss).
const char* kCarPaintFragment = R"(
uniform vec4 uColor;
uniform vec4 uOverlayColor;
uniform float uGlossiness;
uniform float uMetallic;
uniform float uReflectionGlossiness;
#ifdef USE_VINYL
uniform sampler2D uOverlayTex;
#endif
void main() {
  vec4 base = uColor * MainTexture() * vColor;
#ifdef USE_VINYL
  vec4 vinyl = texture(uOverlayTex, vUv) * uOverlayColor;
  vec3 albedo = mix(base.rgb, vinyl.rgb, clamp(vinyl.a, 0.0, 1.0));
#else
  vec3 albedo = base.rgb;
#endif
  vec3 N = normalize(vNormal);
  vec3 V = normalize(uCameraPos - vWorldPos);
  vec3 L = -uSunDir;
  float shadow = SunShadow();
  float ndl = max(dot(N, L), 0.0);
  vec3 diffuse = albedo * (1.0 - 0.75 * uMetallic);
  vec3 F0 = mix(vec3(0.04), albedo, uMetallic);
  float fresnel = pow(1.0 - max(dot(N, V), 0.0), 5.0);
  vec3 F = F0 + (vec3(1.0) - F0) * fresnel;
  vec3 c = diffuse * (uAmbient + uSunColor * ndl * shadow + LocalDiffuse(N));
  c += F * uSunColor * SunSpecular(N, V, L, uGlossiness) * shadow;
  c += Sky(reflect(-V, N)) * F * clamp(uReflectionGlossiness, 0.0, 1.0) * (0.6 + 0.4 * shadow);
  fragColor = vec4(ApplyFog(c), 1.0);
}
)";

// Glass: the tint colour's alpha sets how dark the window is; edges reflect more of the sky.
const char* kGlassFragment = R"(
uniform vec4 uColor;
uniform float uGlossiness;
uniform float uAlpha;
void main() {
  vec4 tint = uColor * vColor;
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec3 V = normalize(uCameraPos - vWorldPos);
  vec3 L = -uSunDir;
  float ndl = max(dot(N, L), 0.0);
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(N, V), 0.0), 5.0);
  float highlight = SunSpecular(N, V, L, uGlossiness) * SunShadow();
  vec3 c = tint.rgb * (uAmbient + uSunColor * ndl) + Sky(reflect(-V, N)) * fresnel * uGlossiness +
           uSunColor * highlight;
  float alpha = clamp(tint.a * uAlpha + fresnel * uGlossiness * 0.5 + highlight, 0.0, 1.0);
  fragColor = vec4(ApplyFog(c), alpha);
}
)";

// Takes its inputs and helpers from kCommonFragment but reads no sun, ambient or local light.
// MainTexture() gives white when USE_MAIN_TEXTURE is off, so the product needs no condition of its
// own.
const char* kUnlitFragment = R"(
uniform vec4 uColor;
void main() {
  vec4 c = uColor * MainTexture() * vColor;
  fragColor = vec4(ApplyFog(c.rgb), c.a);
}
)";

// Emissive: glows at colour x intensity whatever the light (brake lights, signs).
const char* kEmissiveFragment = R"(
uniform vec4 uColor;
uniform float uIntensity;
void main() {
  vec3 c = uColor.rgb * MainTexture().rgb * vColor.rgb * max(uIntensity, 0.0);
  fragColor = vec4(ApplyFog(c), 1.0);
}
)";

// Projector decal over a receiving surface: the texture in the projector's box, on faces
// turned towards it, faded towards the far end of the box.
const char* kDecalFragment = R"(
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uProjectorDir;
uniform float uIntensity;
uniform float uAlpha;
uniform int uAdditive;
void main() {
  vec3 p = vProjPos.xyz / vProjPos.w;
  if (vProjPos.w <= 0.0 || abs(p.x) > 1.0 || abs(p.y) > 1.0 || abs(p.z) > 1.0) discard;
  float facing = dot(normalize(vNormal), -uProjectorDir);
  if (facing <= 0.0) discard;
  vec4 t = texture(uMainTex, p.xy * 0.5 + 0.5) * uColor;
  float fade = 1.0 - smoothstep(0.6, 1.0, p.z * 0.5 + 0.5);
  float a = clamp(t.a * uAlpha * fade * smoothstep(0.0, 0.3, facing), 0.0, 1.0);
  a *= FogFactor(length(uCameraPos - vWorldPos));
  if (uAdditive == 1) {
    fragColor = vec4(t.rgb * max(uIntensity, 0.0), a);
  } else {
    fragColor = vec4(t.rgb, a);
  }
}
)";

// Sprites: particles and lens flares, built as quads on the CPU.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorldPos = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog lowers the sprite's alpha instead of mixing in a fog colour, so a distant sprite fades out
// and does not turn into a fog-coloured quad: alpha 0.8 at a fog factor of 0.25 becomes 0.2. The
// intensity scales the colour only and may push it above 1; a negative one counts as 0.
const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uTint;
uniform vec3 uCameraPos;
uniform float uIntensity;
void main() {
  vec4 c = texture(uMainTex, vUv) * vColor * uTint;
  c.a *= FogFactor(length(uCameraPos - vWorldPos));
  fragColor = vec4(c.rgb * max(uIntensity, 0.0), clamp(c.a, 0.0, 1.0));
}
)";

// Sky: one triangle over the whole view, coloured by the direction through each pixel.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // The far-plane point before the divide is linear in screen space, so it interpolates exactly.
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The divide by w is done here, per pixel, because vFar is linear across the screen only before
// it. The gradient repeats Sky() in kCommonFragment, so what paint and glass mirror matches the
// sky drawn behind them; change the two together. The square root makes the colour turn quickly
// near the horizon: at y = 0.25 it is already halfway to uSkyColor.
const char* kSkyFragment = R"(
in vec4 vFar;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
  float y = clamp(dir.y, -1.0, 1.0);
  vec3 c = y >= 0.0 ? mix(uHorizonColor, uSkyColor, sqrt(y)) : mix(uHorizonColor, uGroundColor, sqrt(-y));
  fragColor = vec4(c, 1.0);
}
)";

// Position only, for passes that need nothing but depth. It is computed in the same two steps as
// in kMeshVertex and kLitVertexLit and is invariant there too, so equal matrices give equal
// depths; folding uModel and uViewProj into one product would round differently. For a shadow map,
// uViewProj here has to be the transform that the receiving programs get as uShadowMatrix, or
// their lookups compare unrelated depths.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
}
)";

// Writes no colour; the rasteriser stores the depth by itself. The stage still has to exist
// because OpenGL ES 3.0 does not link a program without a fragment shader. No texture is read and
// nothing is discarded, so a transparent texel casts the same shadow as a solid one.
const char* kShadowFragment = R"(
void main() {}
)";

}  // namespace

// The result has to be the very start of a shader's text: GLSL allows only white space and
// comments before #version.
std::string GlslPrelude(bool gles) {
  // ES fragment shaders have no default precision for float, and sampler2DShadow has none in
  // either stage, so code using them without a qualifier would not compile. sampler2D would
  // otherwise default to lowp.
  if (gles)
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed.
// Because of the default case the compiler may not point out a program id added without a name; a
// new id also needs a case in GlProgramFeatureMask and GlShaderSource.
const char* GlProgramName(GlProgramId id) {
  switch (id) {
    case GlProgramId::Lit: return "Lit";
    case GlProgramId::CarPaint: return "CarPaint";
    case GlProgramId::Glass: return "Glass";
    case GlProgramId::Unlit: return "Unlit";
    case GlProgramId::Emissive: return "Emissive";
    case GlProgramId::Decal: return "Decal";
    case GlProgramId::Sprite: return "Sprite";
    case GlProgramId::Sky: return "Sky";
    case GlProgramId::Shadow: return "Shadow";
    default: return "?";
  }
}

// GlShaderSource drops every bit that is not in this mask, so requests that differ only in dropped
// bits give identical text. Code that keys built programs by their features should apply the mask
// first, or it will hold duplicates.
uint32_t GlProgramFeatureMask(GlProgramId id) {
  // All three fog modes are allowed here; GlShaderSource picks one of them.
  const uint32_t fog = kFeatureFogLinear | kFeatureFogExp | kFeatureFogExp2;
  switch (id) {
    case GlProgramId::Lit:
      return kFeatureShadows | kFeatureLocalLights | kFeatureLocalCountBits | fog | kFeatureMainTexture |
             kFeatureVertexLighting;
    case GlProgramId::CarPaint:
      return kFeatureShadows | kFeatureLocalLights | kFeatureLocalCountBits | fog | kFeatureMainTexture | kFeatureVinyl;
    // No main texture bit: kGlassFragment takes its colour from uColor and the vertex colour
    // alone.
    case GlProgramId::Glass: return kFeatureShadows | kFeatureLocalLights | kFeatureLocalCountBits | fog;
    case GlProgramId::Unlit:
    case GlProgramId::Emissive: return fog | kFeatureMainTexture;
    case GlProgramId::Decal:
    // These two bodies declare and sample uMainTex themselves, so they need a texture in every
    // variant. Allowing kFeatureMainTexture for Decal would make kCommonFragment declare uMainTex
    // a second time, which does not compile.
    case GlProgramId::Sprite: return fog;
    // Sky and Shadow have no optional parts, so each has a single text per target.
    default: return 0;
  }
}

// Joins the prelude, the feature defines and the bodies. Both stages get the same defines, because
// some outputs and inputs exist only under a feature and must agree when the program is linked.
GlShaderText GlShaderSource(GlProgramId id, bool gles, uint32_t features) {
  std::string pre = GlslPrelude(gles);
  // Must come before the defines are written. Unlit asked for shadows, linear fog and a main
  // texture (1 + 4 + 128 = 133) keeps 132: the shadow bit goes.
  features &= GlProgramFeatureMask(id);
  if (features & kFeatureShadows) pre += "#define USE_SHADOWS\n";
  // Undoes the packing of LocalLightFeatures: three lights are stored as 2 | (2 << 5) = 66, and
  // here (66 & 96) >> 5 = 2, plus 1, gives 3. Two bits cannot yield more than 4, which keeps the
  // shader loops inside the four-element light arrays. The count bits mean nothing without
  // kFeatureLocalLights.
  if (features & kFeatureLocalLights)
    pre += "#define USE_LOCAL_LIGHTS\n#define LOCAL_LIGHT_COUNT " +
           std::to_string(((features & kFeatureLocalCountBits) >> kFeatureLocalCountShift) + 1) + "\n";
  // If several fog bits are set, linear wins, then exponential. With none, FogFactor() returns 1.0
  // and the colour stays as it is.
  if (features & kFeatureFogLinear) pre += "#define USE_FOG_LINEAR\n";
  else if (features & kFeatureFogExp) pre += "#define USE_FOG_EXP\n";
  else if (features & kFeatureFogExp2) pre += "#define USE_FOG_EXP2\n";
  if (features & kFeatureMainTexture) pre += "#define USE_MAIN_TEXTURE\n";
  if (features & kFeatureVinyl) pre += "#define USE_VINYL\n";
  // The order of the pieces matters, as GLSL needs a function declared before its use: ApplyFog()
  // in kCommonFragment calls FogFactor(), and the look's main() calls the helpers of both. `pre`
  // is captured by reference, so the defines have to be complete before the first call.
  auto mesh = [&](const char* fragment) {
    return GlShaderText{pre + kMeshVertex, pre + kFogFunction + kCommonFragment + fragment};
  };
  switch (id) {
    case GlProgramId::Lit:
      // Leaves out kCommonFragment, whose inputs such as vNormal and vWorldPos this vertex stage
      // does not write and whose declarations the fragment body already makes for itself.
      if (features & kFeatureVertexLighting) return {pre + kLitVertexLit, pre + kFogFunction + kLitVertexLitFragment};
      return mesh(kLitFragment);
    // The vinyl covers the base colour by its own alpha: base 0.2 under vinyl 0.8 with alpha 0.25
    // gives 0.35. The output alpha is fixed at 1, so a vinyl cannot make the body see-through.
    case GlProgramId::CarPaint: return mesh(kCarPaintFragment);
    // Reflections add to the opacity, so they stay visible on nearly clear glass. With tint alpha
    // 0.5, uAlpha and gloss 1 and no highlight, alpha is 0.5 + 0.04 x 0.5 = 0.52 seen head-on and
    // 1.0 at a grazing angle.
    case GlProgramId::Glass: return mesh(kGlassFragment);
    case GlProgramId::Unlit: return mesh(kUnlitFragment);
    case GlProgramId::Emissive: return mesh(kEmissiveFragment);
    // Runs on the receiving surface's own mesh, discarding what lies outside the projector's box
    // or faces away. The fade starts at 0.6 of the box's depth: p.z = 0.6 maps to 0.8, halfway
    // through the smoothstep, and leaves half the alpha.
    case GlProgramId::Decal: return mesh(kDecalFragment);
    case GlProgramId::Sprite: return {pre + kSpriteVertex, pre + kFogFunction + kSpriteFragment};
    // The vertex stage reads no attributes: a draw of three vertices gives gl_VertexID 0, 1 and 2,
    // which become (-1,-1), (3,-1) and (-1,3), one triangle that covers the view. Its depth lies
    // on the far plane.
    case GlProgramId::Sky: return {pre + kSkyVertex, pre + kSkyFragment};
    case GlProgramId::Shadow: return {pre + kShadowVertex, pre + kShadowFragment};
    // Count, or a value outside the enum, gives two empty strings rather than an error.
    default: return {};
  }
}

}  // namespace rl
