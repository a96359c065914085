// sequence_runner.h — keeps the running timed sequences and resumes them once a frame.
#pragma once
#include <vector>

#include "platform/engine/sequence.h"

namespace rl {

class Component;
struct Time;

class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time_(time) {}
  ~SequenceRunner();

  // Runs the sequence up to its first wait; returns a handle (already finished if it never waited).
  SequenceHandle Start(Component* owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(SequenceHandle handle) const;
  size_t RunningCount() const;

  // Resumes every sequence whose wait is over. Called once per frame by the engine.
  void Tick();

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    Sequence::Handle handle;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    bool stopped = false;
    bool running = false;
  };
  // Resumes an entry; returns false when it finished or was stopped.
  bool Resume(Entry& e);
  void Arm(Entry& e);
  bool Ready(const Entry& e) const;
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace rl
