// render_texture.h — a texture that cameras draw into (mirrors, previews, screenshots).
//
// A camera with a target texture renders into it instead of the screen. Materials may sample it
// like any other texture; the GPU copy is the real image. The CPU pixels are a copy made only
// when asked for (IRenderer::ReadPixels), so headless code can inspect what was drawn.
#pragma once
#include "platform/render/texture.h"

namespace rl {

class RenderTexture : public Texture {
 public:
  // `depth`: whether the target has a depth buffer (3D cameras need one).
  RenderTexture(int width, int height, bool depth = true);

  bool isRenderTarget() const override { return true; }
  bool hasDepth() const { return depth_; }

  // Changes the size; the renderer rebuilds the GPU target before the next draw.
  void Resize(int width, int height);

 private:
  bool depth_;
};

}  // namespace rl
