// kv_store.cpp — KeyValueStore on SQLite (see kv_store.h for the file layout and the durability
// and checkpoint design).
//
// Sections
//   1. Small helpers: logging, statements, busy handler
//   2. Impl: state
//   3. Opening: validation, moving a bad file aside, configuration, loading the cache
//   4. Writing: upserts, deletes, retry of unsaved changes
//   5. The checkpointer thread
//   6. KeyValueStore: the public surface

#include "platform/store/kv_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace rl {

namespace {

// ---------------------------------------------------------------------------------------------
// 1. Small helpers
// ---------------------------------------------------------------------------------------------

constexpr int32_t kApplicationId = 0x52444C4E;  // 'RDLN'
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL, "
    "value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";

void Log(const std::string& line) { std::fprintf(stderr, "[store] %s\n", line.c_str()); }

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

// SQLite's message, with what the operating system said when it was a system call that failed
// ("unable to open database file: Read-only file system").
std::string SqliteError(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0) text += std::string(": ") + std::strerror(error);
  return text + " (code " + std::to_string(rc) + ")";
}

// True for the results that mean "this file is not a usable database", as opposed to "the file
// cannot be reached right now" (locked, read-only, I/O error, out of space).
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty string_view may carry one.
const char* TextPointer(std::string_view text) { return text.data() ? text.data() : ""; }

// Owns a prepared statement.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql, unsigned flags = 0) {
    rc_ = sqlite3_prepare_v3(db, sql, -1, flags, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)), rc_(other.rc_) {}
  Statement& operator=(Statement&& other) noexcept {
    std::swap(stmt_, other.stmt_);
    rc_ = other.rc_;
    return *this;
  }
  sqlite3_stmt* get() const { return stmt_; }
  int prepare_result() const { return rc_; }
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_MISUSE;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement that yields one text cell (a pragma). Returns the SQLite result code.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  Statement st(db, sql);
  if (!st.ok()) return st.prepare_result();
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st.get(), 0);
    *out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
  }
  out->clear();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The game's connection waits for locks in short polls: SQLite's own busy timeout sleeps in
// steps of 1 ms and more, which alone would cost a frame's worth of slack.
struct BusyWait {
  std::chrono::milliseconds timeout;
  std::chrono::steady_clock::time_point start;

  static int Handler(void* context, int count) {
    auto* self = static_cast<BusyWait*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) self->start = now;
    const auto waited = now - self->start;
    if (waited >= self->timeout) return 0;
    if (count < 16) {
      std::this_thread::yield();
    } else if (waited < std::chrono::milliseconds(2)) {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    } else if (waited < std::chrono::milliseconds(50)) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 1;
  }
};

// The lock between the game's writes and the checkpointer's few moments of holding them. A
// plain mutex would let a stream of writes starve the checkpointer (the game thread unlocks and
// locks again before the woken checkpointer runs), so the checkpointer first raises a flag that
// makes the next write wait until it has the lock.
class WriteGate {
 public:
  void LockForGame() {
    while (wanted_.load(std::memory_order_acquire)) wanted_.wait(true, std::memory_order_acquire);
    mutex_.lock();
  }
  void LockForCheckpointer() {
    wanted_.store(true, std::memory_order_release);
    mutex_.lock();
    wanted_.store(false, std::memory_order_release);
    wanted_.notify_all();
  }
  void Unlock() { mutex_.unlock(); }

  class GameLock {
   public:
    explicit GameLock(WriteGate& gate) : gate_(gate) { gate_.LockForGame(); }
    ~GameLock() { gate_.Unlock(); }
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

   private:
    WriteGate& gate_;
  };
  class CheckpointerLock {
   public:
    explicit CheckpointerLock(WriteGate& gate) : gate_(gate) { gate_.LockForCheckpointer(); }
    ~CheckpointerLock() { gate_.Unlock(); }
    CheckpointerLock(const CheckpointerLock&) = delete;
    CheckpointerLock& operator=(const CheckpointerLock&) = delete;

   private:
    WriteGate& gate_;
  };

 private:
  std::mutex mutex_;
  std::atomic<bool> wanted_{false};
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Value = std::variant<int32_t, float, std::string>;  // index == ValueType

ValueType TypeOfValue(const Value& v) { return static_cast<ValueType>(v.index()); }

std::optional<ValueType> ParseTypeName(std::string_view name) {
  if (name == "int") return ValueType::Int;
  if (name == "float") return ValueType::Float;
  if (name == "string") return ValueType::String;
  return std::nullopt;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

// Ok; NotAStore: moved aside and replaced; TooNew: refused and left alone; Failed: cannot be
// reached now (the store runs from memory and tries again).
enum class OpenResult { Ok, NotAStore, TooNew, Failed };

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Moves `file` and its companions to `<file>.corrupt-<time>[-n]`. Never overwrites anything.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path* moved_to, std::string* error) {
  namespace fs = std::filesystem;
  const std::string base = ".corrupt-" + Timestamp();
  fs::path target;
  std::error_code ec;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
    bool taken = fs::exists(target, ec);
    for (const char* suffix : kCompanionSuffixes) taken = taken || fs::exists(WithSuffix(target, suffix), ec);
    if (!taken) break;
    if (n > 1000) {
      *error = "no free name to move it to";
      return false;
    }
  }
  fs::rename(file, target, ec);
  if (ec) {
    *error = "cannot rename it to " + target.string() + ": " + ec.message();
    return false;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, WithSuffix(target, suffix), ec);
    if (ec) {
      // The main file is already out of the way; a stale companion of it must not be replayed
      // into the fresh store, so this is as fatal as failing to move the file itself.
      *error = "moved the file to " + target.string() + " but cannot move " + companion.string() + ": " + ec.message();
      return false;
    }
  }
  *moved_to = target;
  return true;
}

