/*
 * Ties coroutines to the task record that drives them. Awaiting a child makes it the task's leaf
 * and jumps into it; when the child ends, the leaf goes back to the parent, which resumes at once.
 * Awaiting a wait stores a condition on the task and suspends, and the end of the outermost
 * routine marks the task done.
 */
#include "platform/scene/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/scene/Engine.h"

namespace parkade {

// Returning the parent's handle resumes it by symmetric transfer, without growing the stack. With
// no continuation this is the outermost routine, and the no-op handle gives control back to
// whoever resumed it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->leaf = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->done = true;
  return std::noop_coroutine();
}

// Rethrows the exception in flight only to read its message, then ends the process: an exception
// that leaves a routine never reaches its awaiting parent.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "parkade: a timed routine threw: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "parkade: a timed routine threw\n");
  }
  std::terminate();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
  auto& cp = child.handle().promise();
  // The child shares its parent's task, so a wait at any depth is recorded in the same place.
  cp.task = parent.promise().task;
  cp.continuation = parent;
  if (cp.task) cp.task->leaf = child.handle();
  return child.handle();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  const TimeState& t = Engine::Current().time();
  WaitCondition c = std::move(condition);
  switch (c.kind) {
    // Turns the duration into a deadline on the matching clock: Wait(0.5f) begun at scaled time 10
    // gets until = 10.5.
    case WaitCondition::Kind::Scaled: c.until += t.time; break;
    case WaitCondition::Kind::Realtime: c.until += t.unscaledTime; break;
    default: break;
  }
  c.frame = t.frame;
  c.fixedStep = t.fixedSteps;
  task->wait = std::move(c);
}

namespace {
WaitAwaiter Make(WaitCondition::Kind k, double seconds = 0.0) {
  WaitAwaiter a;
  a.condition.kind = k;
  a.condition.until = seconds;
  return a;
}
}  // namespace

WaitAwaiter Wait(float seconds) { return Make(WaitCondition::Kind::Scaled, seconds); }
WaitAwaiter WaitRealtime(float seconds) { return Make(WaitCondition::Kind::Realtime, seconds); }
WaitAwaiter NextFrame() { return Make(WaitCondition::Kind::Frame); }
WaitAwaiter WaitFixed() { return Make(WaitCondition::Kind::Fixed); }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  WaitAwaiter a = Make(WaitCondition::Kind::Until);
  a.condition.predicate = std::move(predicate);
  return a;
}

}  // namespace parkade
