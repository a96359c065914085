// ui_renderer_shaders.h — the GLSL of the UI programs: one variant per quad kind (glyphs,
// distance-field shapes, plain rectangles, images), each with or without a radial fill; a
// screen of UI is a few draw calls, one per run of quads of the same variant.
//
// Written for GL 3.3 core and within OpenGL ES 3.0; the renderer's prelude (GlslPrelude) in
// front is the only difference between the targets. Vertex attributes follow UiVertex
// (ui_renderer_batch.h): 0 position, 1 uv, 2 colour, 3 local, 4 (kind, radial fill, radial
// sign, softness). Texture units: 0 glyph atlas, 1 shape atlas, 2 image.
#pragma once
#include <string>

namespace rl {

struct UiShaderText {
  std::string vertex;
  std::string fragment;
};

// Variants: kind (UiQuadKind 0..3) + 4 when radially filled.
constexpr int kUiVariantCount = 8;
constexpr int UiVariant(int kind, bool radial) { return kind + (radial ? 4 : 0); }
constexpr int UiVariantKind(int variant) { return variant % 4; }
constexpr bool UiVariantRadial(int variant) { return variant >= 4; }

UiShaderText UiShaderSource(bool gles, int variant);
// Lays the UI's own layer (premultiplied colour, unit 0) over the window where the rectangles
// drawn (attribute 0, window pixels) cover it, pixel for pixel.
UiShaderText UiCompositeShaderSource(bool gles);

}  // namespace rl
