// test_kv_store.cpp — KeyValueStore: typed values, persistence, layout on disk, bad files, flush,
// background checkpoints and failed writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <variant>

#include "platform/store/kv_store.h"
#include "platform/store/store_test_util.h"

namespace rl {
namespace {

namespace fs = std::filesystem;
using rl::testing::ExecRaw;
using rl::testing::QueryRaw;
using rl::testing::ReadBytes;
using rl::testing::TempDir;
using rl::testing::WriteBytes;

using Stored = std::variant<int32_t, float, std::string>;

// Tests a key-value store kept in an SQLite file from two sides: through its own getters, and
// through separate SQLite connections that read, lock or alter the file behind its back. Fixture
// tests write to save.db in a temporary folder, close the store by dropping its pointer and open
// it again, so that what the second store answers must have come from disk. Failed saves are
// provoked by another connection holding the write lock, and log lines are read from captured
// stderr. The opening tests prepare the path or the file first and check whether it is refused,
// moved aside or recovered.
void Put(KeyValueStore& store, const std::string& key, const Stored& value) {
  // A variant holds one alternative at a time, so exactly one of these pointers is non-null and
  // one setter runs.
  if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Checks that `key` holds exactly `value`, with its type, through every getter.
void ExpectHolds(const KeyValueStore& store, const std::string& key, const Stored& value) {
  SCOPED_TRACE("key '" + key + "'");
  ASSERT_TRUE(store.HasKey(key));
  // The cast relies on ValueType numbering its types in the order of Stored's alternatives: int 0,
  // float 1, string 2. Reordering either one breaks every check made through this helper.
  ASSERT_EQ(store.TypeOf(key), static_cast<ValueType>(value.index()));
  if (const auto* i = std::get_if<int32_t>(&value)) {
    EXPECT_EQ(store.GetInt(key), *i);
    // A getter of another type answers its own default and does not convert: a stored int 7 reads
    // as 0.0f and as an empty string.
    EXPECT_EQ(store.GetFloat(key), 0.0f);
    EXPECT_EQ(store.GetString(key), "");
  }
  if (const auto* f = std::get_if<float>(&value)) {
    // A NaN is unequal to itself, so a plain comparison would fail even for the right value.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(store.GetFloat(key)));
    } else {
      EXPECT_EQ(store.GetFloat(key), *f);  // exact: a float survives the REAL column unchanged
    }
    EXPECT_EQ(store.GetInt(key), 0);
    EXPECT_EQ(store.GetString(key), "");
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    EXPECT_EQ(store.GetString(key), *s);
    EXPECT_EQ(store.GetInt(key), 0);
    EXPECT_EQ(store.GetFloat(key), 0.0f);
  }
}

class KvStoreTest : public ::testing::Test {
 protected:
  // The message starts out non-empty, so finding it empty proves that opening cleared it. A fatal
  // ASSERT cannot be used in a function that returns a value, so callers check the pointer
  // themselves before using it.
  std::unique_ptr<KeyValueStore> Open(const KeyValueStore::Options& options = {}) {
    std::string message = "not cleared";
    auto store = KeyValueStore::Open(file_, options, &message);
    EXPECT_NE(store, nullptr) << message;
    EXPECT_EQ(message, "") << "a valid store must open without a notice";
    return store;
  }

  // Must stay declared before `file_`, whose initializer reads it. Stores are locals of the test
  // bodies, so they are closed before this folder is removed with the fixture.
  TempDir dir_;
  fs::path file_ = dir_.path() / "save.db";
};

TEST_F(KvStoreTest, MissingKeysReadAsTheirTypesDefault) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Cash"), 0);
  EXPECT_EQ(store->GetFloat("AudioVolume"), 0.0f);
  EXPECT_EQ(store->GetString("CurrentCarID"), "");
  EXPECT_FALSE(store->HasKey("Cash"));
  // This, like HasKey, tells a missing key from one that holds 0 or an empty string; the getters
  // alone cannot.
  EXPECT_EQ(store->TypeOf("Cash"), std::nullopt);
  EXPECT_EQ(store->KeyCount(), 0u);
  EXPECT_EQ(store->UnsavedCount(), 0u);
}

// Values of every type, with their edge cases, under awkward keys: read back at once and after
// the store is closed and opened again.
TEST_F(KvStoreTest, ValuesRoundTripInMemoryAndAcrossReopen) {
  // Strings with a NUL inside are built with an explicit length, since a plain literal would end
  // at the NUL: "nul\0key" is 3 + 1 + 3 = 7 characters. The key that looks like SQL and the one
  // with ?1 and :name would do damage or fail if keys were pasted into statements instead of
  // bound.
  const std::vector<std::pair<std::string, Stored>> cases = {
      {"Cash", int32_t{1500}},
      {"Negative", int32_t{-42}},
      {"IntMax", std::numeric_limits<int32_t>::max()},
      {"IntMin", std::numeric_limits<int32_t>::min()},
      {"Zero", int32_t{0}},
      {"AudioVolume", 0.97f},
      {"NegativeFloat", -123.456f},
      {"FloatMax", std::numeric_limits<float>::max()},
      {"Denormal", std::numeric_limits<float>::denorm_min()},
      {"CurrentCarID", std::string("010")},
      {"Empty", std::string("")},
      {"Unicode", std::string("Ünïcødé 🚗 km/h")},
      {"EmbeddedNul", std::string("a\0b", 3)},
      {"Long", std::string(20000, 'x')},
      {"", std::string("the empty key is a key too")},
      {"'; DROP TABLE kv; --", int32_t{7}},
      {"key with \"quotes\" and ?1 :name", 1.5f},
      {std::string("nul\0key", 7), int32_t{9}},
  };
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : cases) Put(*store, key, value);
    // Equal counts show that no two keys fell together, as could happen if a key were cut at its
    // NUL.
    EXPECT_EQ(store->KeyCount(), cases.size());
    for (const auto& [key, value] : cases) ExpectHolds(*store, key, value);
  }
  // The first store went out of scope with the block above, so this one has only the file to read
  // from.
  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->KeyCount(), cases.size());
  for (const auto& [key, value] : cases) ExpectHolds(*reopened, key, value);
}

