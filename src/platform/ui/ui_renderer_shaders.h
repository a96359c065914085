// ui_renderer_shaders.h — the GLSL of the UI program: one program draws glyphs, distance-field
// shapes, plain rectangles and images, so a whole screen of UI is one or a few draw calls.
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

UiShaderText UiShaderSource(bool gles);

}  // namespace rl
