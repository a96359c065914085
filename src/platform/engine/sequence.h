// sequence.h — timed sequences: C++20 coroutines resumed by the engine's main loop.
//
// A component starts one with StartSequence(MyFlow()); inside, the flow waits with
//   co_await WaitSeconds(0.3f);      // game time: stands still while the time scale is 0
//   co_await WaitRealSeconds(0.3f);  // real time
//   co_await NextFrame();            // one frame
//   co_await WaitFrames(10);         // N frames
//   co_await WaitUntil([&]{ return done; });
// A sequence runs at once up to its first wait. The handle stops it; all of an
// object's sequences stop when the object is destroyed or deactivated.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace rl {

enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double amount = 0;
  std::function<bool()> predicate;
};

class Sequence {
 public:
  struct promise_type {
    WaitRequest request;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept { h.promise().request = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitSeconds(double seconds) { return {{WaitKind::GameSeconds, seconds, {}}}; }
inline detail::WaitAwaiter WaitRealSeconds(double seconds) { return {{WaitKind::RealSeconds, seconds, {}}}; }
inline detail::WaitAwaiter WaitFrames(int frames) { return {{WaitKind::Frames, double(frames), {}}}; }
inline detail::WaitAwaiter NextFrame() { return WaitFrames(1); }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{WaitKind::Until, 0, std::move(predicate)}};
}

// Names a running sequence so that it can be stopped. Id 0 is "none".
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace rl