// Only finite numbers reach the file: a NaN or an infinity is refused and the key keeps its old
// value (or stays missing); one found in the file (written by an older game) reads as missing.
TEST_F(KvStoreTest, NonFiniteFloatsAreRefusedAndReadAsMissing) {
  const float kRefused[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // 12.5 has an exact binary form, so the file query further down can compare it as the text
    // "12.5".
    store->SetFloat("DriveKM", 12.5f);
    for (const float value : kRefused) {
      ::testing::internal::CaptureStderr();
      store->SetFloat("DriveKM", value);
      store->SetFloat("Never", value);
      const std::string log = ::testing::internal::GetCapturedStderr();
      EXPECT_NE(log.find("refused to store"), std::string::npos) << log;
      EXPECT_NE(log.find("'DriveKM'"), std::string::npos) << log;
      EXPECT_EQ(store->GetFloat("DriveKM"), 12.5f);
      EXPECT_FALSE(store->HasKey("Never"));
    }
    // A refused value is dropped for good; it does not wait among the changes to be retried.
    EXPECT_EQ(store->UnsavedCount(), 0u);
  }
  EXPECT_EQ(QueryRaw(file_, "SELECT value FROM kv WHERE key = 'DriveKM'"), std::vector<std::string>{"12.5"});
  // What an older game wrote: SQLite keeps a NaN as NULL and an infinity as a REAL infinity; a
  // double beyond a float's range would become one when read.
  ExecRaw(file_,
          "INSERT INTO kv VALUES ('010TotalDrive', 'float', NULL), ('Inf', 'float', 1e999), "
          "('MinusInf', 'float', -1e999), ('Huge', 'float', 1e39), ('Fine', 'float', 3.5)");
  ::testing::internal::CaptureStderr();
  // The bad rows are met while opening, so stderr is captured around this call. 1e999 is beyond a
  // double and becomes infinity in SQLite, while 1e39 is a fine double but above a float's maximum
  // of about 3.4e38.
  auto store = Open();
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr);
  for (const char* key : {"010TotalDrive", "Inf", "MinusInf", "Huge"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetFloat(key), 0.0f) << key;
  }
  EXPECT_EQ(store->GetFloat("Fine"), 3.5f);
  EXPECT_EQ(store->GetFloat("DriveKM"), 12.5f);
  // The four are the NULL, the two infinities and the value too large for a float. The sound row
  // 'Fine' beside them still loads.
  EXPECT_NE(log.find("4 keys left out"), std::string::npos) << log;
}

// ---------------------------------------------------------------------------------------------
// Batches
// ---------------------------------------------------------------------------------------------

// Rows of the file, "key|value", sorted (read through a connection of its own).
std::vector<std::string> FileRows(const fs::path& file) {
  // Another connection sees committed rows only, which is what lets the tests tell memory from
  // file while the store is open. Keys sort by their bytes, so those starting with a digit come
  // before those starting with a capital letter.
  return QueryRaw(file, "SELECT key, value FROM kv ORDER BY key");
}

TEST_F(KvStoreTest, ABatchIsReadableAtOnceAndReachesTheFileWholeWhenTheOutermostEnds) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("Cash", 10000);
  store->SetInt("Gone", 1);
  {
    // The batch lasts as long as this object: it begins here and ends at the closing brace. The
    // nested one below only raises the depth to 2 and lowers it again, without committing.
    KeyValueStore::Batch purchase(*store);
    store->SetInt("Cash", store->GetInt("Cash") - 1000);
    store->SetString("010CurrentBodyColor", "red");
    store->DeleteKey("Gone");
    {
      KeyValueStore::Batch inner(*store);
      store->SetFloat("010CurrentBodySoftness", 0.5f);
      store->SetInt("Cash", store->GetInt("Cash") - 1);
    }
    // Ending the inner batch has brought the depth from 2 back to 1, so nothing may have been
    // written yet. Cash is now 10000 - 1000 - 1 = 8999 in memory.
    EXPECT_EQ(store->BatchDepth(), 1);
    // Read back at once, in memory; the file still holds the state before the batch.
    EXPECT_EQ(store->GetInt("Cash"), 8999);
    EXPECT_EQ(store->GetString("010CurrentBodyColor"), "red");
    EXPECT_FALSE(store->HasKey("Gone"));
    // Even the changes of the finished inner batch are absent here, and the deleted key is still
    // in the file.
    EXPECT_EQ(FileRows(file_), (std::vector<std::string>{"Cash|10000", "Gone|1"}));
  }
  EXPECT_EQ(store->BatchDepth(), 0);
  EXPECT_EQ(store->UnsavedCount(), 0u);
  const std::vector<std::string> after = {"010CurrentBodyColor|red", "010CurrentBodySoftness|0.5", "Cash|8999"};
  EXPECT_EQ(FileRows(file_), after);
  store.reset();
  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Cash"), 8999);
  EXPECT_EQ(reopened->KeyCount(), 3u);

  // A store closed inside a batch commits it; an end without a begin changes nothing.
  {
    ::testing::internal::CaptureStderr();
    reopened->BeginBatch();
    reopened->SetInt("Cash", 1);
    reopened->EndBatch();
    // One end too many: the depth is already 0, so this only logs. The next BeginBatch must still
    // work normally, which the Diamond row at the end confirms.
    reopened->EndBatch();
    reopened->BeginBatch();
    reopened->SetInt("Diamond", 5);
    // Closes the store at depth 1, with Diamond not yet committed.
    reopened.reset();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EndBatch without a batch"), std::string::npos) << log;
  }
  EXPECT_EQ(QueryRaw(file_, "SELECT value FROM kv WHERE key IN ('Cash', 'Diamond') ORDER BY key"),
            (std::vector<std::string>{"1", "5"}));
}

