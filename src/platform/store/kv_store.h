// kv_store.h — the game's persistent key–value store: one SQLite file, typed values, every set
// written at once.
//
// Sections
//   1. ValueType
//   2. KeyValueStore: options, open, typed get/set, keys, flush
//
// File layout
//   One table, `kv (key TEXT PRIMARY KEY, type TEXT, value)`, WITHOUT ROWID so that an upsert
//   touches a single b-tree. `type` is 'int', 'float' or 'string'; `value` holds an INTEGER, a
//   REAL or a TEXT. The file carries application_id 'RDLN' and user_version 1.
//
// Durability: why a returned write survives a killed process
//   The file is in WAL mode with synchronous=NORMAL. A set is one auto-committed upsert; when
//   sqlite3_step returns, the transaction's frames have been handed to the kernel with write(2)
//   and the commit is complete. A process killed at any point after that (SIGKILL included)
//   cannot take those bytes back: they are in the page cache, and the next open replays the WAL.
//   (A power cut may lose the writes since the last checkpoint, never the file.)
//
// Keeping writes on the frame thread cheap
//   SQLite's automatic checkpoint runs on the writing connection, inside a commit, and copies
//   the whole WAL back into the database with two fsyncs: a stall of several milliseconds. So:
//   - the game's connection has wal_autocheckpoint=0 and never checkpoints by itself;
//   - a background thread with its own connection runs a PASSIVE checkpoint (which never takes
//     the write lock) once the WAL has grown by `checkpoint_pages` frames, or every
//     `checkpoint_period` when anything was written;
//   - after a checkpoint that copied everything, that thread also restarts the WAL with a tiny
//     commit of its own. Restarting the WAL means writing and fsyncing a new WAL header; done
//     there, the frame thread's next write simply appends instead of paying for that fsync. A
//     game write arriving during that commit waits for it (an in-process lock, so it resumes
//     the moment the commit ends);
//   - the game's connection waits for SQLite's locks (held only by other processes, or while the
//     file is opened) with a fine-grained busy handler, tens of microseconds per poll instead of
//     SQLite's millisecond sleeps, up to `busy_timeout`; the checkpointer's connection has no
//     busy handler and gives way instead.
//   SQLite can only start a WAL over once a checkpoint has copied all of it, which takes an
//   fsync of the database with no write in between. A game writes in bursts (a purchase, a
//   setting) with idle frames between them, and the checkpoint catches up in those. Should
//   writes ever come without a pause for `wal_limit_pages` frames, the checkpointer holds them
//   (an in-process lock) for one last short checkpoint and the restart: a stall of one or two
//   fsyncs, once per `wal_limit_pages` writes, instead of a WAL that grows without bound.
//
// Batches: one player action, one transaction
//   A purchase stores several keys (the cash and every colour of the paint job). Between
//   BeginBatch() and the matching EndBatch() (or inside a KeyValueStore::Batch) sets and deletes
//   change the in-memory values at once, so later reads see them, but reach the file only when
//   the outermost batch ends: all of them in one transaction. A process killed at any point
//   leaves the whole batch in the file or none of it. Batches nest; only the outermost commits.
//
// Failed writes
//   A write that fails anyway (the file locked by another process beyond `busy_timeout`, a full
//   disk) is kept in memory and retried on every later write, on RetryPending() and on Flush();
//   nothing is dropped silently (see UnsavedCount()). The retry writes all the pending changes in
//   one transaction, and while any are pending a later write joins them instead of overtaking
//   them, so a batch that failed is saved later whole, never in part. The first failure of a run of them is
//   logged loudly to stderr and kept as SaveProblem() for the game to show; the next write that
//   works again logs that the pending changes were saved and clears it.
//
// A file that cannot be written at all
//   A store whose file cannot be opened for writing (a read-only folder, a disk full at start)
//   still opens: it runs from memory, starting from what the file holds when that can be read,
//   with SaveProblem() saying why, and connects again (at most once every `reconnect_period`)
//   on later writes, on RetryPending() and on Flush(). Once connected, the file's rows come
//   back with this session's changes written over them. Only a store written by a newer game
//   (user_version above the one this game knows) is refused, and left untouched.
//
// Threads
//   A store is used from one thread (the main thread). Only the checkpointer runs in the
//   background, on its own connection; the destructor stops and joins it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rl {

