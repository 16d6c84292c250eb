// Timed sequences: step lists with waits between the steps, written as coroutines.
//
//   engine::Sequence CLOUD_UPLOAD() {
//     show(panel);
//     co_await engine::wait_real_seconds(0.3f);
//     ...
//   }
//   start_sequence(*this, CLOUD_UPLOAD());
//
// A sequence belongs to its component: it ends when the component is destroyed
// or its object is deactivated, and it goes on while the component is merely
// disabled. Scene data must keep a sequence's owner out of roots that get
// switched off.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine.h"

namespace engine {

namespace detail {
enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Until };

struct SequenceState {
  std::coroutine_handle<> handle;
  Ref<Component> owner;
  WaitKind wait = WaitKind::None;
  double until = 0;                 // game or real time to resume at
  std::int64_t resume_frame = 0;
  std::function<bool()> condition;
  bool finished = false;
  ~SequenceState();
};
}  // namespace detail

class Sequence {
 public:
  struct promise_type {
    std::shared_ptr<detail::SequenceState> state = std::make_shared<detail::SequenceState>();
    Sequence get_return_object() {
      state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
      return Sequence(state);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      state->finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  explicit Sequence(std::shared_ptr<detail::SequenceState> s) : state_(std::move(s)) {}
  Sequence(Sequence&&) = default;
  Sequence& operator=(Sequence&&) = default;
  ~Sequence();

  std::shared_ptr<detail::SequenceState> release() { return std::move(state_); }

 private:
  std::shared_ptr<detail::SequenceState> state_;
};

// The awaited thing: how long the sequence sleeps.
struct Wait {
  detail::WaitKind kind;
  double amount = 0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    arm(*h.promise().state);
  }
  void await_resume() const noexcept {}
  void arm(detail::SequenceState& s) const;
};

Wait wait_seconds(float game_seconds);       // scaled time: stretches while paused
Wait wait_real_seconds(float real_seconds);  // unscaled
Wait next_frame();
Wait wait_frames(int frames);
Wait wait_until(std::function<bool()> condition);
Wait wait_for(std::shared_ptr<AsyncOperation> op);

// Runs the sequence up to its first wait at once, then from the frame loop.
void start_sequence(Component& owner, Sequence sequence);
void stop_sequences(Component& owner);
int running_sequences(const Component& owner);

// A delayed call in scaled game time, cancelled with its owner's destruction.
void invoke_after(Component& owner, float game_seconds, std::function<void()> call);

}  // namespace engine
