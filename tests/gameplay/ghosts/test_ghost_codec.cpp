// test_ghost_codec.cpp — the ghost record's bytes: a run comes back as it was recorded, to the
// centimetre and a hundredth of a degree; a damaged, cut or foreign record is refused, never
// read as nonsense or crashed on; the dashboard's time against the ghost; course signatures.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gameplay/ghosts/ghost_codec.h"

namespace redline {
namespace {

// Degrees between two rotations (from the difference's vector part: exact for small angles).
float AngleBetween(rl::Quat a, rl::Quat b) {
  const rl::Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2.f * std::asin(std::min(1.f, glm::length(rl::Vec3(d.x, d.y, d.z)))));
}

// A minute round a bend with a jump, a roll and a teleport across the map in the middle.
GhostRun SampleRun() {
  GhostRun run;
  run.eventType = "TimeTrial";
  run.eventNo = "3";
  run.level = 2;
  run.course = 0xC0FFEE01u;
  run.carID = "040";
  const int n = GhostRun::kSampleRate * 60;
  for (int i = 0; i < n; ++i) {
    const float t = float(i) / GhostRun::kSampleRate;
    rl::Vec3 p{300.f * std::sin(t * 0.05f) - 812.37f, 2.f + std::max(0.f, 6.f * std::sin(t)), 450.25f + 28.f * t};
    if (i >= n / 2) p += rl::Vec3(1500, 0, -900);  // put somewhere else: far beyond one step
    const rl::Quat q = rl::QuatFromEuler({10.f * std::sin(t), t * 37.f, i % 97 == 0 ? 179.f : 3.f * std::cos(t)});
    run.poses.push_back({p, q});
  }
  run.splits = {4.26f, 11.5f, 19.98f, 31.02f, 59.9f};
  run.totalTime = 59.9f;
  return run;
}

TEST(GhostCodec, ARunComesBackAsRecordedInTwelveBytesAPose) {
  const GhostRun run = SampleRun();
  const std::vector<uint8_t> bytes = EncodeGhost(run);
  // 18 bytes for the first pose, 12 for each later one, 8 more for the one jump.
  const size_t header = 4 + 4 + 4 + (1 + 9) + (1 + 1) + (1 + 3) + 4 + 2 + 4 * run.splits.size() + 4;
  EXPECT_EQ(bytes.size(), header + 18 + 12 * (run.poses.size() - 1) + 8 + 4);

  std::string why;
  const std::optional<GhostRun> back = DecodeGhost(bytes, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->eventType, "TimeTrial");
  EXPECT_EQ(back->eventNo, "3");
  EXPECT_EQ(back->level, 2);
  EXPECT_EQ(back->course, 0xC0FFEE01u);
  EXPECT_EQ(back->carID, "040");
  EXPECT_EQ(back->sampleRate, GhostRun::kSampleRate);
  ASSERT_EQ(back->splits.size(), run.splits.size());
  for (size_t i = 0; i < run.splits.size(); ++i) EXPECT_NEAR(back->splits[i], run.splits[i], 0.0006f);
  EXPECT_NEAR(back->totalTime, 59.9f, 0.0006f);
  ASSERT_EQ(back->poses.size(), run.poses.size());
  float worstMove = 0, worstTurn = 0;
  for (size_t i = 0; i < run.poses.size(); ++i) {
    worstMove = std::max(worstMove, glm::distance(back->poses[i].position, run.poses[i].position));
    worstTurn = std::max(worstTurn, AngleBetween(back->poses[i].rotation, run.poses[i].rotation));
  }
  EXPECT_LT(worstMove, 0.0075f) << "steps are taken from the decoded position: no drift over a minute";
  EXPECT_LT(worstTurn, 0.02f);
}

TEST(GhostCodec, DamagedCutOrForeignBytesAreRefused) {
  const std::vector<uint8_t> good = EncodeGhost(SampleRun());
  std::string why;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> version2 = good;
  version2[4] = 2;
  std::vector<uint8_t> extra = good;
  extra.insert(extra.end() - 4, 0);
  const std::vector<Case> cases = {
      {"nothing", {}, "not a ghost record"},
      {"a colour record",
       {0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F},
       "not a ghost record"},
      {"another version", version2, "version 2"},
      {"a byte added before the checksum", extra, "checksum"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeGhost(c.bytes, &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
  // Every cut, and every single flipped bit, is caught.
  for (size_t n = 0; n < good.size(); n += 7)
    EXPECT_FALSE(DecodeGhost(std::span(good).first(n))) << "cut to " << n << " bytes";
  for (size_t i = 0; i < good.size(); ++i) {
    std::vector<uint8_t> bad = good;
    bad[i] ^= uint8_t(1u << (i % 8));
    EXPECT_FALSE(DecodeGhost(bad)) << "bit flipped in byte " << i;
  }
}

// Bytes that pass the checksum but were not written by the encoder: read as a run that keeps
// within its limits, or refused.
TEST(GhostCodec, NonsenseWithAValidChecksumNeverYieldsAnUnsafeRun) {
  std::mt19937 rng(7);
  const std::vector<uint8_t> good = EncodeGhost(SampleRun());
  int refused = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<uint8_t> bytes(good.begin(), good.end() - 4);
    const int changes = 1 + int(rng() % 8);
    for (int k = 0; k < changes; ++k) bytes[8 + rng() % (bytes.size() - 8)] = uint8_t(rng());
    if (trial % 3 == 0) bytes.resize(8 + rng() % (bytes.size() - 8));
    const uint32_t crc = Crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(crc >> (8 * i)));
    const std::optional<GhostRun> run = DecodeGhost(bytes);
    if (!run) {
      ++refused;
      continue;
    }
    ASSERT_FALSE(run->poses.empty());
    ASSERT_GT(run->sampleRate, 0);
    for (const GhostRun::Pose& p : run->poses)
      for (int a = 0; a < 3; ++a) ASSERT_TRUE(std::isfinite(p.position[a]) && std::fabs(p.position[a]) <= 100000);
    for (size_t i = 1; i < run->splits.size(); ++i) ASSERT_LE(run->splits[i - 1], run->splits[i]);
  }
  EXPECT_GT(refused, 0);
}

TEST(GhostCodec, TheTimeAgainstTheGhostReadsAheadBehindOrLevel) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{-1.234f, "-1.23"}, {-0.006f, "-0.01"}, {0.004f, "0.00"}, {0.f, "0.00"},
               {0.36f, "+0.36"},   {65.5f, "+65.50"},  {NAN, "0.00"}};
  for (const auto& c : cases) EXPECT_EQ(GhostSplitText(c.seconds), c.text) << c.seconds;
}

TEST(GhostCodec, CourseSignatureTellsCoursesAndLapsApart) {
  const std::vector<rl::Vec3> a = {{0, 0, -120}, {0, 0, -100}, {0, 0, 0}};
  std::vector<rl::Vec3> moved = a;
  moved[1].x += 0.02f;
  EXPECT_EQ(CourseSignature(a, 2), CourseSignature(a, 2));
  EXPECT_NE(CourseSignature(a, 2), CourseSignature(a, 3));
  EXPECT_NE(CourseSignature(a, 0), CourseSignature(moved, 0));
  EXPECT_NE(CourseSignature(a, 0), CourseSignature({a[0], a[1]}, 0));
}

}  // namespace
}  // namespace redline
