// gl_shader_sources.h — the GLSL text of the renderer's programs.
//
// Every body is written once for GL 3.3 core and stays inside what OpenGL ES 3.0 accepts; the
// prelude in front of it is the only difference between the targets: "#version 330 core" on the
// desktop, "#version 300 es" plus default precisions on phones. Bodies use no desktop-only
// built-ins (no gl_FragColor, no texture2D, no fixed-function state).
#pragma once
#include <string>

namespace rl {

enum class GlProgramId { Lit, CarPaint, Glass, Unlit, Emissive, Decal, Sprite, Sky, Shadow, Count };

struct GlShaderText {
  std::string vertex;
  std::string fragment;
};

// The version line and precision statements for the target.
std::string GlslPrelude(bool gles);
// The full vertex and fragment text of a program for the target.
GlShaderText GlShaderSource(GlProgramId id, bool gles);
const char* GlProgramName(GlProgramId id);

}  // namespace rl