// Opening, part 1 (used before an Impl exists): checks, without changing anything, that the
// file is either empty or one of our stores.
OpenResult ValidateStore(sqlite3* db, bool integrity_check, bool* fresh, std::string* reason) {
  auto fail = [&](int rc, const std::string& what) {
    *reason = what + ": " + SqliteError(db, rc);
    return IsDamage(rc) ? OpenResult::NotAStore : OpenResult::Failed;
  };

  // Reading the schema is the first access to the file: garbage fails here with SQLITE_NOTADB.
  Statement objects(db,
                    "SELECT type, name FROM sqlite_schema "
                    "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  if (!objects.ok()) {
    const int prc = objects.prepare_result();
    return fail(prc, IsDamage(prc) ? "not an SQLite database" : "cannot read it");
  }
  bool has_table = false;
  std::string others;
  int rc;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
    if (type == "table" && name == "kv") {
      has_table = true;
    } else {
      others += (others.empty() ? "" : ", ") + type + " " + name;
    }
  }
  if (rc != SQLITE_DONE) return fail(rc, "cannot read the schema");
  if (!others.empty()) {
    *reason = "it holds objects that are not ours (" + others + ")";
    return OpenResult::NotAStore;
  }

  std::string text;
  rc = QueryText(db, "PRAGMA application_id", &text);
  if (rc != SQLITE_OK) return fail(rc, "cannot read the application id");
  const long long app_id = std::atoll(text.c_str());
  if (app_id != 0 && app_id != kApplicationId) {
    *reason = "it belongs to another application (application_id " + text + ")";
    return OpenResult::NotAStore;
  }

  if (has_table) {
    Statement columns(db, "PRAGMA table_info(kv)");
    if (!columns.ok()) return fail(columns.prepare_result(), "cannot read the table's columns");
    std::string shape;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
      const char* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
      const int pk = sqlite3_column_int(columns.get(), 5);
      shape += (shape.empty() ? "" : ", ") + std::string(name ? name : "") + (pk ? " pk" : "");
    }
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the table's columns");
    if (shape != "key pk, type, value") {
      *reason = "its table kv has the columns (" + shape + ") instead of (key pk, type, value)";
      return OpenResult::NotAStore;
    }
  }

  // A store written by a newer game may hold keys this one would misread; it is left alone.
  rc = QueryText(db, "PRAGMA user_version", &text);
  if (rc != SQLITE_OK) return fail(rc, "cannot read the schema version");
  const long long version = std::atoll(text.c_str());
  if (version > kSchemaVersion) {
    *reason = "it was written by a newer version of the game (schema version " + text + ", this game knows " +
              std::to_string(kSchemaVersion) + ")";
    return OpenResult::TooNew;
  }

  if (integrity_check) {
    rc = QueryText(db, "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK) return fail(rc, "the integrity check failed");
    if (text != "ok") {
      *reason = "it is damaged (" + text + ")";
      return OpenResult::NotAStore;
    }
  }
  *fresh = !has_table;
  return OpenResult::Ok;
}

