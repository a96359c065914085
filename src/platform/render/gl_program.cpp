// gl_program.cpp — compiling, linking and uniform lookup.
#include "platform/render/gl_program.h"

#include <vector>

namespace rl {
namespace {

// In the order of the Uniform enum: Build uses one index for both the name and its location.
const char* kUniformNames[] = {
    "uModel",        "uViewProj",       "uNormalMatrix",
    "uShadowMatrix", "uProjector",      "uCameraPos",
    "uSunDir",       "uSunColor",       "uAmbient",
    "uSkyColor",     "uHorizonColor",   "uGroundColor",
    "uFogColor",     "uFogParams",      "uLocalCount",
    "uLocalPos",     "uLocalColor",     "uLocalDir",
    "uShadowMap",    "uReceiveShadows", "uColor",
    "uMainTex",      "uOverlayTex",     "uOverlayColor",
    "uGlossiness",   "uMetallic",       "uReflectionGlossiness",
    "uIntensity",    "uAlpha",          "uProjectorDir",
    "uAdditive",     "uInvViewProj",    "uTint",
    "uSpecPower",
};
// Checks the count only, not the order, so a new uniform goes at the same place in both lists.
static_assert(sizeof(kUniformNames) / sizeof(kUniformNames[0]) == size_t(Uniform::Count));

// Returns 0 on failure, with the shader deleted and the log prefixed by its stage.
GLuint Compile(GLenum stage, const std::string& text, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so that an empty log still reads as a valid string.
    std::vector<char> log(size_t(len > 1 ? len : 1));
    glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

// Reports the first failure only: the fragment stage is not tried when the vertex stage fails. No
// shader object outlives the call.
GLuint LinkGlProgram(const std::string& vertex, const std::string& fragment, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked here and goes away with the program, so this is fine before
  // the link status is read.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len > 1 ? len : 1));
    glGetProgramInfoLog(p, GLsizei(log.size()), nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool GlProgram::Build(GlProgramId id, bool gles, uint32_t features, std::string* error) {
  const GlShaderText text = GlShaderSource(id, gles, features);
  program_ = LinkGlProgram(text.vertex, text.fragment, error);
  if (!program_) return false;
  // Names the program does not use get -1, which later glUniform calls ignore.
  for (size_t i = 0; i < size_t(Uniform::Count); ++i) locations_[i] = glGetUniformLocation(program_, kUniformNames[i]);
  // Fixed texture units: 0 main texture, 1 vinyl overlay, 2 the sun's shadow map.
  glUseProgram(program_);
  // Samplers can only be set while the program is in use, and the program keeps them. The
  // renderer's BindTexture calls and its shadow map binding use these same units.
  glUniform1i(loc(Uniform::MainTex), 0);
  glUniform1i(loc(Uniform::OverlayTex), 1);
  glUniform1i(loc(Uniform::ShadowMap), 2);
  // A variant may be built in the middle of a frame, which unbinds the renderer's current program.
  // Its Use() then sees a different program from the one it recorded and binds again.
  glUseProgram(0);
  return true;
}

}  // namespace rl
