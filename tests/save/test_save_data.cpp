// test_save_data.cpp — SaveData: typed access over the bound store, colours, counters, and the
// behaviour without a bound store.
#include <gtest/gtest.h>

#include <limits>

#include "platform/store/kv_store.h"
#include "platform/store/store_test_util.h"
#include "save/base64.h"
#include "save/color_codec.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {
namespace {

// Gives each test its own store file in a temporary folder. SaveData is used through static calls
// on whichever store is bound, so the binding outlives a test unless TearDown takes it away.
class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = rl::KeyValueStore::Open(file_);
    ASSERT_NE(store_, nullptr);
    SaveData::Bind(store_.get());
  }
  // Unbinds before the members are destroyed, so SaveData is not left pointing at a store that is
  // gone.
  void TearDown() override { SaveData::Bind(nullptr); }

  // Closes the store and opens the same file again, so that later reads show what reached the
  // disk. The order matters: unbind while the store still exists, then destroy it before opening
  // the file a second time.
  void Reopen() {
    SaveData::Bind(nullptr);
    store_.reset();
    store_ = rl::KeyValueStore::Open(file_);
    ASSERT_NE(store_, nullptr);
    SaveData::Bind(store_.get());
  }

  // The order of these members is needed: file_ is built from dir_, and destruction runs
  // backwards, so the store closes before its folder goes.
  rl::testing::TempDir dir_;
  std::filesystem::path file_ = dir_.path() / "save.db";
  std::unique_ptr<rl::KeyValueStore> store_;
};