// A file's name as an SQLite URI ("file:" and the path): every byte but letters, digits and
// "/._~-" percent-encoded, so that a folder named "a#b", "c?d" or "100%" is that folder and not a
// fragment, a query or an escape.
std::string FileUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.native()) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
        c == '_' || c == '~' || c == '-') {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

bool HasSqliteHeader(const std::filesystem::path& file) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char header[16] = {};
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return true;  // unreadable: let SQLite report why
  const std::size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  return n == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 2. Impl: state
// ---------------------------------------------------------------------------------------------

using Cache = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

struct KeyValueStore::Impl {
  std::filesystem::path file;
  Options options;
  BusyWait busy;

  // The game's connection (main thread); null while the file cannot be opened for writing
  // (a read-only folder, a full disk at start): the store then runs from memory and tries to
  // connect again at most once every `reconnect_period`.
  sqlite3* db = nullptr;
  Statement upsert, remove, remove_all;
  std::chrono::steady_clock::time_point next_reconnect{};

  Cache cache;
  using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;
  KeySet unsaved;  // key changes not yet written (failed, or a batch whose commit failed)
  bool unsaved_delete_all = false;
  // The open batch: its depth, and the keys it changed (in the cache, not yet in the file).
  int batch_depth = 0;
  KeySet batch_keys;
  // Why changes cannot be written now; empty while they can. Logged once when it begins.
  std::string problem;

  // Checkpointer.
  sqlite3* checkpoint_db = nullptr;  // its own connection, used only on its thread
  std::thread checkpointer;
  std::mutex wake_mutex;
  std::condition_variable wake_cv;
  bool stop = false;  // guarded by wake_mutex
  bool wake = false;  // guarded by wake_mutex
  std::atomic<bool> wake_pending{false};
  std::atomic<bool> dirty{false};           // work for the checkpointer: commits not yet copied
  std::atomic<int> checkpointed_frames{0};  // WAL frames already copied at the last checkpoint
  std::atomic<int> wal_frames{0};           // WAL frames after the game's last commit
  std::mutex checkpoint_mutex;              // held while a checkpoint runs; Flush() takes it too
  // Held by the game's writes; the checkpointer takes it for its one-page WAL restart commit and
  // to catch up with a WAL that outgrew wal_limit_pages. Lock order: checkpoint_mutex, then
  // write_gate.
  WriteGate write_gate;
  int own_commit_frames = 0;  // WAL size after the checkpointer's own last commit (its thread)
  std::atomic<uint64_t> stat_checkpoints{0}, stat_restarts{0}, stat_catch_ups{0};

  ~Impl() {
    StopCheckpointer();
    if (batch_depth > 0) {
      Log("warning: closing the store inside a batch; committing its " + std::to_string(batch_keys.size()) +
          " change(s)");
      batch_depth = 0;
    }
    QueueBatch();
    if (!unsaved.empty() || unsaved_delete_all) RetryUnsaved(/*force=*/true);
    if (!unsaved.empty() || unsaved_delete_all) {
      Log("ERROR: closing the store with " + std::to_string(UnsavedCount()) + " unsaved change(s) in " + file.string() +
          " (" + problem + "); they are lost");
    }
    Disconnect();
  }

  std::size_t UnsavedCount() const { return unsaved.size() + (unsaved_delete_all ? 1 : 0); }

  static OpenResult Probe(const std::filesystem::path& file, const Options& options, bool* checked,
                          std::string* reason);
  OpenResult Connect(bool checked, Cache* loaded, std::string* reason);
  void Disconnect();
  OpenResult Configure(bool fresh, std::string* reason);
  OpenResult LoadRows(sqlite3* from, Cache* into, std::string* reason) const;
  void LoadReadOnly();
  bool Reconnect(bool force);
  void ReportFailure(const std::string& what);
  bool StartCheckpointer(std::string* reason);
  void StopCheckpointer();

  void Set(std::string_view key, Value value);
  bool WriteRow(std::string_view key, const Value& value);
  bool DeleteRow(std::string_view key);
  bool WritePending();
  void RetryUnsaved(bool force = false);
  void RetryUnsaved(bool force, std::size_t failed_before);
  void QueueBatch();
  void MarkUnsaved(std::string_view key);
  void MarkSaved(std::string_view key);
  void Flush();

  static int WalHook(void* context, sqlite3*, const char*, int frames);
  static int CheckpointerWalHook(void* context, sqlite3*, const char*, int frames);
  void OnCommit(int frames);
  void CheckpointerLoop();
  void RunCheckpoint();
  bool Checkpoint(int* frames, int* copied);
  bool RestartWal();
};

// ---------------------------------------------------------------------------------------------
// 3. Opening
// ---------------------------------------------------------------------------------------------

// Look before touching: SQLite, given a file with a -wal beside it, recovers and later removes
// that WAL, and would fold it into another program's database. So a non-empty file is first
// checked by its header and then through a read-only connection; only a file that passes (or
// an empty or missing one) is opened for writing. `*checked`: the read-only check ran in full.
OpenResult KeyValueStore::Impl::Probe(const std::filesystem::path& file, const Options& options, bool* checked,
                                      std::string* reason) {
  std::error_code ec;
  const bool existing = std::filesystem::file_size(file, ec) > 0 && !ec;
  *checked = false;
  if (!existing) return OpenResult::Ok;
  if (!HasSqliteHeader(file)) {
    *reason = "not an SQLite database";
    return OpenResult::NotAStore;
  }
  sqlite3* probe = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &probe, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(probe, 1);
    sqlite3_busy_timeout(probe, static_cast<int>(options.busy_timeout.count()));
    bool fresh = false;
    const OpenResult result = ValidateStore(probe, /*integrity_check=*/true, &fresh, reason);
    sqlite3_close_v2(probe);
    if (result == OpenResult::NotAStore || result == OpenResult::TooNew) return result;
    *checked = result == OpenResult::Ok;  // otherwise (say, a hot journal) check read-write
  } else {
    sqlite3_close_v2(probe);
  }
  return OpenResult::Ok;
}

// Opens the game's connection, checks and sets up the file and reads every row into `*loaded`.
// On failure nothing stays open.
OpenResult KeyValueStore::Impl::Connect(bool checked, Cache* loaded, std::string* reason) {
  busy.timeout = options.busy_timeout;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    *reason = "cannot open " + file.string() + ": " + SqliteError(db, rc);
    // SQLite's last system error is that of its read-only fallback; say why writing failed.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && ::access(folder.c_str(), W_OK) != 0) {
      *reason = "cannot create " + file.string() + ": the folder cannot be written (" + std::strerror(errno) + ")";
    }
    Disconnect();
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_handler(db, &BusyWait::Handler, &busy);

  bool fresh = false;
  OpenResult result = ValidateStore(db, /*integrity_check=*/!checked, &fresh, reason);
  if (result == OpenResult::Ok) result = Configure(fresh, reason);
  if (result == OpenResult::Ok) result = LoadRows(db, loaded, reason);
  if (result == OpenResult::Ok && !StartCheckpointer(reason)) result = OpenResult::Failed;
  if (result != OpenResult::Ok) Disconnect();  // before any file is moved
  return result;
}

void KeyValueStore::Impl::Disconnect() {
  StopCheckpointer();
  {
    std::lock_guard<std::mutex> lock(wake_mutex);
    stop = false;
    wake = false;
  }
  upsert = Statement();
  remove = Statement();
  remove_all = Statement();
  if (db) sqlite3_close_v2(db);  // the last connection checkpoints and removes the WAL
  db = nullptr;
}

