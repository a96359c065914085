// gl_program.h — a compiled and linked GPU program with its uniform locations looked up once.
//
// Uniforms are addressed by the Uniform enum rather than by name, so a draw sets them without
// string lookups. A uniform a program does not use has location -1, which GL ignores.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <epoxy/gl.h>

#include "platform/render/gl_shader_sources.h"

namespace rl {

enum class Uniform {
  Model,
  ViewProj,
  NormalMatrix,
  ShadowMatrix,
  Projector,
  CameraPos,
  SunDir,
  SunColor,
  Ambient,
  SkyColor,
  HorizonColor,
  GroundColor,
  FogColor,
  FogParams,
  LocalCount,
  LocalPos,
  LocalColor,
  LocalDir,
  ShadowMap,
  ReceiveShadows,
  Color,
  MainTex,
  OverlayTex,
  OverlayColor,
  Glossiness,
  Metallic,
  ReflectionGlossiness,
  Intensity,
  Alpha,
  ProjectorDir,
  Additive,
  InvViewProj,
  Tint,
  SpecPower,
  Count
};

// Compiles both stages and links them; 0 with the compiler's or linker's log in `error`.
GLuint LinkGlProgram(const std::string& vertex, const std::string& fragment, std::string* error);

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links with `features` (kFeature* bits); false with the compiler's log in `error`.
  bool Build(GlProgramId id, bool gles, uint32_t features, std::string* error);

  GLuint handle() const { return program_; }
  GLint loc(Uniform u) const { return locations_[size_t(u)]; }

  // The render pass whose per-pass uniforms (camera, lights, fog) this program last received.
  uint64_t pass = 0;

 private:
  GLuint program_ = 0;
  std::array<GLint, size_t(Uniform::Count)> locations_{};
};

}  // namespace rl
