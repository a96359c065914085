// ghost_codec.cpp — writing and reading the ghost record's bytes (layout in ghost_codec.h).
// Sections: CRC-32; writer; rotations; reader; encoding; decoding.
#include "gameplay/ghosts/ghost_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace redline {

namespace {
constexpr uint8_t kMagic[4] = {'R', 'L', 'G', 'H'};
constexpr uint8_t kVersion = 1;
constexpr int16_t kJump = -32768;           // a position step too big for int16: absolute position follows
constexpr float kStep = 0.01f;              // metres per position unit
constexpr size_t kMaxPoses = 10 * 60 * 30;  // half an hour at ten a second
constexpr size_t kMaxSplits = 4096;
constexpr float kMaxCoordinate = 100000;       // metres: anything further is not a place in a map
constexpr float kRotationRange = 0.70710678f;  // the smaller three components lie in +-1/sqrt(2)
constexpr int kRotationMax = 32767;            // 15 bits
}  // namespace

// ---- CRC-32 ----

uint32_t Crc32(std::span<const uint8_t> bytes) {
  // Built once, on the first call. Entry i is the remainder of byte i after eight shifts, low bit
  // first, which lets the loop below handle a whole byte per step.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // The register starts with all bits set and is inverted at the end; empty input therefore gives
  // 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

namespace {

// ---- Writer ----

struct Writer {
  std::vector<uint8_t> out;
  void U8(uint8_t v) { out.push_back(v); }
  void U16(uint16_t v) {
    // Low byte first whatever the machine's own order: 0x1234 is written as 34, 12. Reader depends
    // on this order.
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  void I16(int16_t v) { U16(uint16_t(v)); }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void Text(const std::string& s) {
    // The length has one byte, so longer text is cut to its first 255 bytes.
    const size_t n = std::min<size_t>(s.size(), 255);
    U8(uint8_t(n));
    out.insert(out.end(), s.begin(), s.begin() + long(n));
  }
};

uint32_t Millis(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  // Rounds to the nearest millisecond (1.2346 s gives 1235). The cap keeps the value inside
  // uint32_t, where converting a larger double would be undefined.
  return uint32_t(std::min(double(seconds) * 1000.0 + 0.5, 4.0e9));
}

// ---- Rotations: the smallest three ----

uint64_t PackRotation(rl::Quat q) {
  float c[4] = {q.w, q.x, q.y, q.z};
  const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
  // A zero-length or non-finite quaternion cannot be normalised, so it is stored as no rotation.
  if (!(len > 1e-6f) || !std::isfinite(len)) {
    c[0] = 1;
    c[1] = c[2] = c[3] = 0;
  } else {
    for (float& v : c) v /= len;
  }
  int largest = 0;
  for (int i = 1; i < 4; ++i)
    if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
  // q and -q are the same rotation. Flipping the signs so that the dropped component is positive
  // lets UnpackRotation take the positive root without storing a sign.
  const float sign = c[largest] < 0 ? -1.f : 1.f;
  uint64_t bits = uint64_t(largest);
  int shift = 2;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    const float v = std::clamp(c[i] * sign / kRotationRange, -1.f, 1.f);
    // Maps -1..1 onto 0..32767. A component of 0 becomes 16384 and reads back as about 0.00002.
    const auto u = uint64_t(std::lround((v + 1.f) * 0.5f * float(kRotationMax)));
    bits |= u << shift;
    shift += 15;
  }
  return bits;
}

rl::Quat UnpackRotation(uint64_t bits) {
  const int largest = int(bits & 3);
  float c[4];
  float sum = 0;
  int shift = 2;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    const float u = float((bits >> shift) & 0x7FFF);
    shift += 15;
    c[i] = (u / float(kRotationMax) * 2.f - 1.f) * kRotationRange;
    sum += c[i] * c[i];
  }
  // The dropped component follows from unit length. Three stored extremes would sum to 1.5, so the
  // max keeps the root from becoming NaN.
  c[largest] = std::sqrt(std::max(0.f, 1.f - sum));
  return glm::normalize(rl::Quat(c[0], c[1], c[2], c[3]));
}

void WriteRotation(Writer& w, rl::Quat q) {
  const uint64_t bits = PackRotation(q);
  // Two index bits and three times 15 make 47 bits, which fit six bytes with the top bit 0.
  for (int i = 0; i < 6; ++i) w.U8(uint8_t(bits >> (8 * i)));
}

// ---- Reader ----

struct Reader {
  std::span<const uint8_t> in;
  size_t at = 0;
  bool ok = true;
  bool Need(size_t n) {
    // A failure sticks: later reads return zeros or empty text and do not advance, so callers can
    // test ok once after a group of reads. Subtracting is sound because `at` never passes the end.
    if (!ok || in.size() - at < n) ok = false;
    return ok;
  }
  uint8_t U8() { return Need(1) ? in[at++] : 0; }
  uint16_t U16() {
    // Read in its own statement because the operands of | have no fixed order; two reads in one
    // expression could swap the bytes.
    const uint16_t lo = U8();
    return uint16_t(lo | (uint16_t(U8()) << 8));
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (uint32_t(U16()) << 16);
  }
  int16_t I16() { return int16_t(U16()); }
  float F32() { return std::bit_cast<float>(U32()); }
  std::string Text() {
    const size_t n = U8();
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(in.data() + at), n);
    at += n;
    return s;
  }
  uint64_t U48() {
    uint64_t v = 0;
    for (int i = 0; i < 6; ++i) v |= uint64_t(U8()) << (8 * i);
    return v;
  }
};