// Writes go through the key constants and are read back by literal name. This pins the names in
// the file: if a constant changed its text, values saved earlier would no longer be found.
TEST_F(SaveDataTest, TypedAccessReadsAndWritesTheBoundStore) {
  EXPECT_EQ(SaveData::Bound(), store_.get());
  SaveData::SetInt(keys::kCash, 2500);
  SaveData::SetFloat(keys::kAudioVolume, 0.5f);
  SaveData::SetString(keys::kCurrentCarID, "010");
  SaveData::SetColor(keys::Car("010", keys::kCurrentBodyColor), {0.2f, 0.4f, 0.6f, 1.0f});
  EXPECT_EQ(store_->GetInt("Cash"), 2500);
  EXPECT_EQ(store_->GetFloat("AudioVolume"), 0.5f);
  EXPECT_EQ(store_->GetString("CurrentCarID"), "010");
  // A colour has no type of its own in the store; it is kept as the text made by EncodeColor.
  EXPECT_EQ(store_->GetString("010CurrentBodyColor"), EncodeColor({0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(store_->TypeOf("010CurrentBodyColor"), rl::ValueType::String);

  Reopen();
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 2500);
  EXPECT_EQ(SaveData::GetFloat(keys::kAudioVolume), 0.5f);
  EXPECT_EQ(SaveData::GetString(keys::kCurrentCarID), "010");
  EXPECT_EQ(SaveData::GetColor("010CurrentBodyColor"), (rl::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_TRUE(SaveData::HasKey(keys::kCash));
  EXPECT_FALSE(SaveData::HasKey(keys::kDiamond));
}

// In a fresh store the player name reads as "", so Player(prefix, "Cash") is plain "Cash" and both
// spellings reach one entry. With the name "Anna" the key would be "AnnaCash", a separate value.
TEST_F(SaveDataTest, PlayerKeyAndGlobalKeyAreOneValue) {
  // The prefix comes from the stored player name, which is never written.
  const std::string prefix = SaveData::GetString(keys::kCurrentPlayerName);
  SaveData::SetInt(keys::Player(prefix, "Cash"), 750);
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 750);
  SaveData::SetInt(keys::kCash, 760);
  EXPECT_EQ(SaveData::GetInt(keys::Player(prefix, "Cash")), 760);
}

// Car 010 is given data first, so a lookup that ignored the car's ID would find that data and not
// a default.
TEST_F(SaveDataTest, CarNeverBoughtReadsDefaultsForEveryPerCarKey) {
  SaveData::SetInt(keys::Ownership("010"), 1);
  SaveData::SetColor(keys::Car("010", keys::kCurrentBodyColor), rl::Color::White());
  for (const keys::KeyInfo& key : keys::PerCarNames()) {
    const std::string name = keys::Car("999", key.name);
    SCOPED_TRACE(name);
    // Shows that the default below comes from a missing key and not from a stored zero or empty
    // text.
    EXPECT_FALSE(SaveData::HasKey(name));
    switch (key.kind) {
      case keys::Kind::Int: EXPECT_EQ(SaveData::GetInt(name), 0); break;
      case keys::Kind::Float: EXPECT_EQ(SaveData::GetFloat(name), 0.0f); break;
      case keys::Kind::String: EXPECT_EQ(SaveData::GetString(name), ""); break;
      case keys::Kind::Color: EXPECT_EQ(SaveData::GetColor(name), rl::Color::Clear()); break;
    }
  }
  EXPECT_EQ(SaveData::GetInt(keys::Ownership("999")), 0);
}

// GetColor has one answer for every kind of bad value: text that does not decode, a key holding an
// integer, a payload that is too short, and a key that does not exist.
TEST_F(SaveDataTest, ColourOfAMalformedOrMistypedKeyIsClear) {
  SaveData::SetString("Garbage", "definitely not a colour");
  SaveData::SetInt("AnInt", 7);
  SaveData::SetString("Short", Base64Encode(std::vector<uint8_t>(13, 0)));  // three floats
  for (const char* key : {"Garbage", "AnInt", "Short", "Missing"}) {
    EXPECT_EQ(SaveData::GetColor(key), rl::Color::Clear()) << key;
  }
}

// The sum is clamped to the 32-bit range and does not wrap: kMax - 5 plus 10 would pass the top by
// 5, so it stays at kMax. The check after Reopen shows that the returned value is also the stored
// one.
TEST_F(SaveDataTest, AddIntChangesCountersAndSaturates) {
  struct Case {
    const char* key;
    int32_t start;  // written first unless it is 0
    int32_t delta;
    int32_t expected;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const std::vector<Case> cases = {
      {"Cash", 100, 250, 350},     {"Diamond", 10, -25, -15},  // wallets go negative unchanged
      {"TotalWin", 0, 1, 1},                                   // missing key counts from 0
      {"Big", kMax - 5, 10, kMax}, {"Small", kMin + 5, -10, kMin},
  };
  for (const Case& c : cases) {
    // A start of 0 is left unwritten so that AddInt meets a key that does not exist.
    if (c.start != 0) SaveData::SetInt(c.key, c.start);
    EXPECT_EQ(SaveData::AddInt(c.key, c.delta), c.expected) << c.key;
  }
  Reopen();
  for (const Case& c : cases) EXPECT_EQ(SaveData::GetInt(c.key), c.expected) << c.key;
}

TEST_F(SaveDataTest, WithoutABoundStoreReadsGiveDefaultsAndWritesAreDroppedLoudly) {
  // Stored while bound, so that the end of the test can tell this 5 from the dropped 999.
  SaveData::SetInt(keys::kCash, 5);
  SaveData::Bind(nullptr);
  EXPECT_EQ(SaveData::Bound(), nullptr);

  ::testing::internal::CaptureStderr();
  SaveData::SetInt(keys::kCash, 999);
  SaveData::SetColor("Colour", rl::Color::White());
  // The result is 0 and not 3: with nothing stored, AddInt must not report a balance that does not
  // exist.
  EXPECT_EQ(SaveData::AddInt(keys::kDiamond, 3), 0);
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 0);
  EXPECT_EQ(SaveData::GetFloat(keys::kAudioVolume), 0.0f);
  EXPECT_EQ(SaveData::GetString(keys::kCurrentCarID), "");
  EXPECT_EQ(SaveData::GetColor("Colour"), rl::Color::Clear());
  EXPECT_FALSE(SaveData::HasKey(keys::kCash));
  SaveData::Flush();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("SaveData::SetInt(\"Cash\")"), std::string::npos) << log;
  EXPECT_NE(log.find("NOT saved"), std::string::npos) << log;
  EXPECT_NE(log.find("SaveData::Bind"), std::string::npos) << "says what to do: " << log;

  // The store stayed open all along; only the binding was gone. Dropped writes are not held back
  // and applied at the next Bind, so Cash is still 5 and the other two keys are absent.
  SaveData::Bind(store_.get());
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 5) << "the dropped write did not reach the store";
  EXPECT_FALSE(SaveData::HasKey("Colour"));
  EXPECT_FALSE(SaveData::HasKey(keys::kDiamond));
}

// One purchase, one transaction: inside the guard reads see the new values, the file gets them
// when the outermost guard ends; without a bound store a guard does nothing.
TEST_F(SaveDataTest, ABatchCommitsEverySetOfItsScopeTogether) {
  SaveData::SetInt(keys::kCash, 10000);
  const std::string body = keys::Car("010", keys::kCurrentBodyColor);
  const std::string level = keys::Car("010", keys::kCurrentEngineLevel);
  // Queries the file directly and not through store_, so it sees only what has been committed. It
  // counts rows by key, which is why it is used for the body and level keys, new in this batch,
  // and not for Cash, whose row exists beforehand.
  auto in_file = [&](const std::string& key) {
    return rl::testing::QueryRaw(file_, "SELECT count(*) FROM kv WHERE key = '" + key + "'") ==
           std::vector<std::string>{"1"};
  };
  {
    SaveData::Batch batch;
    // 10000 - 1000: AddInt returns the new balance although it is not yet committed.
    EXPECT_EQ(SaveData::AddInt(keys::kCash, -1000), 9000);
    {
      // Ending this inner guard only lowers the depth from 2 to 1. If it committed, the colour and
      // level would be in the file before the outer purchase was complete.
      SaveData::Batch nested;
      SaveData::SetColor(body, rl::Color{1, 0, 0, 1});
      // The level has never been stored and reads as 0, so this writes 1.
      SaveData::SetInt(level, SaveData::GetInt(level) + 1);
    }
    EXPECT_EQ(store_->BatchDepth(), 1);
    EXPECT_EQ(SaveData::GetInt(keys::kCash), 9000);
    EXPECT_EQ(SaveData::GetColor(body), (rl::Color{1, 0, 0, 1}));
    EXPECT_EQ(SaveData::GetInt(level), 1);
    EXPECT_FALSE(in_file(body));
    EXPECT_FALSE(in_file(level));
  }
  EXPECT_EQ(store_->BatchDepth(), 0);
  EXPECT_TRUE(in_file(body));
  EXPECT_TRUE(in_file(level));
  Reopen();
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 9000);
  EXPECT_EQ(SaveData::GetColor(body), (rl::Color{1, 0, 0, 1}));

  SaveData::Bind(nullptr);
  ::testing::internal::CaptureStderr();
  { SaveData::Batch unbound; }
  ::testing::internal::GetCapturedStderr();
  // The guard above began and ended with no store bound, so the depth of the store bound again
  // here must be unchanged.
  SaveData::Bind(store_.get());
  EXPECT_EQ(store_->BatchDepth(), 0);
}

