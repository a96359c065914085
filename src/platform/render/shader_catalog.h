// shader_catalog.h — the shaders a material can name, and how each one is drawn.
//
// A material names its shader by text (content files say "shader": "CarPaint"). The renderer
// turns the name into a ShaderKind, which fixes the GPU program, the blend mode and the order
// of drawing:
//
//   name (aliases)                  kind               queue        blend     reads
//   "Lit" ("Standard", "Diffuse")   Lit                opaque       none      _Color _MainTex _Glossiness _Metallic
//   "CarPaint"                      CarPaint           opaque       none      + _ReflectionGlossiness _OverlayMainTex
//   _OverlayColor "Glass" ("Transparent")         Glass              transparent  alpha     _Color (alpha = tint
//   strength) _Alpha _Glossiness "Unlit"                         Unlit              opaque       none      _Color
//   _MainTex "Emissive" ("BrakeLight")       Emissive           opaque       none      _Color x _Intensity "Particle"
//   Particle           transparent  alpha     _Color _MainTex "ParticleAdditive"              ParticleAdditive
//   transparent  additive  _Color _MainTex _Intensity "Projector"                     Projector          decal alpha
//   _Color _MainTex _Alpha "ProjectorAdditive" ("Glow")    ProjectorAdditive  decal        additive  _Color _MainTex
//   _Intensity "Flare"                         Flare              overlay      additive  _Color _MainTex
//
// Unknown names draw as Lit (the renderer logs the name once).
#pragma once
#include <string_view>

namespace rl {

enum class ShaderKind {
  Lit,
  CarPaint,
  Glass,
  Unlit,
  Emissive,
  Particle,
  ParticleAdditive,
  Projector,
  ProjectorAdditive,
  Flare
};
enum class BlendMode { Opaque, Alpha, Additive };
// Drawing order: every opaque draw, then decals, then transparent draws back to front, then overlays.
enum class RenderQueue { Opaque = 2000, Decal = 2500, Transparent = 3000, Overlay = 4000 };

// The kind for a shader name; `known` (if given) tells whether the name was recognised.
ShaderKind ShaderKindFromName(std::string_view name, bool* known = nullptr);
BlendMode BlendModeOf(ShaderKind kind);
RenderQueue RenderQueueOf(ShaderKind kind);
// Lit kinds use the sun, ambient light, point lights and shadows; the others ignore lights.
bool IsLitKind(ShaderKind kind);

}  // namespace rl
