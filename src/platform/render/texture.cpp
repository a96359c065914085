// texture.cpp — CPU-side images: pixel access, bilinear sampling, PNG load and save through stb.
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/engine/log.h"

namespace rl {
namespace {

// Stores images as RGBA bytes, four to a pixel, with row 0 at the bottom, and reads, writes and
// samples them as float colours. PNG rows run from the top, so loading and saving both flip them.
// Every constructed texture takes the next number from this shared counter, which is atomic so
// that textures made on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};

uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
float FromByte(uint8_t b) { return float(b) / 255.f; }

void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Stops at the middle: with 5 rows, 0 and 4 then 1 and 3 are swapped, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

}  // namespace

// Sides are at least 1, so there is always a pixel to read and the clamp ranges in GetPixel() are
// never reversed.
Texture::Texture(int width, int height, Color fill)
    : id_(g_nextTextureId++), width_(std::max(1, width)), height_(std::max(1, height)) {
  pixels_.resize(size_t(width_) * height_ * 4);
  Fill(fill);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand every image to RGBA; `channels` still receives the file's own
  // count.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    LogError("image " + file.string() + " could not be read: " + std::string(stbi_failure_reason()));
    return nullptr;
  }
  // Copied out because the buffer belongs to stb and has to be freed through it.
  std::vector<uint8_t> rgba(data, data + size_t(w) * h * 4);
  stbi_image_free(data);
  FlipRows(rgba, w, h);
  auto tex = std::make_shared<Texture>(w, h);
  tex->SetPixels(w, h, std::move(rgba));
  tex->SetName(file.stem().string());
  return tex;
}

Color Texture::GetPixel(int x, int y) const {
  // Reads outside the image return the nearest edge pixel, whereas SetPixel() ignores such writes.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
  return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture::Fill(const Color& c) {
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

Color Texture::Sample(float u, float v) const {
  auto wrap = [&](float t) {
    if (wrapMode == WrapMode::Repeat) return t - std::floor(t);
    return std::clamp(t, 0.f, 1.f);
  };
  // Pixel centres lie at half positions, hence the shift. At width 4, u = 0.5 gives 1.5: pixels 1
  // and 2 are blended equally.
  const float fx = wrap(u) * width_ - 0.5f;
  const float fy = wrap(v) * height_ - 0.5f;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) {
    if (wrapMode == WrapMode::Repeat) {
      // C++ remainders keep the sign, so the width is added back: at width 4, x = -1 becomes 3 and
      // the left edge blends with the right. Without repeat, GetPixel() clamps instead.
      x = ((x % width_) + width_) % width_;
      y = ((y % height_) + height_) % height_;
    }
    return GetPixel(x, y);
  };
  const Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  const Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::Lerp(bottom, top, ty);
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Checked before anything is changed, so a refused call leaves the old image whole.
  if (width < 1 || height < 1 || rgba.size() != size_t(width) * height * 4) {
    LogError("Texture::SetPixels: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) +
             "x" + std::to_string(height) + " RGBA image");
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  Apply();
  return true;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
  // Flips a copy, as the texture itself must keep its bottom-up order.
  std::vector<uint8_t> rows = pixels_;
  FlipRows(rows, width_, height_);
  if (!stbi_write_png(file.string().c_str(), width_, height_, 4, rows.data(), width_ * 4)) {
    LogError("could not write PNG " + file.string());
    return false;
  }
  return true;
}

}  // namespace rl
