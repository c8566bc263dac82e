/*
 * Keeps a flat list of named calls with the time each falls due, and runs the due ones through the
 * component's InvokeOperation. The Component methods at the end feed and query the list through
 * the current scheduler, and do nothing when there is none. Cancelled and finished entries are
 * only marked dead; RunDue removes them after its pass.
 */
#include "platform/routine/invoke_scheduler.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/component.hpp"
#include "platform/time/time.hpp"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
InvokeScheduler* g_invokes = nullptr;
}

InvokeScheduler::InvokeScheduler() { g_invokes = this; }
InvokeScheduler::~InvokeScheduler() {
  if (g_invokes == this) g_invokes = nullptr;
}
InvokeScheduler* InvokeScheduler::Current() { return g_invokes; }

void InvokeScheduler::Add(Component* owner, std::string op, double at, float rate) {
  entries_.push_back(Entry{owner, owner->life_token(), std::move(op), at, rate});
}

// Marks instead of erasing because an operation may cancel while RunDue is walking the list by
// index.
void InvokeScheduler::Cancel(const Component* owner, std::string_view op) {
  for (auto& e : entries_)
    if (e.owner == owner && (op.empty() || e.op == op)) e.dead = true;
}

bool InvokeScheduler::Has(const Component* owner, std::string_view op) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.owner == owner && (op.empty() || e.op == op) && !e.life.expired();
  });
}

void InvokeScheduler::RunDue(double now) {
  // Calls added by an operation land past this count and wait for the next RunDue, even with no
  // delay.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || entries_[i].life.expired()) {
      entries_[i].dead = true;
      continue;
    }
    if (entries_[i].at > now + 1e-9) continue;
    Component* owner = entries_[i].owner;
    // Copied out because the operation may add invokes, which can reallocate the list.
    std::string op = entries_[i].op;
    // Settled before the call, so an operation can cancel its own repetition. The next time counts
    // from the due time, not from now: due at 1.0 with rate 0.5 and run at 1.2, it is next due at
    // 1.5.
    if (entries_[i].rate > 0)
      entries_[i].at += entries_[i].rate;
    else
      entries_[i].dead = true;
    bool found = false;
    try {
      found = owner->InvokeOperation(op);
    } catch (const std::exception& ex) {
      Log::Error(std::string(owner->TypeName()) + "." + op + ": " + ex.what());
      // The operation exists but threw, so the warning below must not appear as well.
      found = true;
    }
    if (!found)
      Log::Warning("Trying to Invoke method: " + std::string(owner->TypeName()) + "." + op +
                   " couldn't be called.");
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

double InvokeScheduler::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& e : entries_)
    if (!e.dead && !e.life.expired()) next = std::min(next, e.at);
  return next;
}

void Component::Invoke(std::string op, float delay) {
  if (auto* s = InvokeScheduler::Current()) s->Add(this, std::move(op), Time::NowPrecise() + delay, 0);
}

void Component::InvokeRepeating(std::string op, float delay, float rate) {
  if (auto* s = InvokeScheduler::Current()) s->Add(this, std::move(op), Time::NowPrecise() + delay, rate);
}

void Component::CancelInvoke(std::string_view op) {
  if (auto* s = InvokeScheduler::Current()) s->Cancel(this, op);
}

bool Component::IsInvoking(std::string_view op) const {
  auto* s = InvokeScheduler::Current();
  return s && s->Has(this, op);
}

}  // namespace engine
