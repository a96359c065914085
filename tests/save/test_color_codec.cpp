// test_color_codec.cpp — Base64 and the colour codec of the save store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "save/base64.h"
#include "save/color_codec.h"

namespace redline {
namespace {

// Takes each character as one byte. Empty text gives an empty vector, which is a valid decoding
// result and differs from the nullopt that malformed text yields.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, MatchesTheStandardVectors) {
  // RFC 4648, section 10.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain));
  }
}

// The lengths cover each remainder modulo 3, so texts with no padding, one '=' and two are all
// produced. The bytes run down from 255, so even the short inputs have their high bits set; only
// length 256 holds every value.
TEST(Base64Test, EveryByteValueRoundTripsAtEveryLength) {
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(255 - i));
  for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 255u, 256u}) {
    const std::vector<uint8_t> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
    const std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(Base64Decode(text), bytes) << "length " << length;
  }
  // The two characters beyond A-Z a-z 0-9 are '+' and '/'.
  EXPECT_EQ(Base64Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

// Malformed text must give nullopt, not the bytes decoded so far. The list has missing or
// misplaced padding, data after padding, whitespace, and '-' and '_', which belong to the URL-safe
// alphabet and not to this one.
TEST(Base64Test, RejectsMalformedText) {
  for (const char* text :
       {"Zg", "Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Zm9v!!!!", "=Zm9"}) {
    EXPECT_EQ(Base64Decode(text), std::nullopt) << "'" << text << "'";
  }
}

// Taking a vector by value lets a case pass a braced list such as {0}.
std::string EncodeBytes(std::vector<uint8_t> bytes) { return Base64Encode(bytes); }

TEST(ColorCodecTest, OpaqueWhiteIsTheDocumentedSeventeenBytes) {
  // Each 1.0f is 0x3F800000, stored low byte first as 00 00 80 3F after a leading type byte of 0.
  // The 1 + 4 × 4 = 17 bytes make six groups of three, the last one short a byte, hence 24
  // characters with one '='.
  const std::string text = EncodeColor(rl::Color::White());
  EXPECT_EQ(Base64Decode(text), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
                                                      0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F}));
  EXPECT_EQ(text, "AAAAgD8AAIA/AACAPwAAgD8=");
}

TEST(ColorCodecTest, ComponentsAreLittleEndianFloatsInRgbaOrder) {
  // 0.5 = 0x3F000000, 0.25 = 0x3E800000, -2 = 0xC0000000, 0 = 0.
  EXPECT_EQ(Base64Decode(EncodeColor({0.5f, 0.25f, -2.0f, 0.0f})),
            (std::vector<uint8_t>{0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00,
                                  0x00, 0x00}));
}

// Compared with ==, without a tolerance, because the codec stores the bits of each float and does
// not round or clamp.
TEST(ColorCodecTest, ColoursRoundTripExactly) {
  const std::vector<rl::Color> cases = {
      rl::Color::White(),
      rl::Color::Black(),
      rl::Color::Clear(),
      {0.1f, 0.2f, 0.3f, 0.4f},
      {1.5f, -0.25f, 255.0f, 1e-30f},  // outside 0..1: kept as given
      {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 0.97f, 1.0f},
  };
  for (const rl::Color& c : cases) {
    const std::string text = EncodeColor(c);
    EXPECT_EQ(text.size(), 24u);
    EXPECT_EQ(DecodeColor(text), c) << text;
  }
  // NaN is unequal to itself, so this colour is checked by component. The codec carries NaN
  // through; refusing it is left to SaveData.
  const rl::Color nan = DecodeColor(EncodeColor({std::nanf(""), 1, 1, 1}));
  EXPECT_TRUE(std::isnan(nan.r));
  EXPECT_EQ(nan.g, 1.0f);
}

TEST(ColorCodecTest, AnythingButAFloatArrayOfFourOrMoreReadsAsClear) {
  const std::vector<uint8_t> white = {0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F,
                                      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F};
  // Applies one change to a fresh copy of the valid bytes, so each case built with it fails for
  // that change alone.
  auto with = [&](auto change) {
    std::vector<uint8_t> bytes = white;
    change(bytes);
    return Base64Encode(bytes);
  };
  struct Case {
    const char* name;
    std::string text;
  };
  // A valid length is 1 + 4n bytes with n of at least 4. Without its type byte, white still begins
  // with 0x00, so the type looks right; it is the 15 bytes left after it, not a multiple of 4,
  // that give it away.
  const std::vector<Case> cases = {
      {"missing key (empty string)", ""},
      {"not Base64", "not a colour!"},
      {"Base64 with a character missing", "AAAAgD8AAIA/AACAPwAAgD8"},
      {"garbage that decodes", "R2FyYmFnZSE="},
      {"type byte only", EncodeBytes({0})},
      {"three floats", with([](auto& b) { b.resize(13); })},
      {"four floats less a byte", with([](auto& b) { b.pop_back(); })},
      {"four floats and a stray byte", with([](auto& b) { b.push_back(0); })},
      {"type byte 1", with([](auto& b) { b[0] = 1; })},
      {"type byte 0xFF", with([](auto& b) { b[0] = 0xFF; })},
      {"no type byte", with([](auto& b) { b.erase(b.begin()); })},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeColor(c.text), rl::Color::Clear()) << c.name << ": '" << c.text << "'";
  }
}

// Five floats make 1 + 20 = 21 bytes; the fifth, 9.0, must be ignored and not make the value
// invalid.
TEST(ColorCodecTest, MoreThanFourFloatsUseTheFirstFour) {
  std::vector<uint8_t> bytes = {0x00};
  for (float f : {0.5f, 0.25f, 0.125f, 1.0f, 9.0f}) {
    const auto bits = std::bit_cast<uint32_t>(f);
    // Shifting writes the low byte first whatever the byte order of the machine running the test.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  EXPECT_EQ(DecodeColor(Base64Encode(bytes)), (rl::Color{0.5f, 0.25f, 0.125f, 1.0f}));
}

}  // namespace
}  // namespace redline