OpenResult KeyValueStore::Impl::Configure(bool fresh, std::string* reason) {
  std::string mode;
  int rc = QueryText(db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) {
    *reason = "cannot switch to WAL: " + SqliteError(db, rc);
    return IsDamage(rc) ? OpenResult::NotAStore : OpenResult::Failed;
  }
  if (mode != "wal") {
    Log("warning: " + file.string() + " stays in journal mode '" + mode +
        "' (no WAL on this file system); writes stay durable but slower");
  }
  rc = Exec(db, "PRAGMA synchronous = NORMAL");
  if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA wal_autocheckpoint = 0");
  if (rc == SQLITE_OK && fresh) {
    rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = Exec(db, kCreateTable);
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA application_id = 1380207694");  // kApplicationId
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA user_version = 1");             // kSchemaVersion
    rc = Exec(db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK") == SQLITE_OK ? rc : SQLITE_ERROR;
  }
  if (rc != SQLITE_OK) {
    *reason = "cannot set up " + file.string() + ": " + SqliteError(db, rc);
    return IsDamage(rc) ? OpenResult::NotAStore : OpenResult::Failed;
  }
  static_assert(kApplicationId == 1380207694 && kSchemaVersion == 1);

  upsert = Statement(db, kUpsert, SQLITE_PREPARE_PERSISTENT);
  remove = Statement(db, kDelete, SQLITE_PREPARE_PERSISTENT);
  remove_all = Statement(db, kDeleteAll, SQLITE_PREPARE_PERSISTENT);
  for (const Statement* st : {&upsert, &remove, &remove_all}) {
    if (!st->ok()) {
      *reason = "cannot prepare the store's statements: " + SqliteError(db, st->prepare_result());
      return OpenResult::Failed;
    }
  }
  // After wal_autocheckpoint = 0 (which clears SQLite's own hook): count frames for the
  // checkpointer instead.
  sqlite3_wal_hook(db, &Impl::WalHook, this);
  return OpenResult::Ok;
}

namespace {

// One row of the table as a key and a value; false (with why, for the log) for a row that does
// not hold what its type says (an int outside 32 bits, a float that is text or not finite),
// which is left out rather than wrapped.
bool ParseRow(sqlite3_stmt* st, std::string* key, Value* value, std::string* why) {
  const char* key_text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  *key = std::string(key_text ? key_text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
  const char* type_text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  const std::optional<ValueType> type = ParseTypeName(type_text ? type_text : "");
  if (!type) {
    *why = std::string("has the unknown type '") + (type_text ? type_text : "") + "'";
    return false;
  }
  const int column_type = sqlite3_column_type(st, 2);
  switch (*type) {
    case ValueType::Int: {
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (column_type != SQLITE_INTEGER) {
        *why = "is an int without an integer value";
        return false;
      }
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        *why = "holds " + std::to_string(v) + ", outside the 32 bits of an int";
        return false;
      }
      *value = static_cast<int32_t>(v);
      return true;
    }
    case ValueType::Float: {
      if (column_type == SQLITE_TEXT || column_type == SQLITE_BLOB) {
        *why = "is a float without a number";
        return false;
      }
      if (column_type == SQLITE_NULL) {
        *why = "is a float without a value (how SQLite stores a NaN)";
        return false;
      }
      const double v = sqlite3_column_double(st, 2);
      if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        *why = "holds " + std::to_string(v) + ", not a finite float";
        return false;
      }
      *value = static_cast<float>(v);
      return true;
    }
    case ValueType::String: {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      *value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
      return true;
    }
  }
  return false;
}

}  // namespace

// Reads every row of the table into `*into`. A row that does not hold what its type says is left
// out with a warning (see ParseRow).
OpenResult KeyValueStore::Impl::LoadRows(sqlite3* from, Cache* into, std::string* reason) const {
  Statement rows(from, kSelectAll);
  if (!rows.ok()) {
    *reason = "cannot read the table: " + SqliteError(from, rows.prepare_result());
    return IsDamage(rows.prepare_result()) ? OpenResult::NotAStore : OpenResult::Failed;
  }
  int rc;
  int skipped = 0;
  std::string key, why;
  Value value;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (ParseRow(rows.get(), &key, &value, &why)) {
      into->insert_or_assign(std::move(key), std::move(value));
    } else if (skipped++ == 0) {
      Log("warning: key " + Quoted(key) + " in " + file.string() + " " + why + "; it reads as missing");
    }
  }
  if (skipped > 1) Log("warning: " + std::to_string(skipped) + " keys left out in all");
  if (rc != SQLITE_DONE) {
    *reason = "cannot read the table: " + SqliteError(from, rc);
    into->clear();
    return IsDamage(rc) ? OpenResult::NotAStore : OpenResult::Failed;
  }
  return OpenResult::Ok;
}

namespace {

// A damaged store of ours: the rows that still read, before it is moved aside. The table is
// walked from its first key forwards and from its last key backwards, each until the first
// page that does not read, so that one bad page loses only the keys on it and between.
// Nothing is taken from a file that is not one of our stores.
Cache SalvageRows(const std::filesystem::path& file) {
  Cache rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return rows;
  }
  std::string app_id;
  if (QueryText(db, "PRAGMA application_id", &app_id) == SQLITE_OK && std::atoll(app_id.c_str()) == kApplicationId) {
    for (const char* sql :
         {"SELECT key, type, value FROM kv ORDER BY key", "SELECT key, type, value FROM kv ORDER BY key DESC"}) {
      Statement st(db, sql);
      if (!st.ok()) break;
      std::string key, why;
      Value value;
      while (sqlite3_step(st.get()) == SQLITE_ROW)
        if (ParseRow(st.get(), &key, &value, &why)) rows.insert_or_assign(std::move(key), std::move(value));
    }
  }
  sqlite3_close_v2(db);
  return rows;
}

}  // namespace