bool Place(const rl::Vec3& p) {
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(p[a]) || std::fabs(p[a]) > kMaxCoordinate) return false;
  return true;
}

std::optional<GhostRun> Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

// ---- Encoding ----

std::vector<uint8_t> EncodeGhost(const GhostRun& run) {
  Writer w;
  w.out.reserve(64 + run.poses.size() * 12 + run.splits.size() * 4);
  for (uint8_t m : kMagic) w.U8(m);
  w.U8(kVersion);
  // At least 1, since DecodeGhost refuses a rate of 0.
  w.U8(uint8_t(std::clamp(run.sampleRate, 1, 255)));
  w.U8(uint8_t(std::clamp(run.level, 0, 255)));
  w.U8(0);
  w.U32(run.course);
  w.Text(run.eventType);
  w.Text(run.eventNo);
  w.Text(run.carID);
  w.U32(Millis(run.totalTime));
  const size_t splits = std::min(run.splits.size(), kMaxSplits);
  w.U16(uint16_t(splits));
  for (size_t i = 0; i < splits; ++i) w.U32(Millis(run.splits[i]));
  const size_t poses = std::min(run.poses.size(), kMaxPoses);
  w.U32(uint32_t(poses));
  rl::Vec3 last{0};
  for (size_t i = 0; i < poses; ++i) {
    const GhostRun::Pose& p = run.poses[i];
    // An unusable position repeats the last one (the origin for the first pose), so DecodeGhost
    // does not refuse the whole record over it.
    const rl::Vec3 at = Place(p.position) ? p.position : last;
    int32_t step[3];
    bool fits = i > 0;
    for (int a = 0; a < 3; ++a) {
      // Measured from the position the decoder will have, not from the previous pose, so rounding
      // does not pile up. Moving 0.004 m per pose from 0 gives steps 0, 1, 0 instead of zeros for
      // ever.
      step[a] = int32_t(std::lround(double(at[a] - last[a]) / double(kStep)));
      // One axis beyond 327.67 m makes the whole pose absolute. -32768 itself is excluded because
      // it is the jump marker.
      if (step[a] <= kJump || step[a] > 32767) fits = false;
    }
    if (fits) {
      for (int a = 0; a < 3; ++a) {
        w.I16(int16_t(step[a]));
        last[a] += float(step[a]) * kStep;
      }
    } else {
      // The first pose needs no marker; the decoder takes it as absolute.
      if (i > 0) w.I16(kJump);
      for (int a = 0; a < 3; ++a) w.F32(at[a]);
      last = at;
    }
    WriteRotation(w, p.rotation);
  }
  // Taken before the checksum is appended, so it covers every byte but its own four.
  const uint32_t crc = Crc32(w.out);
  w.U32(crc);
  return w.out;
}

