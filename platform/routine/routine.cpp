/*
 * Drives coroutines from one wait to the next. Each wait function fills a RoutineWait, which the
 * awaiter stores in the coroutine's promise on suspension; ResumeReady later tests it through
 * Ready and resumes the routine through Step. The scheduler owns the coroutine frames once they
 * are started. Stopping only marks an entry, and the frame is destroyed at the end of an outermost
 * ResumeReady pass or by Clear.
 */
#include "platform/routine/routine.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/component.hpp"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
RoutineScheduler* g_scheduler = nullptr;
}

RoutineScheduler::RoutineScheduler() { g_scheduler = this; }
// The global pointer is reset only if no newer scheduler has taken it over.
RoutineScheduler::~RoutineScheduler() {
  Clear();
  if (g_scheduler == this) g_scheduler = nullptr;
}
RoutineScheduler* RoutineScheduler::Current() { return g_scheduler; }

bool RoutineHandle::running() const { return g_scheduler && g_scheduler->IsRunning(*this); }

// The end time is fixed here, when the wait is made: 0.5 seconds asked for at time 10 ends at
// 10.5. The frame number is stored as well, so that even a wait of zero seconds lasts until a
// later frame.
detail::WaitAwaiter WaitForSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Seconds;
  w.frame = detail::CurrentFrame();
  w.until = detail::CurrentTime() + seconds;
  return {std::move(w)};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::UnscaledSeconds;
  w.frame = detail::CurrentFrame();
  w.until = detail::CurrentUnscaledTime() + seconds;
  return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Frame;
  w.frame = detail::CurrentFrame();
  return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Condition;
  w.frame = detail::CurrentFrame();
  w.condition = std::move(condition);
  return {std::move(w)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

// An empty handle, or one whose routine is already gone, reads as not running, so such a wait ends
// at its first check in a later frame.
detail::WaitAwaiter WaitFor(RoutineHandle other) {
  return WaitUntil([other] { return !other.running(); });
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  // From here the frame belongs to the scheduler and must be destroyed by it. An empty routine
  // yields a handle with id 0, which no entry has because ids start at 1.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  entries_.push_back(Entry{next_id_++, owner, owner ? owner->life_token() : std::weak_ptr<const void>(), h});
  RoutineHandle handle{entries_.back().id};
  // Run to the first wait; the vector may grow inside, so step by id.
  ++resuming_depth_;
  for (auto& e : entries_)
    if (e.id == handle.id) {
      Step(e);
      break;
    }
  --resuming_depth_;
  return handle;
}

// Resumes one routine to its next wait or its end, then marks the entry stopped if it returned or
// threw. An exception is logged here and goes no further, so the other routines still get their
// turn.
void RoutineScheduler::Step(Entry& e) {
  Routine::Handle h = e.handle;
  h.resume();
  // `e` may dangle if the vector grew during resume: look it up again.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.handle == h; });
  // The entry is gone, so there is nothing left to mark.
  if (it == entries_.end()) return;
  if (h.promise().exception) {
    try {
      std::rethrow_exception(h.promise().exception);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Routine stopped by an error: ") + ex.what());
    } catch (...) {
      Log::Error("Routine stopped by an error");
    }
    it->stopped = true;
  } else if (h.done()) {
    it->stopped = true;
  }
}

// Only marks, because a routine may stop itself, and destroying a coroutine that is executing is
// undefined behaviour.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle.id) e.stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = true;
}

// A routine counts as ended as soon as its owner's life token expires, even before ResumeReady has
// marked it.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& e : entries_)
    if (e.id == handle.id) return !e.stopped && !e.owner_life.expired();
  return false;
}

size_t RoutineScheduler::running_count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
}

// A true result comes back early, so the two times then cover only the entries looked at so far
// and are meaningful only after false.
bool RoutineScheduler::WaitsOnFrames(double* scaled_until, double* unscaled_until) const {
  *scaled_until = *unscaled_until = std::numeric_limits<double>::infinity();
  for (const auto& e : entries_) {
    if (e.stopped || e.owner_life.expired()) continue;
    const RoutineWait& w = e.handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Seconds)
      *scaled_until = std::min(*scaled_until, w.until);
    else if (w.kind == RoutineWait::Kind::UnscaledSeconds)
      *unscaled_until = std::min(*unscaled_until, w.until);
    else
      return true;
  }
  return false;
}

// Every wait but None needs a later frame than the one it began in. The small tolerance keeps
// rounding from costing a frame: a wait until 10.5 is over at 10.4999999999.
bool RoutineScheduler::Ready(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  uint64_t frame = detail::CurrentFrame();
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Frame: return frame > w.frame;
    case RoutineWait::Kind::Seconds: return frame > w.frame && detail::CurrentTime() >= w.until - 1e-9;
    case RoutineWait::Kind::UnscaledSeconds:
      return frame > w.frame && detail::CurrentUnscaledTime() >= w.until - 1e-9;
    // The frame test comes first, so the condition is not called in the frame the wait began.
    case RoutineWait::Kind::Condition: return frame > w.frame && w.condition();
  }
  return true;
}

void RoutineScheduler::ResumeReady() {
  ++resuming_depth_;
  // Routines started during this pass wait for a later frame anyway; walk the ids present now.
  size_t n = entries_.size();
  // Indexed rather than iterated, since a resumed routine may start others and reallocate the
  // list.
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    if (e.owner_life.expired()) {
      e.stopped = true;
      continue;
    }
    if (Ready(e)) Step(e);
  }
  --resuming_depth_;
  // Start raises the depth too, so a pass entered from inside a routine leaves the cleanup to a
  // later outermost pass.
  if (resuming_depth_ == 0) {
    // Frames of stopped routines are destroyed only here, never while one of them runs.
    auto mid = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
    for (auto it = mid; it != entries_.end(); ++it) it->handle.destroy();
    entries_.erase(mid, entries_.end());
  }
}

// Ids are not reset, so handles given out earlier never match a routine started afterwards.
void RoutineScheduler::Clear() {
  for (auto& e : entries_) e.handle.destroy();
  entries_.clear();
}

}  // namespace engine