// Running from memory: reads what the file holds, if it can be read at all, without writing
// anything (immutable, for a file in a read-only folder where SQLite cannot make its -shm).
void KeyValueStore::Impl::LoadReadOnly() {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    const std::string name = FileUri(file) + query;
    sqlite3* reader = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &reader, flags, nullptr);
    Cache loaded;
    std::string reason;
    bool fresh = false;
    if (rc == SQLITE_OK && ValidateStore(reader, /*integrity_check=*/false, &fresh, &reason) == OpenResult::Ok &&
        LoadRows(reader, &loaded, &reason) == OpenResult::Ok) {
      sqlite3_close_v2(reader);
      cache = std::move(loaded);
      Log("read " + std::to_string(cache.size()) + " key(s) from " + file.string() + " without writing to it");
      return;
    }
    sqlite3_close_v2(reader);
  }
  Log("warning: could not read " + file.string() + " either; starting from nothing in memory");
}

// Connects a store that runs from memory, at most once every reconnect_period unless forced.
// The file's rows then come back with this session's changes over them, and those are written.
bool KeyValueStore::Impl::Reconnect(bool force) {
  if (db) return true;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now < next_reconnect) return false;
  next_reconnect = now + options.reconnect_period;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  bool checked = false;
  std::string reason;
  Cache loaded;
  OpenResult result = Probe(file, options, &checked, &reason);
  if (result == OpenResult::Ok) result = Connect(checked, &loaded, &reason);
  if (result != OpenResult::Ok) return false;
  if (!unsaved_delete_all) {
    for (const std::string& key : unsaved) {
      if (auto it = cache.find(key); it != cache.end()) {
        loaded.insert_or_assign(key, it->second);
      } else {
        loaded.erase(key);
      }
    }
    cache = std::move(loaded);
  }  // else WritePending replaces the file's rows with the cache
  Log("opened " + file.string() + " for writing again");
  return true;
}

// The first failure of a run of failures says why, loudly; the later ones add nothing.
void KeyValueStore::Impl::ReportFailure(const std::string& what) {
  if (!problem.empty()) return;
  problem = what;
  Log("ERROR: progress cannot be saved: " + what + "; changes are kept in memory and written once saving works again");
}

// ---------------------------------------------------------------------------------------------
// 4. Writing
// ---------------------------------------------------------------------------------------------

void KeyValueStore::Impl::Set(std::string_view key, Value value) {
  WriteGate::GameLock gate(write_gate);
  if (batch_depth == 0 && (!unsaved.empty() || unsaved_delete_all)) RetryUnsaved();
  auto it = cache.find(key);
  if (it != cache.end() && it->second.index() != value.index()) {
    Log("warning: key " + Quoted(key) + " held " + std::string(ValueTypeName(TypeOfValue(it->second))) + ", now " +
        std::string(ValueTypeName(TypeOfValue(value))) + "; the old value is replaced");
  }
  if (batch_depth > 0 || !unsaved.empty() || unsaved_delete_all) {
    // In a batch: written when it ends. Behind changes that could not be written: joins them,
    // so that they reach the file together and in order (never a later change without them).
    if (it != cache.end()) {
      it->second = std::move(value);
    } else {
      cache.emplace(std::string(key), std::move(value));
    }
    if (batch_depth > 0) {
      if (batch_keys.find(key) == batch_keys.end()) batch_keys.emplace(key);
    } else {
      MarkUnsaved(key);
    }
    return;
  }
  const bool written = WriteRow(key, value);
  if (it != cache.end()) {
    it->second = std::move(value);
  } else {
    cache.emplace(std::string(key), std::move(value));
  }
  if (written) {
    MarkSaved(key);
  } else {
    MarkUnsaved(key);
  }
}

