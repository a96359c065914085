// png_check — looks at screenshots for the window test.
//   png_check notblank FILE            exit 0 when the picture has real content (many colours,
//                                      not one flat fill)
//   png_check differ A B X Y W H       exit 0 when the region (pixels, from the top left) of the
//                                      two pictures differs clearly in colour
//   png_check sidebyside OUT A B...    writes the pictures next to each other, left to right, to
//                                      OUT (a PNG), for comparing them by eye
//   png_check colour FILE R G B X Y W H MIN MAX
//                                      exit 0 when the share (percent) of the region's pixels
//                                      that show the colour R G B (0-255) lit or shaded (its hue
//                                      and saturation at any brightness but the darkest) lies
//                                      within MIN..MAX: a painted car where it stands, or none
//                                      of its paint where it does not
//   png_check alike A B [OUT]          exit 0 when two renderings of the same frame match but for
//                                      small differences: the same size, a small mean colour
//                                      difference, and no 40x40 tile that differs a lot (an
//                                      object missing or drawn wrong). OUT gets A, B and their
//                                      difference (four times brighter) side by side.
//   png_check sparks BEFORE AFTER X Y W H
//                                      exit 0 when the region of AFTER holds many hot spark
//                                      pixels (bright yellow to orange) and BEFORE, the same view
//                                      without sparks, few: so the count stands for sparks and
//                                      not for something of the scene that has their colour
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

// Whether a pixel shows `colour` lit or shaded: each channel over the brightest one within
// 0.2 of the colour's own, and not so dark that shadow hides the hue.
bool ShowsColour(const unsigned char* p, const int colour[3]) {
  const int brightest = std::max({p[0], p[1], p[2]});
  const int own = std::max({colour[0], colour[1], colour[2]});
  if (brightest < 48 || own == 0) return false;
  for (int c = 0; c < 3; ++c)
    if (std::abs(double(p[c]) / brightest - double(colour[c]) / own) > 0.2) return false;
  return true;
}

int Colour(const char* file, const int colour[3], int x0, int y0, int w, int h, double least, double most) {
  Image img(file);
  if (!img.px) return 2;
  int shown = 0, n = 0;
  for (int y = std::max(y0, 0); y < y0 + h && y < img.h; ++y)
    for (int x = std::max(x0, 0); x < x0 + w && x < img.w; ++x, ++n) shown += ShowsColour(img.at(x, y), colour);
  const double share = n ? 100.0 * shown / n : 0;
  std::printf("%s: %.1f%% of the region %d,%d %dx%d shows %d %d %d (wanted %.1f to %.1f)\n", file, share, x0, y0, w, h,
              colour[0], colour[1], colour[2], least, most);
  return n && share >= least && share <= most ? 0 : 1;
}

// Colour difference of two pixels: the sum over the channels, 0..765.
int PixelDifference(const unsigned char* p, const unsigned char* q) {
  return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

int Alike(const char* a, const char* b, const char* out) {
  // Renderings of one frame by two drivers differ by rounding along edges and in gradients; a
  // missing object leaves a tile far apart, and a black frame the whole picture.
  constexpr double kMaxMean = 2.0;   // mean colour difference over the picture
  constexpr double kMaxTile = 24.0;  // mean colour difference in any tile
  constexpr int kTile = 40;
  Image A(a), B(b);
  if (!A.px || !B.px) return 2;
  if (A.w != B.w || A.h != B.h) {
    std::printf("%s is %dx%d, %s %dx%d\n", a, A.w, A.h, b, B.w, B.h);
    return 1;
  }
  double sum = 0, worst = 0;
  int worstX = 0, worstY = 0;
  for (int ty = 0; ty < A.h; ty += kTile)
    for (int tx = 0; tx < A.w; tx += kTile) {
      double tile = 0;
      int n = 0;
      for (int y = ty; y < std::min(ty + kTile, A.h); ++y)
        for (int x = tx; x < std::min(tx + kTile, A.w); ++x, ++n) tile += PixelDifference(A.at(x, y), B.at(x, y));
      sum += tile;
      if (n && tile / n > worst) {
        worst = tile / n;
        worstX = tx;
        worstY = ty;
      }
    }
  const double mean = sum / (double(A.w) * A.h);
  std::printf("%s ~ %s: mean colour difference %.2f (at most %.0f), worst %dx%d tile %.1f at %d,%d (at most %.0f)\n", a,
              b, mean, kMaxMean, kTile, kTile, worst, worstX, worstY, kMaxTile);
  int status = mean <= kMaxMean && worst <= kMaxTile ? 0 : 1;
  if (out) {
    const int w = A.w * 3;
    std::vector<unsigned char> sheet(size_t(w) * A.h * 3, 0);
    for (int y = 0; y < A.h; ++y)
      for (int x = 0; x < A.w; ++x)
        for (int c = 0; c < 3; ++c) {
          unsigned char* row = sheet.data() + 3 * size_t(y) * w;
          row[3 * x + c] = A.at(x, y)[c];
          row[3 * (A.w + x) + c] = B.at(x, y)[c];
          row[3 * (2 * A.w + x) + c] = (unsigned char)std::min(255, 4 * std::abs(A.at(x, y)[c] - B.at(x, y)[c]));
        }
    if (!stbi_write_png(out, w, A.h, 3, sheet.data(), w * 3)) {
      std::fprintf(stderr, "png_check: cannot write %s\n", out);
      status = 2;
    }
  }
  return status;
}

// A spark's colour: bright, red-led, yellow to orange, with little blue. The car's red paint
// and lights (green about as low as blue), the sky, grass, road and walls are none of them.
bool SparkColoured(const unsigned char* p) {
  const int r = p[0], g = p[1], b = p[2];
  return r >= 200 && g * 100 >= r * 38 && g * 100 <= r * 95 && b * 100 <= g * 60;
}

int CountSparkPixels(const Image& img, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.h, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(img.w, x0 + w); ++x) n += SparkColoured(img.at(x, y)) ? 1 : 0;
  return n;
}

int Sparks(const char* before, const char* after, int x0, int y0, int w, int h) {
  constexpr int kMinSparkPixels = 150;  // a burst of streaks covers a few hundred at 1280x720
  Image B(before), A(after);
  if (!B.px || !A.px) return 2;
  const int was = CountSparkPixels(B, x0, y0, w, h), now = CountSparkPixels(A, x0, y0, w, h);
  std::printf("spark-coloured pixels in the region: %d before, %d after (at least %d, and ten times before)\n", was,
              now, kMinSparkPixels);
  return now >= kMinSparkPixels && now >= 10 * was ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "notblank" && argc == 3) return NotBlank(argv[2]);
  if (mode == "differ" && argc == 8)
    return Differ(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
  if (mode == "sidebyside" && argc >= 5) return SideBySide(argv[2], argc - 3, argv + 3);
  if (mode == "colour" && argc == 12) {
    const int colour[3] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    return Colour(argv[2], colour, std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]),
                  std::atof(argv[10]), std::atof(argv[11]));
  }
  if (mode == "alike" && (argc == 4 || argc == 5)) return Alike(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
  if (mode == "sparks" && argc == 8)
    return Sparks(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
  std::fprintf(stderr,
               "usage: png_check notblank FILE | png_check differ A B X Y W H | png_check sidebyside OUT A B... | "
               "png_check colour FILE R G B X Y W H MIN MAX | png_check alike A B [OUT] | "
               "png_check sparks BEFORE AFTER X Y W H\n");
  return 2;
}