// ---------------------------------------------------------------------------------------------
// 1. ValueType
// ---------------------------------------------------------------------------------------------

enum class ValueType { Int, Float, String };

// The name stored in the `type` column: "int", "float" or "string".
std::string_view ValueTypeName(ValueType type);

// ---------------------------------------------------------------------------------------------
// 2. KeyValueStore
// ---------------------------------------------------------------------------------------------

class KeyValueStore {
 public:
  struct Options {
    // The background checkpoint runs once the WAL holds this many frames (pages) more than it
    // did after the last checkpoint...
    int checkpoint_pages = 1000;
    // ...or after this long, if anything was written since the last checkpoint.
    std::chrono::milliseconds checkpoint_period{1000};
    // If writes never pause long enough for a checkpoint to catch up, the WAL may grow to this
    // many frames; then the checkpointer holds the game's writes for a moment (about one
    // checkpoint of the last frames: two fsyncs) to start it over.
    int wal_limit_pages = 4096;
    // Longest wait of the game's connection for a lock before a write counts as failed.
    std::chrono::milliseconds busy_timeout{5000};
    // Restart the WAL from the checkpointer thread (see above). Off only to measure the
    // difference: the game's writes then restart it, and nothing bounds the WAL's growth.
    bool restart_wal_in_background = true;
    // Least time between two attempts to open a file that could not be opened for writing.
    std::chrono::milliseconds reconnect_period{1000};
  };

  // Opens (or creates) the store in `file`, creating its parent folders. A file that is not a
  // valid store (not SQLite, damaged, or holding tables of another shape) is moved aside as
  // `<file>.corrupt-YYYYmmdd-HHMMSS` (with its -wal, -shm and -journal), the reason is written to
  // stderr and to `*message`, and a fresh store is created in its place. A file that cannot be
  // written (see above) gives a store running from memory, with the reason in `*message` and
  // SaveProblem(). Returns null only for no name, a folder, or a store of a newer schema version;
  // `*message` then says why. On a plain successful open `*message` is cleared.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, std::string* message = nullptr);
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, const Options& options,
                                             std::string* message = nullptr);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Typed reads, served from memory. A missing key, or a key stored with another type, gives the
  // type's default: 0, 0.0f, "".
  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;

  // Typed writes, each committed to the file before it returns (inside a batch: when the batch
  // ends). Writing a key that holds another type replaces both type and value (with a one-line
  // warning on stderr). Only finite floats are stored: SetFloat of a NaN or an infinity is
  // refused with a warning and the key keeps its old value; a non-finite float found in the file
  // reads as missing.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Opens a batch (see above); calls nest. EndBatch() closes the innermost one and, for the
  // outermost, commits every change made since its BeginBatch() in one transaction (kept in
  // memory and retried as a whole should that fail). DeleteAll() inside a batch takes effect at
  // once and clears what the batch held. Destroying the store commits an open batch.
  void BeginBatch();
  void EndBatch();
  int BatchDepth() const;

  // The batch as a scope: begins on construction, ends on destruction.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
  };

  bool HasKey(std::string_view key) const;
  std::optional<ValueType> TypeOf(std::string_view key) const;
  std::size_t KeyCount() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Copies the WAL into the database file and syncs it to the device. Blocks (milliseconds): for
  // suspend, quit and the few moments the game wants its data on disk now. Retries unsaved
  // writes first.
  void Flush();

  // Number of keys whose last change could not be written yet (0 in normal operation). Their
  // values stay readable and are retried on every later write and on Flush().
  std::size_t UnsavedCount() const;

  // Why changes cannot be saved right now (for the player); empty while they can.
  const std::string& SaveProblem() const;

  // Tries again to write the changes that failed (or to open a file that could not be opened),
  // at most once every `reconnect_period`; does nothing when all is saved. For the game's frame
  // loop, so that saving resumes when space returns even without a new write.
  void RetryPending();

  const std::filesystem::path& file() const;

  // What the checkpointer did so far (for tests, benchmarks and diagnostics).
  struct Stats {
    uint64_t checkpoints = 0;       // background checkpoints run
    uint64_t wal_restarts = 0;      // WAL restarts done by the checkpointer
    uint64_t forced_catch_ups = 0;  // of those, after holding writes at wal_limit_pages
  };
  Stats stats() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rl
