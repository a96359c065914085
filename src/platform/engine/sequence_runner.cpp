/*
 * Keeps coroutine sequences in a list and resumes each one when its wait ends. Start takes over a
 * coroutine and runs it at once; when it suspends, Resume has Arm turn its request into a deadline
 * or predicate, which Ready checks on later Ticks. Stopping or finishing only flags an entry, and
 * Compact erases it at the end of a Tick that was not called from inside a sequence.
 */
#include "platform/engine/sequence_runner.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace rl {

// Rethrows the current exception to learn its type. Returning normally sends the coroutine on to
// its final suspend point, so the error ends this sequence and does not reach Resume.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("timed sequence stopped by an exception: ") + e.what());
  } catch (...) {
    LogError("timed sequence stopped by an unknown exception");
  }
}

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return {};
  const uint64_t id = nextId_++;
  entries_.push_back(Entry{id, owner, h, WaitKind::None, 0, {}, false, false});
  // Resume by id: the vector may grow while the sequence runs.
  auto find = [&]() -> Entry* {
    for (auto& e : entries_)
      if (e.id == id) return &e;
    return nullptr;
  };
  Resume(*find());
  return {id};
}

bool SequenceRunner::Resume(Entry& entryRef) {
  // Copied first because a Start inside the sequence can grow entries_ and leave entryRef
  // dangling.
  const uint64_t id = entryRef.id;
  Sequence::Handle h = entryRef.handle;
  entryRef.running = true;
  ++depth_;
  h.resume();
  --depth_;
  // The entry may have moved while the sequence ran (others started); find it again.
  Entry* e = nullptr;
  for (auto& x : entries_)
    if (x.id == id) e = &x;
  e->running = false;
  // A sequence that stopped itself is destroyed here, once it has suspended; Stop cannot destroy a
  // coroutine that is still executing.
  if (e->stopped || h.done()) {
    h.destroy();
    e->handle = {};
    e->stopped = true;
    return false;
  }
  Arm(*e);
  return true;
}

void SequenceRunner::Arm(Entry& e) {
  WaitRequest& r = e.handle.promise().request;
  e.kind = r.kind;
  e.predicate = std::move(r.predicate);
  switch (r.kind) {
    case WaitKind::GameSeconds: e.until = time_.time + r.amount; break;
    case WaitKind::RealSeconds: e.until = time_.realtimeSinceStartup + r.amount; break;
    // A wait of 0 frames asked for in frame 100 gives 101, so a frame wait never ends in its own
    // frame.
    case WaitKind::Frames: e.until = double(time_.frameCount) + std::max(1.0, r.amount); break;
    default: e.until = 0; break;
  }
  r = {};
}

bool SequenceRunner::Ready(const Entry& e) const {
  switch (e.kind) {
    case WaitKind::GameSeconds: return time_.time >= e.until - 1e-9;
    case WaitKind::RealSeconds: return time_.realtimeSinceStartup >= e.until - 1e-9;
    case WaitKind::Frames: return double(time_.frameCount) >= e.until;
    case WaitKind::Until: return !e.predicate || e.predicate();
    case WaitKind::None: return true;
  }
  return true;
}

void SequenceRunner::Stop(SequenceHandle handle) {
  for (auto& e : entries_) {
    if (e.id != handle.id || e.stopped) continue;
    e.stopped = true;
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

void SequenceRunner::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner && !e.stopped) Stop({e.id});
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
  for (auto& e : entries_)
    if (e.id == handle.id) return !e.stopped;
  return false;
}

size_t SequenceRunner::RunningCount() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void SequenceRunner::Tick() {
  // Only sequences that existed when the tick began are resumed in it.
  std::vector<uint64_t> ids;
  ids.reserve(entries_.size());
  for (auto& e : entries_)
    if (!e.stopped) ids.push_back(e.id);
  for (uint64_t id : ids) {
    Entry* e = nullptr;
    for (auto& x : entries_)
      if (x.id == id) e = &x;
    // Checked again because a sequence resumed earlier in this loop may have stopped this one; one
    // that is itself calling Tick must not be resumed again.
    if (!e || e->stopped || e->running || !Ready(*e)) continue;
    Resume(*e);
  }
  if (depth_ == 0) Compact();
}

void SequenceRunner::Compact() {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped && !e.running; }),
      entries_.end());
}

}  // namespace rl