// ---- Decoding ----

std::optional<GhostRun> DecodeGhost(std::span<const uint8_t> bytes, std::string* why) {
  // Kind and version are tested before the checksum, so a foreign or differently versioned record
  // gets its own message rather than "damaged".
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return Fail(why, "not a ghost record");
  if (bytes[4] != kVersion)
    return Fail(why, "a ghost record of version " + std::to_string(bytes[4]) + ", this game reads 1");
  // Twelve bytes leave a body of at least eight after the checksum, so starting the reader at 5
  // stays in range.
  if (bytes.size() < 12) return Fail(why, "cut short");
  const auto body = bytes.first(bytes.size() - 4);
  Reader tail{bytes.last(4)};
  if (Crc32(body) != tail.U32()) return Fail(why, "damaged (its checksum does not match)");

  Reader r{body};
  r.at = 5;
  GhostRun run;
  run.sampleRate = r.U8();
  run.level = r.U8();
  r.U8();
  run.course = r.U32();
  run.eventType = r.Text();
  run.eventNo = r.Text();
  run.carID = r.Text();
  run.totalTime = float(r.U32()) / 1000.f;
  const size_t splits = r.U16();
  if (!r.ok) return Fail(why, "cut short in its header");
  if (run.sampleRate == 0) return Fail(why, "has a sample rate of 0");
  run.splits.reserve(splits);
  float previous = 0;
  for (size_t i = 0; i < splits; ++i) {
    const float s = float(r.U32()) / 1000.f;
    // Equal times pass; only a step backwards is refused.
    if (s < previous) return Fail(why, "has checkpoint times out of order");
    run.splits.push_back(previous = s);
  }
  const size_t poses = r.U32();
  if (!r.ok) return Fail(why, "cut short in its checkpoint times");
  // At least one pose is required. The upper limit matches the encoder's cut and bounds the
  // reserve below.
  if (poses == 0 || poses > kMaxPoses) return Fail(why, "holds " + std::to_string(poses) + " poses");
  // Each pose takes at least 12 bytes: a count beyond what is left cannot be right.
  if (poses > (body.size() - r.at) / 12 + 1) return Fail(why, "cut short in its poses");
  run.poses.reserve(poses);
  rl::Vec3 last{0};
  for (size_t i = 0; i < poses; ++i) {
    bool absolute = i == 0;
    int16_t step[3] = {0, 0, 0};
    if (!absolute) {
      step[0] = r.I16();
      // Only the first value of a step can be the marker; three floats then follow in place of the
      // other two steps.
      if (step[0] == kJump) absolute = true;
    }
    if (absolute) {
      for (int a = 0; a < 3; ++a) last[a] = r.F32();
    } else {
      step[1] = r.I16();
      step[2] = r.I16();
      // Must stay the same arithmetic as in EncodeGhost, or the two running positions part and the
      // error grows with each pose.
      for (int a = 0; a < 3; ++a) last[a] += float(step[a]) * kStep;
    }
    const rl::Quat q = UnpackRotation(r.U48());
    if (!r.ok) return Fail(why, "cut short in its poses");
    // Tested after every pose, as stored floats may be NaN and small steps can add up past the
    // limit.
    if (!Place(last)) return Fail(why, "has a pose outside the map");
    run.poses.push_back({last, q});
  }
  if (r.at != body.size()) return Fail(why, "has " + std::to_string(body.size() - r.at) + " bytes too many");
  // Allows a millisecond of slack for float rounding between the two times.
  if (!run.splits.empty() && run.totalTime + 1e-3f < run.splits.back())
    return Fail(why, "finishes before its last checkpoint");
  return run;
}

}  // namespace redline