bool KeyValueStore::Impl::WriteRow(std::string_view key, const Value& value) {
  if (!db) return false;
  sqlite3_stmt* st = upsert.get();
  for (int attempt = 1;; ++attempt) {
    sqlite3_bind_text(st, 1, TextPointer(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const std::string_view type = ValueTypeName(TypeOfValue(value));
    sqlite3_bind_text(st, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(st, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) return true;
    const bool retry = ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) && attempt < 2;
    if (retry) continue;
    ReportFailure("could not save key " + Quoted(key) + " to " + file.string() + ": " + SqliteError(db, rc));
    return false;
  }
}

bool KeyValueStore::Impl::DeleteRow(std::string_view key) {
  if (!db) return false;
  sqlite3_stmt* st = remove.get();
  sqlite3_bind_text(st, 1, TextPointer(key), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return true;
  ReportFailure("could not delete key " + Quoted(key) + " from " + file.string() + ": " + SqliteError(db, rc));
  return false;
}

// Writes every pending change in one transaction: the keys of `unsaved` (their values from the
// cache, a delete for a key no longer there), or, after a failed DeleteAll, the whole table from
// the cache. All of it reaches the file or none of it.
bool KeyValueStore::Impl::WritePending() {
  if (!db) return false;
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    ReportFailure("could not save " + std::to_string(UnsavedCount()) + " change(s) to " + file.string() + ": " +
                  SqliteError(db, rc));
    return false;
  }
  bool ok = true;
  if (unsaved_delete_all) {
    rc = sqlite3_step(remove_all.get());
    sqlite3_reset(remove_all.get());
    ok = rc == SQLITE_DONE;
    if (!ok) ReportFailure("could not delete every key of " + file.string() + ": " + SqliteError(db, rc));
    for (auto it = cache.begin(); ok && it != cache.end(); ++it) ok = WriteRow(it->first, it->second);
  } else {
    for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) {
      auto cached = cache.find(*it);
      ok = cached == cache.end() ? DeleteRow(*it) : WriteRow(*it, cached->second);
    }
  }
  if (ok) {
    rc = Exec(db, "COMMIT");
    ok = rc == SQLITE_OK;
    if (!ok)
      ReportFailure("could not commit " + std::to_string(UnsavedCount()) + " change(s) to " + file.string() + ": " +
                    SqliteError(db, rc));
  }
  if (!ok) {
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return false;
  }
  unsaved_delete_all = false;
  unsaved.clear();
  return true;
}

void KeyValueStore::Impl::RetryUnsaved(bool force) { RetryUnsaved(force, UnsavedCount()); }

// `failed_before`: how many of the pending changes had failed already (for the log).
void KeyValueStore::Impl::RetryUnsaved(bool force, std::size_t failed_before) {
  if (batch_depth > 0) return;  // the batch's own values are in the cache: not before it ends
  if (!db && !Reconnect(force)) return;
  if (!unsaved.empty() || unsaved_delete_all) {
    if (!WritePending()) return;
  }
  if (failed_before > 0)
    Log("saving works again: saved " + std::to_string(failed_before) + " change(s) that had failed before");
  problem.clear();
}

// The ended batch's keys join the pending changes (written by the next RetryUnsaved).
void KeyValueStore::Impl::QueueBatch() {
  for (const std::string& key : batch_keys) MarkUnsaved(key);
  batch_keys.clear();
}

void KeyValueStore::Impl::MarkUnsaved(std::string_view key) {
  if (unsaved.find(key) == unsaved.end()) unsaved.emplace(key);
}

void KeyValueStore::Impl::MarkSaved(std::string_view key) {
  if (unsaved.empty()) return;
  if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
}

void KeyValueStore::Impl::Flush() {
  if (batch_depth > 0) Log("warning: flush inside a batch; the batch's changes are written when it ends");
  if (!unsaved.empty() || unsaved_delete_all || !db) {
    WriteGate::GameLock gate(write_gate);
    RetryUnsaved(/*force=*/true);
  }
  if (!unsaved.empty() || unsaved_delete_all) {
    Log("ERROR: flush of " + file.string() + ": " + std::to_string(UnsavedCount()) + " change(s) could not be saved (" +
        problem + "); they are only in memory");
    return;
  }
  if (!db) return;
  std::lock_guard<std::mutex> hold(checkpoint_mutex);  // wait out a background checkpoint
  int frames = 0, copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied);
  if (rc != SQLITE_OK) {
    Log("ERROR: flush of " + file.string() + " could not checkpoint: " + SqliteError(db, rc) +
        "; the data is safe in the WAL but not yet synced");
    return;
  }
  // The WAL is empty now; begin the next one here (its header is written and synced by this
  // one-page commit) rather than in the game's next write.
  if (Exec(db, "PRAGMA user_version = 1") != SQLITE_OK) {  // kSchemaVersion
    Log("warning: could not start a new WAL after the flush of " + file.string() + ": " +
        SqliteError(db, sqlite3_errcode(db)));
  }
  checkpointed_frames.store(0, std::memory_order_relaxed);
  dirty.store(false, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------
// 5. The checkpointer thread
// ---------------------------------------------------------------------------------------------

bool KeyValueStore::Impl::StartCheckpointer(std::string* reason) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &checkpoint_db, flags, nullptr);
  if (rc == SQLITE_OK) rc = Exec(checkpoint_db, "PRAGMA synchronous = NORMAL");
  if (rc == SQLITE_OK) rc = Exec(checkpoint_db, "PRAGMA wal_autocheckpoint = 0");
  if (rc != SQLITE_OK) {
    *reason = "cannot open the checkpoint connection: " + SqliteError(checkpoint_db, rc);
    sqlite3_close_v2(checkpoint_db);
    checkpoint_db = nullptr;
    return false;
  }
  // No busy handler: a PASSIVE checkpoint never waits, and the WAL restart gives way to the game.
  sqlite3_wal_hook(checkpoint_db, &Impl::CheckpointerWalHook, this);
  checkpointer = std::thread([this] { CheckpointerLoop(); });
  return true;
}

void KeyValueStore::Impl::StopCheckpointer() {
  if (checkpointer.joinable()) {
    {
      std::lock_guard<std::mutex> lock(wake_mutex);
      stop = true;
    }
    wake_cv.notify_one();
    checkpointer.join();
  }
  if (checkpoint_db) sqlite3_close_v2(checkpoint_db);
  checkpoint_db = nullptr;
}

int KeyValueStore::Impl::WalHook(void* context, sqlite3*, const char*, int frames) {
  static_cast<Impl*>(context)->OnCommit(frames);
  return SQLITE_OK;
}

// Runs on the game's thread after each commit, with the number of frames now in the WAL.
void KeyValueStore::Impl::OnCommit(int frames) {
  wal_frames.store(frames);
  dirty.store(true, std::memory_order_relaxed);
  int base = checkpointed_frames.load(std::memory_order_relaxed);
  if (frames < base) base = 0;  // the WAL was restarted since
  if (frames - base >= options.checkpoint_pages && !wake_pending.exchange(true)) {
    {
      std::lock_guard<std::mutex> lock(wake_mutex);
      wake = true;
    }
    wake_cv.notify_one();
  }
}