// A batch whose commit fails stays in memory and is written later as a whole; a later write
// waits behind it instead of reaching the file first.
TEST_F(KvStoreTest, AFailedBatchIsKeptWholeAndLaterWritesDoNotOvertakeIt) {
  KeyValueStore::Options options;
  // Each blocked commit waits this long before giving up, so a short time keeps the test quick.
  options.busy_timeout = std::chrono::milliseconds(20);
  auto store = Open(options);
  ASSERT_NE(store, nullptr);
  store->SetInt("Cash", 10000);

  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &blocker), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything. The store's
  // commits now fail as busy, while in WAL mode readers such as FileRows still get through.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ::testing::internal::CaptureStderr();
  {
    KeyValueStore::Batch purchase(*store);
    store->SetInt("Cash", 9000);
    for (const char* part : {"Body", "Hood", "Roof", "Spoiler"})
      store->SetString(std::string("010Current") + part + "Color", "red");
  }
  store->SetInt("MainGarageOpenedNew", 2);  // later, alone: must not reach the file before them
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("ERROR"), std::string::npos) << log;
  // Cash and the four colours from the batch, plus the later single write, make six.
  EXPECT_EQ(store->UnsavedCount(), 6u);
  EXPECT_EQ(store->GetInt("Cash"), 9000);
  EXPECT_FALSE(store->SaveProblem().empty());
  ASSERT_EQ(sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  // The lock is gone but the store has not been called since, so the file must still show the
  // state before the batch.
  EXPECT_EQ(FileRows(file_), std::vector<std::string>{"Cash|10000"});

  // Blocked again half-way: the retry is one transaction too, so nothing of it lands.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ::testing::internal::CaptureStderr();
  store->Flush();
  ::testing::internal::GetCapturedStderr();
  // A failed retry must neither drop a change nor count one twice.
  EXPECT_EQ(store->UnsavedCount(), 6u);
  ASSERT_EQ(sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(blocker);
  EXPECT_EQ(FileRows(file_), std::vector<std::string>{"Cash|10000"});

  ::testing::internal::CaptureStderr();
  // With the lock gone, the six changes go out and the recorded problem is cleared.
  store->Flush();
  const std::string saved = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(saved.find("saving works again: saved 6 change(s)"), std::string::npos) << saved;
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_TRUE(store->SaveProblem().empty());
  EXPECT_EQ(FileRows(file_),
            (std::vector<std::string>{"010CurrentBodyColor|red", "010CurrentHoodColor|red", "010CurrentRoofColor|red",
                                      "010CurrentSpoilerColor|red", "Cash|9000", "MainGarageOpenedNew|2"}));
}

TEST_F(KvStoreTest, SettingAnotherTypeReplacesTypeAndValueWithAWarning) {
  // Every ordered pair of two different types: 3 types times 2 others gives 6 cases. The index of
  // a case becomes the number in its key.
  const std::vector<std::pair<Stored, Stored>> cases = {
      {int32_t{5}, 2.5f},       {int32_t{5}, std::string("five")}, {2.5f, int32_t{3}},
      {2.5f, std::string("x")}, {std::string("KM"), int32_t{1}},   {std::string("KM"), 0.25f},
  };
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::string key = "Key" + std::to_string(i);
      Put(*store, key, cases[i].first);
      ::testing::internal::CaptureStderr();
      // Only this second write is captured, so the line counted below can come from nothing but
      // the change of type.
      Put(*store, key, cases[i].second);
      const std::string log = ::testing::internal::GetCapturedStderr();
      EXPECT_NE(log.find("warning"), std::string::npos) << log;
      EXPECT_NE(log.find("'" + key + "'"), std::string::npos) << log;
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line: " << log;
      ExpectHolds(*store, key, cases[i].second);
    }
    // Same type again: no warning.
    ::testing::internal::CaptureStderr();
    // Case 2 went from 2.5f to the int 3, so Key2 already holds an int and a new int is no change
    // of type.
    store->SetInt("Key2", 4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->KeyCount(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string key = "Key" + std::to_string(i);
    // Key2 was overwritten with 4 after the loop, so it alone differs from its table entry.
    ExpectHolds(*reopened, key, i == 2 ? Stored(int32_t{4}) : cases[i].second);
  }
}

TEST_F(KvStoreTest, DeletionsPersist) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Cash", 10);
    store->SetFloat("DriveKM", 3.5f);
    store->SetString("LastMap", "0");
    store->DeleteKey("DriveKM");
    store->DeleteKey("NeverWritten");  // deleting a missing key is harmless
    EXPECT_FALSE(store->HasKey("DriveKM"));
    EXPECT_EQ(store->GetFloat("DriveKM"), 0.0f);
    EXPECT_EQ(store->KeyCount(), 2u);
  }
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("DriveKM"));
    EXPECT_EQ(store->GetInt("Cash"), 10);
    EXPECT_EQ(store->GetString("LastMap"), "0");
    store->DeleteAll();
    EXPECT_EQ(store->KeyCount(), 0u);
    // Written after the clearing, so it must survive it. If the two reached the file in the other
    // order, the reopened store would be empty.
    store->SetInt("AfterDeleteAll", 1);
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->KeyCount(), 1u);
  EXPECT_FALSE(store->HasKey("Cash"));
  EXPECT_EQ(store->GetInt("AfterDeleteAll"), 1);
}

