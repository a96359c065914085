// png_check — looks at screenshots for the window test.
//   png_check notblank FILE            exit 0 when the picture has real content (many colours,
//                                      not one flat fill)
//   png_check differ A B X Y W H       exit 0 when the region (pixels, from the top left) of the
//                                      two pictures differs clearly in colour
//   png_check sidebyside OUT A B...    writes the pictures next to each other, left to right, to
//                                      OUT (a PNG), for comparing them by eye
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {

struct Image {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  explicit Image(const char* file) {
    int n = 0;
    px = stbi_load(file, &w, &h, &n, 3);
    if (!px) std::fprintf(stderr, "png_check: cannot read %s\n", file);
  }
  ~Image() { stbi_image_free(px); }
  const unsigned char* at(int x, int y) const { return px + 3 * (size_t(y) * w + x); }
};

int NotBlank(const char* file) {
  Image img(file);
  if (!img.px) return 2;
  std::set<int> colours;
  for (int y = 0; y < img.h; y += 4)
    for (int x = 0; x < img.w; x += 4) {
      const unsigned char* p = img.at(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  std::printf("%s: %dx%d, %zu distinct colours\n", file, img.w, img.h, colours.size());
  return colours.size() >= 40 ? 0 : 1;
}

int Differ(const char* a, const char* b, int x0, int y0, int w, int h) {
  Image A(a), B(b);
  if (!A.px || !B.px) return 2;
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y0 + h && y < A.h && y < B.h; ++y)
    for (int x = x0; x < x0 + w && x < A.w && x < B.w; ++x) {
      const unsigned char *p = A.at(x, y), *q = B.at(x, y);
      sum += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
      ++n;
    }
  const double mean = n ? sum / n : 0;
  std::printf("mean colour difference in the region: %.1f\n", mean);
  return mean > 12 ? 0 : 1;
}

int SideBySide(const char* out, int count, char** files) {
  std::vector<std::unique_ptr<Image>> images;
  int w = 0, h = 0, status = 0;
  for (int i = 0; i < count; ++i) {
    images.push_back(std::make_unique<Image>(files[i]));
    if (!images.back()->px) status = 2;
    w += images.back()->w;
    h = std::max(h, images.back()->h);
  }
  if (status == 0) {
    std::vector<unsigned char> sheet(size_t(w) * h * 3, 0);
    int left = 0;
    for (const auto& img : images) {
      for (int y = 0; y < img->h; ++y)
        std::copy(img->at(0, y), img->at(0, y) + 3 * img->w, sheet.data() + 3 * (size_t(y) * w + left));
      left += img->w;
    }
    if (!stbi_write_png(out, w, h, 3, sheet.data(), w * 3)) {
      std::fprintf(stderr, "png_check: cannot write %s\n", out);
      status = 2;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "notblank" && argc == 3) return NotBlank(argv[2]);
  if (mode == "differ" && argc == 8)
    return Differ(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
  if (mode == "sidebyside" && argc >= 5) return SideBySide(argv[2], argc - 3, argv + 3);
  std::fprintf(stderr, "usage: png_check notblank FILE | png_check differ A B X Y W H | png_check sidebyside OUT A B...\n");
  return 2;
}