void KeyValueStore::Impl::CheckpointerLoop() {
  std::unique_lock<std::mutex> lock(wake_mutex);
  while (!stop) {
    wake_cv.wait_for(lock, options.checkpoint_period, [this] { return stop || wake; });
    if (stop) break;
    wake = false;
    lock.unlock();
    wake_pending.store(false);
    if (dirty.exchange(false)) RunCheckpoint();
    lock.lock();
  }
}

int KeyValueStore::Impl::CheckpointerWalHook(void* context, sqlite3*, const char*, int frames) {
  static_cast<Impl*>(context)->own_commit_frames = frames;
  return SQLITE_OK;
}

// A PASSIVE checkpoint: copies what it can without taking the write lock.
bool KeyValueStore::Impl::Checkpoint(int* frames, int* copied) {
  const int rc = sqlite3_wal_checkpoint_v2(checkpoint_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, frames, copied);
  if (rc != SQLITE_OK) {
    if ((rc & 0xff) != SQLITE_BUSY) {
      Log("warning: background checkpoint of " + file.string() + " failed: " + SqliteError(checkpoint_db, rc));
    }
    return false;
  }
  stat_checkpoints.fetch_add(1, std::memory_order_relaxed);
  checkpointed_frames.store(*copied, std::memory_order_relaxed);
  return true;
}

void KeyValueStore::Impl::RunCheckpoint() {
  std::lock_guard<std::mutex> hold(checkpoint_mutex);
  int frames = 0, copied = 0;
  if (!Checkpoint(&frames, &copied)) {
    dirty.store(true);  // try again next time
    return;
  }
  if (!options.restart_wal_in_background) {
    if (copied < frames) dirty.store(true);
    return;
  }
  // Caught up: everything copied, and the game has not committed since the checkpoint began (the
  // usual case in a game, whose writes pause between bursts). The game's writes wait on the gate
  // (not on SQLite's lock and its polling) during the one-page restart commit.
  if (copied == frames && frames > 0 && wal_frames.load() == frames) {
    WriteGate::CheckpointerLock gate(write_gate);
    if (wal_frames.load() == frames && RestartWal()) return;
  }
  dirty.store(true);  // not caught up: the next round continues
  if (wal_frames.load() < options.wal_limit_pages) return;

  // Writes never paused long enough. Catch up as far as possible without holding them, then
  // hold them for a moment to copy the last frames and start the WAL over, so that it does not
  // grow without bound.
  for (int round = 0; round < 8; ++round) {
    const int behind = wal_frames.load() - copied;
    if (behind <= 32 || !Checkpoint(&frames, &copied)) break;
    if (wal_frames.load() - copied >= behind) break;  // not gaining any more
  }
  WriteGate::CheckpointerLock gate(write_gate);
  if (Checkpoint(&frames, &copied) && copied == frames && RestartWal()) {
    stat_catch_ups.fetch_add(1, std::memory_order_relaxed);
    dirty.store(false);
  }
}

// The WAL is fully copied: start it over from here, so that the fsync of its new header happens
// on this thread. A one-page commit (page 1, rewriting the unchanged user_version) is enough:
// SQLite restarts the log in whichever commit comes first after a complete checkpoint. Called
// with write_gate held. Returns whether the WAL did start over (not if the game wrote since the
// checkpoint; its own commit then restarted the WAL, or it holds frames still to be copied).
bool KeyValueStore::Impl::RestartWal() {
  if (Exec(checkpoint_db, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  own_commit_frames = 0;
  const int rc = Exec(checkpoint_db, "PRAGMA user_version = 1");  // kSchemaVersion
  if (rc == SQLITE_OK && Exec(checkpoint_db, "COMMIT") == SQLITE_OK) {
    if (own_commit_frames != 1) return false;  // frames were added since the checkpoint
    wal_frames.store(own_commit_frames);       // the game is held: nobody else commits now
    checkpointed_frames.store(0, std::memory_order_relaxed);
    stat_restarts.fetch_add(1, std::memory_order_relaxed);
    return true;
  }
  if (!sqlite3_get_autocommit(checkpoint_db)) Exec(checkpoint_db, "ROLLBACK");
  return false;
}

// ---------------------------------------------------------------------------------------------
// 6. KeyValueStore
// ---------------------------------------------------------------------------------------------

std::string_view ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "?";
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, std::string* message) {
  return Open(file, Options{}, message);
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, const Options& options,
                                                   std::string* message) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) -> std::unique_ptr<KeyValueStore> {
    Log("ERROR: " + why);
    if (message) *message = why;
    return nullptr;
  };
  if (message) message->clear();
  if (file.empty()) return fail("cannot open the save store: no file name given");

  auto make_impl = [&] {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->options = options;
    return impl;
  };
  std::string notice;
  Cache salvaged;  // from a damaged store moved aside: written into the fresh one
  // The file cannot be written now: the game goes on from memory (what the file holds, if it
  // can be read) and the store tries again later; `*message` says why.
  auto from_memory = [&](const std::string& why) {
    auto impl = make_impl();
    impl->next_reconnect = std::chrono::steady_clock::now() + options.reconnect_period;
    impl->ReportFailure(why);
    impl->LoadReadOnly();
    if (message) *message = (notice.empty() ? "" : notice + "; ") + "progress cannot be saved: " + why;
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
  };

  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    return fail("cannot open the save store " + file.string() + ": it is a folder");
  }
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      return from_memory("cannot create the folder " + file.parent_path().string() + " for " + file.string() + ": " +
                         ec.message());
    }
  }

  for (int attempt = 0; attempt < 2; ++attempt) {
    auto impl = make_impl();
    bool checked = false;
    std::string reason;
    Cache loaded;
    OpenResult result = Impl::Probe(file, options, &checked, &reason);
    if (result == OpenResult::Ok) result = impl->Connect(checked, &loaded, &reason);
    if (result == OpenResult::Ok) {
      impl->cache = std::move(loaded);
      if (!salvaged.empty()) {
        const std::size_t count = salvaged.size();
        for (auto& [key, value] : salvaged) {
          impl->MarkUnsaved(key);
          impl->cache.insert_or_assign(key, std::move(value));
        }
        WriteGate::GameLock gate(impl->write_gate);
        impl->RetryUnsaved(/*force=*/true, 0);
        notice += ", keeping the " + std::to_string(count) + " key(s) that could still be read";
        Log("the fresh store holds the " + std::to_string(count) + " key(s) of the old one that could still be read");
      }
      if (message) *message = notice;
      return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
    }
    if (result == OpenResult::TooNew) {
      return fail("the save store " + file.string() + " cannot be used: " + reason + "; leaving it untouched");
    }
    impl.reset();  // closes its connection before any file is moved
    if (result == OpenResult::Failed || attempt > 0) {
      return from_memory(notice.empty() ? reason : notice + "; then: " + reason);
    }
    salvaged = SalvageRows(file);
    fs::path moved_to;
    std::string move_error;
    if (!MoveAside(file, &moved_to, &move_error)) {
      return from_memory("the save store " + file.string() + " is not a valid store (" + reason +
                         ") and could not be moved aside (" + move_error + "); leaving it untouched");
    }
    notice = "the save store " + file.string() + " was not a valid store (" + reason + "); moved it to " +
             moved_to.string() + " and started a fresh store";
    Log("WARNING: " + notice);
  }
  return fail(notice);  // not reached
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;