// What other tools see in the file: one table, one row per key, the type named, the value in
// the column type that matches it.
TEST_F(KvStoreTest, FileHoldsOneTypedRowPerKey) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // A hundred writes to one key must leave a single row with the last value, 99.
    for (int i = 0; i < 100; ++i) store->SetInt("Cash", i);
    store->SetFloat("AudioVolume", 0.5f);
    store->SetString("DistanceUnit", "KM");
    store->SetInt("Switch", 1);
    store->SetString("Switch", "now a string");
  }
  // An index or a second table would be listed here as well, so the single name means the file
  // holds the kv table and nothing else.
  EXPECT_EQ(QueryRaw(file_, "SELECT name FROM sqlite_schema"), std::vector<std::string>{"kv"});
  EXPECT_EQ(QueryRaw(file_, "SELECT key, type, typeof(value), value FROM kv ORDER BY key"),
            (std::vector<std::string>{"AudioVolume|float|real|0.5", "Cash|int|integer|99",
                                      "DistanceUnit|string|text|KM", "Switch|string|text|now a string"}));
  // WAL mode is recorded in the database file itself, so a fresh connection reports the mode the
  // store chose.
  EXPECT_EQ(QueryRaw(file_, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(KvStoreTest, FlushPutsEveryWriteIntoTheDatabaseFileItself) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  // The values are 0, 3, ... 147, which add up to 3 * (0 + 1 + ... + 49) = 3 * 1225 = 3675, the
  // sum queried below.
  for (int i = 0; i < 50; ++i) store->SetInt("Key" + std::to_string(i), i * 3);
  store->Flush();
  // The WAL was copied back and started over: it holds its header and one frame (page 1).
  EXPECT_EQ(fs::file_size(fs::path(file_.string() + "-wal")), 32u + 24u + 4096u);
  // A copy of the database file alone, without its WAL, holds every value.
  const fs::path copy = dir_.path() / "copy.db";
  // Copied while the store is still open, so closing it cannot have moved the data over; only the
  // flush can.
  fs::copy_file(file_, copy);
  const auto rows = QueryRaw(copy, "SELECT count(*), sum(value) FROM kv");
  EXPECT_EQ(rows, std::vector<std::string>{"50|3675"});
  // The store keeps working after a flush.
  store->SetInt("Key0", 100);
  EXPECT_EQ(store->GetInt("Key0"), 100);
}

// Polls `done` every few milliseconds for up to ten seconds (background work on a busy disk).
template <typename Done>
bool WaitFor(Done done) {
  // 2000 rounds of 5 ms make the ten seconds.
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, since the condition may have come true during the final sleep.
  return done();
}

// Without any Flush(), the checkpointer copies each burst of writes into the database file and
// starts the WAL over, so the WAL holds about one burst instead of every write ever made.
TEST_F(KvStoreTest, BackgroundCheckpointsCopyTheWalAndStartItOver) {
  KeyValueStore::Options options;
  // Far fewer pages than the 50 commits of one burst, so each burst gives the checkpointer work to
  // do.
  options.checkpoint_pages = 16;
  options.checkpoint_period = std::chrono::milliseconds(10);
  auto store = Open(options);
  ASSERT_NE(store, nullptr);
  const fs::path wal = file_.string() + "-wal";
  constexpr int kBursts = 20, kBurst = 50;
  // Checked below against 2 * 50 * 4120 + 32 = 412032 bytes, room for two bursts of one-page
  // commits. All 1000 commits kept in the WAL would take at least 4120000 bytes, ten times that,
  // so the limit separates the two cases clearly.
  std::uintmax_t largest_wal = 0;
  for (int burst = 0; burst < kBursts; ++burst) {
    // burst * kBurst + i runs from 0 to 999 without repeats, which is why the final count must be
    // 1000.
    for (int i = 0; i < kBurst; ++i) store->SetInt("Key" + std::to_string(burst * kBurst + i), i);
    // Sampled right after the burst and before the wait, since a restart lets the file shrink or
    // be reused.
    largest_wal = std::max(largest_wal, fs::file_size(wal));
    // The idle frames after a burst: the checkpointer catches up and restarts the WAL.
    const uint64_t restarts = store->stats().wal_restarts;
    // Waits for a restart beyond those counted once the burst was over; an earlier one could have
    // happened halfway through the burst.
    ASSERT_TRUE(WaitFor([&] { return store->stats().wal_restarts > restarts; })) << "burst " << burst;
  }
  // A commit here is one 4 KiB page (plus a 24-byte frame header), a few more when a b-tree page
  // splits. Without restarts the WAL would hold all 1000 commits; with them, one burst.
  EXPECT_LT(largest_wal, 2u * kBurst * (4096 + 24) + 32);

  // The database file alone, without its WAL, holds every write.
  const fs::path copy = dir_.path() / "copy.db";
  fs::copy_file(file_, copy);
  EXPECT_EQ(QueryRaw(copy, "SELECT count(*) FROM kv"), std::vector<std::string>{"1000"});
}

// Writes that never pause still get the WAL started over: the checkpointer holds them briefly
// once the WAL has reached its limit.
TEST_F(KvStoreTest, SustainedWritesStillGetTheWalStartedOver) {
  KeyValueStore::Options options;
  options.checkpoint_pages = 16;
  options.checkpoint_period = std::chrono::milliseconds(1);
  // A low limit, so that it is reached soon even though the writes below leave no pause.
  options.wal_limit_pages = 64;
  auto store = Open(options);
  ASSERT_NE(store, nullptr);
  int writes = 0;
  // Stops at the third restart. The cap on writes keeps the test from running forever if restarts
  // never come, and the assertion below then reports it.
  while (store->stats().wal_restarts < 3 && writes < 400000) {
    // The keys cycle through 300 names and each value is the number of its write, so a lost or
    // misplaced write shows up as a wrong number.
    store->SetInt("Key" + std::to_string(writes % 300), writes);
    ++writes;
  }
  ASSERT_GE(store->stats().wal_restarts, 3u) << "after " << writes << " writes";
  const int last = writes;
  store.reset();
  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  // `k < last` leaves out keys that were never written if the loop ended in fewer than 300 writes.
  // It also keeps last - 1 - k from going negative in the next line.
  for (int k = 0; k < 300 && k < last; ++k) {
    // With last = 1000 and k = 5: 999 - (994 % 300) = 999 - 94 = 905. Write 905 went to Key5, as
    // 905 % 300 = 5, and the next one to that key would have been 1205.
    const int newest = last - 1 - ((last - 1 - k) % 300);  // the last write of Key<k>
    EXPECT_EQ(reopened->GetInt("Key" + std::to_string(k)), newest) << k;
  }
}

// A write that cannot be committed (here: another connection holds the write lock) is logged,
// stays readable, and is written by a later operation once the lock is gone.
TEST_F(KvStoreTest, FailedWritesAreKeptLoggedAndRetried) {
  KeyValueStore::Options options;
  options.busy_timeout = std::chrono::milliseconds(20);
  auto store = Open(options);
  ASSERT_NE(store, nullptr);
  // These two are committed before the lock is taken, so the file has one row to keep and one for
  // the blocked deletion to remove.
  store->SetInt("Kept", 1);
  store->SetInt("Deleted", 2);

  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  ::testing::internal::CaptureStderr();
  store->SetInt("Cash", 500);
  store->SetString("CurrentCarID", "020");
  store->DeleteKey("Deleted");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("'Cash'"), std::string::npos) << log;
  // A deletion waits like a write does: Cash, CurrentCarID and Deleted make three.
  EXPECT_EQ(store->UnsavedCount(), 3u);
  EXPECT_EQ(store->GetInt("Cash"), 500);
  EXPECT_EQ(store->GetString("CurrentCarID"), "020");
  EXPECT_FALSE(store->HasKey("Deleted"));

  ASSERT_EQ(sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(blocker);

  ::testing::internal::CaptureStderr();
  store->SetInt("Next", 3);  // writes the pending changes first
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(store->UnsavedCount(), 0u);
  store.reset();

  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Cash"), 500);
  EXPECT_EQ(reopened->GetString("CurrentCarID"), "020");
  EXPECT_EQ(reopened->GetInt("Kept"), 1);
  EXPECT_EQ(reopened->GetInt("Next"), 3);
  // The row was in the file before the lock, so its absence now proves that the deletion was
  // retried and not just forgotten.
  EXPECT_FALSE(reopened->HasKey("Deleted"));
}

TEST_F(KvStoreTest, FailedDeleteAllIsRetriedWithoutLosingLaterWrites) {
  KeyValueStore::Options options;
  options.busy_timeout = std::chrono::milliseconds(20);
  auto store = Open(options);
  ASSERT_NE(store, nullptr);
  // Rows that are really in the file, so that the failed clearing leaves something behind to be
  // cleared later.
  store->SetInt("Old1", 1);
  store->SetInt("Old2", 2);

  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ::testing::internal::CaptureStderr();
  store->DeleteAll();
  // The retry has to clear first and write this key second. The other way round, the late clearing
  // would wipe out a newer value.
  store->SetInt("New", 3);
  ::testing::internal::GetCapturedStderr();
  // Only a lower bound, so the test does not depend on how a pending clearing is counted.
  EXPECT_GE(store->UnsavedCount(), 1u);
  ASSERT_EQ(sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(blocker);

  ::testing::internal::CaptureStderr();
  store->Flush();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(store->UnsavedCount(), 0u);
  store.reset();

  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  // One key means that Old1 and Old2 went and New stayed.
  EXPECT_EQ(reopened->KeyCount(), 1u);
  EXPECT_EQ(reopened->GetInt("New"), 3);
}

// ---------------------------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------------------------

TEST(KvStoreOpenTest, CreatesMissingParentFolders) {
  TempDir dir;
  // Neither xdg nor redline exists yet, so more than one level has to be created.
  const fs::path file = dir.path() / "xdg" / "redline" / "save.db";
  std::string message;
  auto store = KeyValueStore::Open(file, &message);
  ASSERT_NE(store, nullptr) << message;
  store->SetInt("GameStatus", 1);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(store->file(), file);
}

TEST(KvStoreOpenTest, ReturnsNullWithTheReasonWhenTheFileCannotBeOpened) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  WriteBytes(dir.path() / "plain-file", "x");
  struct Case {
    const char* name;
    fs::path file;
    const char* expected_words;
  };
  const std::vector<Case> cases = {
      {"the path is a folder", dir.path() / "folder", "folder"},
      {"no path at all", fs::path(), "no file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    ::testing::internal::CaptureStderr();
    auto store = KeyValueStore::Open(c.file, &message);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // A path that can never be a store file gives no store at all, unlike a folder that cannot be
    // made, which still gives a store in memory.
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(message.find(c.expected_words), std::string::npos) << message;
    EXPECT_NE(log.find(message), std::string::npos) << "the reason is logged too: " << log;
  }
  EXPECT_EQ(ReadBytes(dir.path() / "plain-file"), "x");
}

// Returns the bytes of a database made by running `sql`. The scratch file is removed before and
// after, so cases can share one path without finding each other's tables. ExecRaw has closed its
// connection by the time the file is read, so the bytes are complete.
std::string SqliteFileWith(const fs::path& scratch, const std::string& sql) {
  fs::remove(scratch);
  ExecRaw(scratch, sql);
  std::string bytes = ReadBytes(scratch);
  fs::remove(scratch);
  return bytes;
}

// Files that are not stores of ours are moved aside untouched, with a message, and a fresh
// store takes their place.
TEST(KvStoreOpenTest, InvalidFileIsMovedAsideAndAFreshStoreCreated) {
  TempDir scratch;
  const fs::path scratch_db = scratch.path() / "scratch.db";
  std::string random_bytes;
  // A fixed formula instead of a random source makes every run see the same bytes: i = 0 gives 13,
  // i = 1 gives 7932 % 251 = 151.
  for (int i = 0; i < 5000; ++i) random_bytes += static_cast<char>((i * 7919 + 13) % 251);
  // 400 rows with 500 characters each are about 200000 bytes, many more than the 24576 up to which
  // the loop below overwrites. The header stays readable, so the damage is only found when the
  // contents are checked.
  std::string damaged_store =
      SqliteFileWith(scratch_db,
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                     "INSERT INTO kv SELECT 'Key' || i, 'string', printf('%0500d', i) FROM n;");
  // Scribble over the middle of the b-tree pages, leaving the header and schema page intact.
  for (std::size_t i = 4096 * 3; i < 4096 * 6 && i < damaged_store.size(); ++i) damaged_store[i] = '\x5a';

  struct Case {
    const char* name;
    std::string bytes;
    const char* reason_words;
    // Set for one case only, which adds a leftover -wal file beside the bad database.
    bool with_wal = false;
  };
  const std::vector<Case> cases = {
      {"random bytes", random_bytes, "not an SQLite database", true},
      {"a text file", "GameStatus=1\nCash=500\n" + std::string(2000, '#'), "not an SQLite database"},
      {"another program's database",
       SqliteFileWith(scratch_db,
                      "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT);"
                      "INSERT INTO players (name) VALUES ('someone');"),
       "table players"},
      {"a kv table of another shape",
       SqliteFileWith(scratch_db, "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('a', 'b');"),
       "columns (k, v)"},
      {"another application's id", SqliteFileWith(scratch_db, "PRAGMA application_id = 12345;"), "another application"},
      {"a damaged store", damaged_store, "damaged"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the search for moved files cannot find those of an earlier
    // one.
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    WriteBytes(file, c.bytes);
    // The leftover has to move together with its database. Left in place, it would sit beside the
    // fresh store under the very name SQLite uses for that store's own WAL.
    if (c.with_wal) WriteBytes(fs::path(file.string() + "-wal"), "stale wal bytes");

    std::string message;
    ::testing::internal::CaptureStderr();
    auto store = KeyValueStore::Open(file, &message);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr) << message;
    EXPECT_NE(message.find("not a valid store"), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason_words), std::string::npos) << message;
    EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
    EXPECT_NE(log.find(message), std::string::npos) << "the notice goes to stderr too: " << log;

    // The old bytes are kept, under a name that says what happened.
    fs::path moved;
    for (const auto& name : dir.Entries()) {
      // rfind with position 0 tests for a prefix. The -wal and -shm companions are skipped,
      // because exactly one main file is expected.
      if (name.rfind("save.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos) {
        EXPECT_TRUE(moved.empty()) << "one moved-aside file, got another: " << name;
        moved = dir.path() / name;
      }
    }
    ASSERT_FALSE(moved.empty());
    // The message must name the full path, so that a player can find the old file.
    EXPECT_NE(message.find(moved.string()), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(moved), c.bytes) << "moved aside untouched";
    if (c.with_wal) {
      EXPECT_EQ(ReadBytes(moved.string() + "-wal"), "stale wal bytes");
    }

    // The new store is empty, works, and opens cleanly next time.
    EXPECT_EQ(store->KeyCount(), 0u);
    store->SetInt("GameStatus", 1);
    store.reset();
    std::string second_message = "not cleared";
    auto reopened = KeyValueStore::Open(file, &second_message);
    ASSERT_NE(reopened, nullptr);
    // The notice belongs to the opening that moved the file; the next one finds a valid store and
    // says nothing.
    EXPECT_EQ(second_message, "");
    EXPECT_EQ(reopened->GetInt("GameStatus"), 1);
  }
}

// One damaged page in a store of many: the store is moved aside as before, but the fresh store
// starts with every key that still reads (walked from both ends), not from nothing.
TEST(KvStoreOpenTest, ADamagedStoreIsMovedAsideAndTheKeysThatStillReadAreKept) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  constexpr int kKeys = 2000;
  // Zero padding makes the order of the text keys equal to the order of the numbers, so Key00000
  // and Key01999 lie at the two ends of the table and the damage falls between them.
  auto key = [](int i) {
    char name[16];
    std::snprintf(name, sizeof name, "Key%05d", i);
    return std::string(name);
  };
  {
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    // One transaction for all 2000 writes instead of one each. Declared after the store, it is
    // destroyed first and so commits before the store closes.
    KeyValueStore::Batch all(*store);
    for (int i = 0; i < kKeys; ++i) store->SetString(key(i), "value " + std::to_string(i) + std::string(40, 'v'));
  }
  // Read once the store is closed, when the rows are in the main file and no longer in a WAL that
  // this read would miss.
  std::string bytes = ReadBytes(file);
  const std::size_t pages = bytes.size() / 4096;
  ASSERT_GE(pages, 20u) << "enough pages for one to be in the middle";
  const std::size_t bad = pages / 2;
  // Overwrites one whole page and no byte of its neighbours. With 40 pages, bad is 20 and the
  // bytes are 81920 to 86015. The cast keeps the low byte of the result, so the pattern repeats
  // every 256 bytes.
  for (std::size_t i = 0; i < 4096; ++i) bytes[bad * 4096 + i] = char(0xA5 ^ i);
  WriteBytes(file, bytes);

  std::string message;
  ::testing::internal::CaptureStderr();
  auto store = KeyValueStore::Open(file, &message);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr) << log;
  EXPECT_NE(message.find("was not a valid store"), std::string::npos) << message;
  EXPECT_NE(message.find("key(s) that could still be read"), std::string::npos) << message;
  int kept = 0;
  for (int i = 0; i < kKeys; ++i) {
    if (!store->HasKey(key(i))) continue;
    ++kept;
    // A recovered key must carry its exact value; a damaged value counts as a failure here, while
    // a missing key does not.
    EXPECT_EQ(store->GetString(key(i)), "value " + std::to_string(i) + std::string(40, 'v')) << key(i);
  }
  // At least 1601 of the 2000 keys must survive. Reading from the front alone would stop at the
  // damage near the middle and miss this by far.
  EXPECT_GT(kept, kKeys * 8 / 10) << "one page of " << pages << " loses only its own keys and few more";
  EXPECT_LT(kept, kKeys) << "the damaged page's keys are gone";
  EXPECT_TRUE(store->HasKey(key(0)));
  EXPECT_TRUE(store->HasKey(key(kKeys - 1)));
  // The recovered keys are already in the new file, not just held in memory.
  EXPECT_EQ(store->UnsavedCount(), 0u);
  store.reset();
  auto reopened = KeyValueStore::Open(file, &message);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(message, "") << "the fresh store is whole";
  EXPECT_EQ(reopened->KeyCount(), static_cast<std::size_t>(kept));
  int moved = 0;
  // find(...) == 0 means the name starts with the prefix. Companion files of the damaged store may
  // be counted too, hence the lower bound below.
  for (const std::string& name : dir.Entries()) moved += name.find("save.db.corrupt-") == 0 ? 1 : 0;
  EXPECT_GE(moved, 1) << "the damaged file is kept aside";
}

