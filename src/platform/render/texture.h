// texture.h — a 2D RGBA image kept on the CPU, uploaded to the GPU lazily by the GL renderer.
//
// Sections
//   1. Sampling options (filter, wrap)
//   2. Texture: size, pixels, change counter, PNG load and save
//
// Pixel rows run bottom to top: pixel (0, 0) is the bottom-left corner, the same corner as
// texture coordinate (0, 0), so rows go to the GPU as they are. PNG files store rows top to
// bottom; LoadPng and SavePng flip them.
//
// Headless code (tests, tools, generated vinyls) reads and writes pixels freely. After changing
// pixels call Apply(): it bumps version(), and the renderer uploads the image again before it
// next samples it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"

namespace rl {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
 public:
  // A w x h image filled with `fill`. Sizes below 1 are raised to 1.
  Texture(int width, int height, Color fill = Color::Clear());
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Reads a PNG (or any format stb_image knows) into a texture; null, with a log line, when the
  // file is missing or not an image.
  static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);

  // A process-unique id (never reused), so GPU caches can tell textures apart.
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixel access. Coordinates outside the image are clamped to its edge.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Fills the whole image.
  void Fill(const Color& c);
  // Bilinear read at texture coordinates (u, v) in 0..1, wrapped as wrapMode says.
  Color Sample(float u, float v) const;

  // Raw RGBA8 bytes, rows bottom to top, 4 bytes a pixel.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  // Replaces size and pixels at once; `rgba` must hold width x height x 4 bytes.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);

  // Marks the pixels changed so the GPU copy is refreshed.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;
  bool mipmaps = true;

  // Writes the image as PNG (top row first, as viewers expect). False, logged, on failure.
  bool SavePng(const std::filesystem::path& file) const;

  // Render targets are drawn into by the GPU; their CPU pixels are only a read-back copy.
  virtual bool isRenderTarget() const { return false; }

 private:
  uint64_t id_;
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace rl
