// render_texture.cpp — render target sizing.
#include "platform/render/render_texture.h"

#include <algorithm>

namespace rl {

// Sets up a texture for use as a draw target, without mipmaps, and on a real change of size
// replaces its CPU pixels with zeros.
RenderTexture::RenderTexture(int width, int height, bool depth) : Texture(width, height), depth_(depth) {
  filterMode = FilterMode::Bilinear;
  wrapMode = WrapMode::Clamp;
  mipmaps = false;
}

void RenderTexture::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Compared after the floor of 1, so asking for 0 on a one-pixel side changes nothing.
  if (width == this->width() && height == this->height()) return;
  SetPixels(width, height, std::vector<uint8_t>(size_t(width) * height * 4, 0));
}

}  // namespace rl