TEST(KvStoreOpenTest, SecondBadFileInTheSameSecondGetsItsOwnName) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  // The rounds follow each other at once, so a name built from the time in seconds alone would be
  // the same twice and the first file could be lost. Each store is closed at the end of its round,
  // before the next one overwrites the file.
  for (const std::string bytes : {"first garbage", "second garbage"}) {
    WriteBytes(file, bytes + std::string(1000, '!'));
    std::string message;
    ::testing::internal::CaptureStderr();
    auto store = KeyValueStore::Open(file, &message);
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr) << message;
  }
  std::vector<std::string> contents;
  for (const auto& name : dir.Entries()) {
    // Six characters are enough to tell the two apart: "first " with its space, and "second".
    if (name.rfind("save.db.corrupt-", 0) == 0) contents.push_back(ReadBytes(dir.path() / name).substr(0, 6));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first ", "second"}));
}

TEST(KvStoreOpenTest, EmptyFileBecomesAFreshStoreInPlace) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  // SQLite takes a file of zero bytes for an empty database, so unlike a file of garbage it is not
  // moved aside.
  WriteBytes(file, "");
  std::string message = "not cleared";
  auto store = KeyValueStore::Open(file, &message);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(message, "");
  // Counted while the store is open, since SQLite normally removes -wal and -shm when the last
  // connection closes.
  EXPECT_EQ(dir.Entries().size(), 3u) << "save.db, -wal and -shm only, nothing moved aside";
}

