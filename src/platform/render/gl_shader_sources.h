// gl_shader_sources.h — the GLSL text of the renderer's programs.
//
// Every body is written once for GL 3.3 core and stays inside what OpenGL ES 3.0 accepts; the
// prelude in front of it is the only difference between the targets: "#version 330 core" on the
// desktop, "#version 300 es" plus default precisions on phones. Bodies use no desktop-only
// built-ins (no gl_FragColor, no texture2D, no fixed-function state).
//
// Features the scene does not use this frame (shadows, point and spot lights, fog) are compiled
// out rather than branched around: on a software rasteriser a skipped branch still costs.
#pragma once
#include <cstdint>
#include <algorithm>
#include <string>

namespace rl {

enum class GlProgramId { Lit, CarPaint, Glass, Unlit, Emissive, Decal, Sprite, Sky, Shadow, Count };

struct GlShaderText {
  std::string vertex;
  std::string fragment;
};

// Optional parts of a program, as bits. At most one fog bit is set.
constexpr uint32_t kFeatureShadows = 1;
constexpr uint32_t kFeatureLocalLights = 2;
constexpr uint32_t kFeatureFogLinear = 4;
constexpr uint32_t kFeatureFogExp = 8;
constexpr uint32_t kFeatureFogExp2 = 16;
// With kFeatureLocalLights: how many local lights (1 to 4), as count - 1 in these two bits. A
// fixed count lets the compiler unroll the light loop, which software rasterisers run far faster.
constexpr uint32_t kFeatureLocalCountShift = 5;
constexpr uint32_t kFeatureLocalCountBits = 3u << kFeatureLocalCountShift;
// The material has a main texture / a vinyl texture: without one the read is compiled out (a
// filtered texture read costs a software rasteriser as much as the rest of a simple shader).
constexpr uint32_t kFeatureMainTexture = 1u << 7;
constexpr uint32_t kFeatureVinyl = 1u << 8;
// Lit only: light worked out per vertex instead of per pixel, without the sun's highlight
// (RenderSettings::vertexLighting).
constexpr uint32_t kFeatureVertexLighting = 1u << 9;
constexpr uint32_t LocalLightFeatures(int count) {
  return count <= 0 ? 0u : kFeatureLocalLights | (uint32_t(std::min(count, 4) - 1) << kFeatureLocalCountShift);
}

// The version line and precision statements for the target.
std::string GlslPrelude(bool gles);
// The features a program can use (others are ignored when asked for).
uint32_t GlProgramFeatureMask(GlProgramId id);
// The full vertex and fragment text of a program for the target, with `features` compiled in.
GlShaderText GlShaderSource(GlProgramId id, bool gles, uint32_t features = 0);
const char* GlProgramName(GlProgramId id);

}  // namespace rl