int32_t KeyValueStore::GetInt(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return 0;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : 0;
}

float KeyValueStore::GetFloat(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return 0.0f;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string KeyValueStore::GetString(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) { impl_->Set(key, Value(value)); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log("warning: refused to store " +
        std::string(std::isnan(value) ? "NaN"
                    : value > 0       ? "+infinity"
                                      : "-infinity") +
        " under key " + Quoted(key) + "; it keeps its old value");
    return;
  }
  impl_->Set(key, Value(value));
}

void KeyValueStore::BeginBatch() { ++impl_->batch_depth; }

void KeyValueStore::EndBatch() {
  Impl& s = *impl_;
  if (s.batch_depth == 0) {
    Log("warning: EndBatch without a batch open; ignored");
    return;
  }
  if (--s.batch_depth > 0 || s.batch_keys.empty()) return;
  WriteGate::GameLock gate(s.write_gate);
  const std::size_t failed_before = s.UnsavedCount();
  s.QueueBatch();
  s.RetryUnsaved(/*force=*/false, failed_before);
}

int KeyValueStore::BatchDepth() const { return impl_->batch_depth; }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, Value(std::in_place_type<std::string>, value));
}

bool KeyValueStore::HasKey(std::string_view key) const { return impl_->cache.find(key) != impl_->cache.end(); }

std::optional<ValueType> KeyValueStore::TypeOf(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return std::nullopt;
  return TypeOfValue(it->second);
}

std::size_t KeyValueStore::KeyCount() const { return impl_->cache.size(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  Impl& s = *impl_;
  WriteGate::GameLock gate(s.write_gate);
  if (s.batch_depth == 0 && (!s.unsaved.empty() || s.unsaved_delete_all)) s.RetryUnsaved();
  if (auto it = s.cache.find(key); it != s.cache.end()) s.cache.erase(it);
  if (s.batch_depth > 0) {
    if (s.batch_keys.find(key) == s.batch_keys.end()) s.batch_keys.emplace(key);
  } else if (!s.unsaved.empty() || s.unsaved_delete_all) {
    s.MarkUnsaved(key);
  } else if (s.DeleteRow(key)) {
    s.MarkSaved(key);
  } else {
    s.MarkUnsaved(key);
  }
}

void KeyValueStore::DeleteAll() {
  Impl& s = *impl_;
  WriteGate::GameLock gate(s.write_gate);
  s.cache.clear();
  s.unsaved.clear();
  s.batch_keys.clear();
  if (!s.db) {
    s.unsaved_delete_all = true;
    return;
  }
  const int rc = sqlite3_step(s.remove_all.get());
  sqlite3_reset(s.remove_all.get());
  if (rc == SQLITE_DONE) {
    s.unsaved_delete_all = false;
    return;
  }
  s.ReportFailure("could not delete every key of " + s.file.string() + ": " + SqliteError(s.db, rc));
  s.unsaved_delete_all = true;
}

void KeyValueStore::Flush() { impl_->Flush(); }

std::size_t KeyValueStore::UnsavedCount() const { return impl_->UnsavedCount(); }

const std::string& KeyValueStore::SaveProblem() const { return impl_->problem; }

void KeyValueStore::RetryPending() {
  Impl& s = *impl_;
  if (s.db && s.unsaved.empty() && !s.unsaved_delete_all) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < s.next_reconnect) return;
  if (s.db) s.next_reconnect = now + s.options.reconnect_period;  // Reconnect sets its own
  WriteGate::GameLock gate(s.write_gate);
  s.RetryUnsaved();
}

const std::filesystem::path& KeyValueStore::file() const { return impl_->file; }

KeyValueStore::Stats KeyValueStore::stats() const {
  return {impl_->stat_checkpoints.load(), impl_->stat_restarts.load(), impl_->stat_catch_ups.load()};
}

}  // namespace rl