TEST_F(KvStoreTest, FlushSaysWhenChangesAreOnlyInMemory) {
  KeyValueStore::Options options;
  options.busy_timeout = std::chrono::milliseconds(20);
  auto store = Open(options);
  ASSERT_NE(store, nullptr);
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ::testing::internal::CaptureStderr();
  store->SetInt("Cash", 1);
  // Overwrites a change that is still waiting. Pending changes are counted by key, so these three
  // writes give the "2 change(s)" expected from the flush.
  store->SetInt("Cash", 2);
  store->SetInt("Level", 3);
  const std::string writes = ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  store->Flush();
  const std::string flush = ::testing::internal::GetCapturedStderr();
  // Said once, when saving stopped working, and kept for the game to show.
  EXPECT_EQ(writes.find("progress cannot be saved"), writes.rfind("progress cannot be saved")) << writes;
  // The comparison above also holds when neither search finds the text, as both then give npos.
  // Together the two checks mean exactly once.
  EXPECT_NE(writes.find("progress cannot be saved"), std::string::npos) << writes;
  EXPECT_NE(store->SaveProblem().find("locked"), std::string::npos) << store->SaveProblem();
  EXPECT_NE(flush.find("2 change(s) could not be saved"), std::string::npos) << flush;
  EXPECT_EQ(flush.find("safe"), std::string::npos) << "nothing claims the data is safe: " << flush;

  ASSERT_EQ(sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(blocker);
  ::testing::internal::CaptureStderr();
  // Saves what is waiting without needing a new write or a flush to set it off.
  store->RetryPending();
  const std::string resumed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(resumed.find("saving works again"), std::string::npos) << resumed;
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_EQ(store->SaveProblem(), "");
}

// ---------------------------------------------------------------------------------------------
// Stores that cannot be written, newer stores, values that do not fit
// ---------------------------------------------------------------------------------------------

TEST(KvStoreOpenTest, AFolderThatCannotBeMadeGivesAStoreInMemoryThatSavesOnceItCan) {
  TempDir dir;
  const fs::path blocker = dir.path() / "data";
  // A regular file in the folder's place makes creating the folder fail for any user; taking away
  // permissions would not stop root.
  WriteBytes(blocker, "x");  // the data folder's place is taken: nothing can be written there
  const fs::path file = blocker / "save.db";
  KeyValueStore::Options options;
  // No waiting time between attempts to reach the file, so the RetryPending further down can try
  // at once.
  options.reconnect_period = std::chrono::milliseconds(0);
  std::string message;
  ::testing::internal::CaptureStderr();
  auto store = KeyValueStore::Open(file, options, &message);
  store->SetInt("GameStatus", 1);
  store->SetString("CurrentCarID", "010");
  store->DeleteKey("CurrentCarID");
  store->SetInt("Cash", 900);
  store->Flush();
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr) << log;
  EXPECT_NE(message.find("progress cannot be saved: cannot create the folder"), std::string::npos) << message;
  EXPECT_NE(store->SaveProblem().find("cannot create the folder"), std::string::npos);
  EXPECT_EQ(store->GetInt("Cash"), 900) << "the game plays on from memory";
  // GameStatus, Cash and the deletion of CurrentCarID. The deletion waits too, although that key
  // never reached a file.
  EXPECT_EQ(store->UnsavedCount(), 3u);
  // The file standing in the way is not replaced or altered, however often saving is tried.
  EXPECT_EQ(ReadBytes(blocker), "x");

  fs::remove(blocker);  // the folder can be made again
  ::testing::internal::CaptureStderr();
  // Has to create the folder and the store file first and then write the changes kept in memory.
  store->RetryPending();
  const std::string resumed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(store->UnsavedCount(), 0u) << resumed;
  EXPECT_EQ(store->SaveProblem(), "");
  store.reset();
  auto reopened = KeyValueStore::Open(file, &message);
  ASSERT_NE(reopened, nullptr) << message;
  EXPECT_EQ(reopened->GetInt("GameStatus"), 1);
  EXPECT_EQ(reopened->GetInt("Cash"), 900);
  EXPECT_FALSE(reopened->HasKey("CurrentCarID"));
}

