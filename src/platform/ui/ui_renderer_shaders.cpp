// ui_renderer_shaders.cpp — the UI program's vertex and fragment stages.
#include "platform/ui/ui_renderer_shaders.h"

#include "platform/render/gl_shader_sources.h"

namespace rl {
namespace {

// Holds the GLSL for the UI's quads and for laying its layer over the window, and puts each
// program together on request. The quad fragment stage samples according to UI_KIND; with
// UI_RADIAL it also drops pixels whose angle from 12 o'clock, as a share of a full turn, exceeds
// the fill. Both vertex stages turn window pixels into clip space and flip y, so y = 0 becomes 1
// and y = uScreen.y becomes -1.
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

// One variant per quad kind (UI_KIND) and radial fill (UI_RADIAL): a software rasteriser runs
// every side of a branch, so each variant holds only what its quads need.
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
  vec4 c = vColor;
#if UI_KIND == 0
  c.a *= texture(uGlyphs, vUv / uGlyphsSize).r;
#elif UI_KIND == 1
  float dist = texture(uShapes, vUv / uShapesSize).r;
  float perPixel = max(fwidth(dist), 0.0001);
  c.a *= clamp((dist - 0.5) / (perPixel * vParams.w) + 0.5, 0.0, 1.0);
#elif UI_KIND == 3
  c *= texture(uImage, vUv);
#endif
#ifdef UI_RADIAL
  vec2 q = vLocal - vec2(0.5);
  float turn = atan(q.x, -q.y) / 6.2831853;
  if (turn < 0.0) turn += 1.0;
  if (vParams.z < 0.0) turn = 1.0 - turn;
  if (turn > vParams.y) discard;
#endif
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

const char* kCompositeVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = vec2(aPosition.x / uScreen.x, 1.0 - aPosition.y / uScreen.y);
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A plain read of the layer (its filter is the nearest texel), which software rasterisers copy
// fastest.
const char* kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uLayer;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uLayer, vUv);
}
)";

}  // namespace

UiShaderText UiCompositeShaderSource(bool gles) {
  const std::string prelude = GlslPrelude(gles);
  return {prelude + kCompositeVertex, prelude + kCompositeFragment};
}

// Variant 5, for example, gives UI_KIND 1 with UI_RADIAL defined: a shape with a radial fill.
UiShaderText UiShaderSource(bool gles, int variant) {
  // The defines have to stand before the stage's text, whose #if lines read them.
  const std::string prelude = GlslPrelude(gles) + "#define UI_KIND " + std::to_string(UiVariantKind(variant)) + "\n" +
                              (UiVariantRadial(variant) ? "#define UI_RADIAL\n" : "");
  return {prelude + kVertex, prelude + kFragment};
}

}  // namespace rl
