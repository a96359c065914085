// ui_renderer_shaders.cpp — the UI program's vertex and fragment stages.
#include "platform/ui/ui_renderer_shaders.h"

#include "platform/render/gl_shader_sources.h"

namespace rl {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vParams = aParams;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Each quad reads only the texture its kind needs: derivatives are taken before any branch and
// the reads inside the branches use explicit levels or gradients, so they stay defined on every
// target. (A filtered read costs a software rasteriser as much as the rest of this shader.)
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vParams;
uniform sampler2D uGlyphs;
uniform sampler2D uShapes;
uniform sampler2D uImage;
uniform vec2 uGlyphsSize;
uniform vec2 uShapesSize;
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 dx = dFdx(vUv), dy = dFdy(vUv);
  vec4 c = vColor;
  float kind = vParams.x;
  if (kind < 0.5) {
    c.a *= textureLod(uGlyphs, vUv / uGlyphsSize, 0.0).r;
  } else if (kind < 1.5) {
    // Shape cells hold the distance to the edge, 0.5 on it and 1/16 more per texel inwards.
    float dist = textureLod(uShapes, vUv / uShapesSize, 0.0).r;
    float perPixel = max((abs(dx.x) + abs(dy.x) + abs(dx.y) + abs(dy.y)) * 0.5 / 16.0, 0.0001);
    c.a *= clamp((dist - 0.5) / (perPixel * vParams.w) + 0.5, 0.0, 1.0);
  } else if (kind > 2.5) {
    c *= textureGrad(uImage, vUv, dx, dy);
  }
  if (vParams.y < 1.0) {
    vec2 q = vLocal - vec2(0.5);
    float turn = atan(q.x, -q.y) / 6.2831853;
    if (turn < 0.0) turn += 1.0;
    if (vParams.z < 0.0) turn = 1.0 - turn;
    if (turn > vParams.y) discard;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace

UiShaderText UiShaderSource(bool gles) {
  const std::string prelude = GlslPrelude(gles);
  return {prelude + kVertex, prelude + kFragment};
}

}  // namespace rl