TEST(KvStoreOpenTest, AStoreOfANewerSchemaIsRefusedAndLeftUntouched) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  {
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("Cash", 5);
  }
  // user_version is a number in the database header, so raising it leaves the table and its rows
  // as they were.
  ExecRaw(file, "PRAGMA user_version = 2");
  // Taken after ExecRaw has closed its connection, so the comparison below covers the new version
  // number as well.
  const std::string before = ReadBytes(file);
  std::string message;
  ::testing::internal::CaptureStderr();
  auto store = KeyValueStore::Open(file, &message);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The opposite of a damaged file: this one is sound, so it is neither moved aside nor replaced
  // by a fresh store.
  EXPECT_EQ(store, nullptr);
  EXPECT_NE(message.find("newer version of the game (schema version 2, this game knows 1)"), std::string::npos)
      << message;
  EXPECT_NE(log.find(message), std::string::npos) << log;
  EXPECT_EQ(ReadBytes(file), before);
  for (const std::string& name : dir.Entries())
    EXPECT_EQ(name.find("corrupt"), std::string::npos) << "nothing is moved aside: " << name;
  EXPECT_EQ(QueryRaw(file, "PRAGMA user_version"), std::vector<std::string>{"2"});
}

TEST(KvStoreOpenTest, StoredValuesThatDoNotFitTheirTypeAreLeftOutNotWrapped) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  {
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("Good", -7);
  }
  ExecRaw(file,
          "INSERT INTO kv VALUES ('Big', 'int', 4294967297), ('Low', 'int', -2147483649), "
          "('Max', 'int', 2147483647), ('Real', 'int', 1.5), ('Text', 'int', '12'), "
          "('Word', 'float', 'fast'), ('Half', 'float', 0.5)");
  std::string message;
  ::testing::internal::CaptureStderr();
  // Cut to 32 bits, 4294967297 (2^32 + 1) would read as 1, and -2147483649, one below the minimum,
  // as 2147483647. Such plausible wrong numbers are what leaving the rows out prevents, while
  // 2147483647 itself still fits.
  auto store = KeyValueStore::Open(file, &message);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr) << message;
  // Unusable rows are only logged. The store as a whole is valid, so the caller gets no message
  // and the file stays in place.
  EXPECT_EQ(message, "");
  // The text '12' is not turned into a number and 1.5 is not rounded to an int: a value must
  // already be stored in the form its type asks for. These five are the ones counted in the log
  // line.
  for (const char* key : {"Big", "Low", "Real", "Text", "Word"}) EXPECT_FALSE(store->HasKey(key)) << key;
  EXPECT_EQ(store->GetInt("Good"), -7);
  EXPECT_EQ(store->GetInt("Max"), 2147483647);
  EXPECT_EQ(store->GetFloat("Half"), 0.5f);
  EXPECT_NE(log.find("outside the 32 bits"), std::string::npos) << log;
  EXPECT_NE(log.find("5 keys left out"), std::string::npos) << log;
}

}  // namespace
}  // namespace rl