// Only finite numbers are stored: a colour with a NaN or an infinity in it is refused (the key
// keeps its old colour), and one found stored reads as the default, clear.
TEST_F(SaveDataTest, NonFiniteColoursAndFloatsAreRefused) {
  const std::string body = keys::Car("010", keys::kCurrentBodyColor);
  SaveData::SetColor(body, rl::Color{0, 0, 1, 1});
  SaveData::SetFloat(keys::kDriveKM, 3.0f);
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (const float bad : kBad) {
    ::testing::internal::CaptureStderr();
    // Only one component is bad, yet the whole colour is refused; keeping the good components
    // would mix two colours.
    SaveData::SetColor(body, rl::Color{1, bad, 0, 1});
    SaveData::SetFloat(keys::kDriveKM, bad);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused to store"), std::string::npos) << log;
    EXPECT_EQ(SaveData::GetColor(body), (rl::Color{0, 0, 1, 1}));
    EXPECT_EQ(SaveData::GetFloat(keys::kDriveKM), 3.0f);
  }
  // Writes through the store itself, past the check in SetColor, to put a NaN colour in the file.
  // GetColor therefore has to check what it reads as well.
  store_->SetString(body, EncodeColor(rl::Color{1, std::numeric_limits<float>::quiet_NaN(), 0, 1}));
  EXPECT_EQ(SaveData::GetColor(body), rl::Color::Clear());
}

}  // namespace
}  // namespace redline
