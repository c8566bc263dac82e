/*
 * Turns a JSON list of timed events into one input state per frame. Load (or LoadFile, which reads
 * the text first) parses and sorts the list; after that, Next is called once a frame with the
 * script time. Next first ages the touches and advances a tap in progress, then runs the due
 * events through Apply. Both write to state_, which lasts between frames, so a held button or a
 * resting finger stays until an event changes it. The index next_ only moves forward, so no event
 * is played twice.
 */
#include "app/script_runner.hpp"

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/json_limits.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace plumora {
namespace {

// Screen positions and tilts beyond these are not input but garbage; converting them to float would overflow.
constexpr double kMaxPosition = 1e6;

// A missing coordinate makes at() throw, which Load turns into its error; elements after the
// second are ignored.
engine::Vec2 ReadPos(const nlohmann::json& j) {
  return {static_cast<float>(engine::CheckedNumber(j.at(0), "x", kMaxPosition)),
          static_cast<float>(engine::CheckedNumber(j.at(1), "y", kMaxPosition))};
}

engine::TouchPhase ReadPhase(const std::string& s) {
  if (s == "began") return engine::TouchPhase::Began;
  if (s == "moved") return engine::TouchPhase::Moved;
  if (s == "stationary") return engine::TouchPhase::Stationary;
  if (s == "ended") return engine::TouchPhase::Ended;
  if (s == "canceled" || s == "cancelled") return engine::TouchPhase::Canceled;
  // Thrown for Load's catch, so one misspelled phase refuses the whole script.
  throw std::runtime_error("unknown touch phase '" + s + "'");
}

}  // namespace

// `error` must not be null: it is written without a check on failure, here and in Load.
bool ScriptRunner::LoadFile(const std::string& path, std::string* error) {
  std::string text;
  if (!engine::ReadFile(path, &text)) {
    *error = "cannot read " + path;
    return false;
  }
  return Load(text, error);
}

bool ScriptRunner::Load(const std::string& text, std::string* error) {
  try {
    std::string why;
    // Checked on the raw text, before the parser builds a tree from an oversized or deeply nested
    // script.
    if (!engine::CheckJsonBounds(text, engine::kMaxDataFileBytes, engine::kMaxJsonDepth, &why))
      throw std::runtime_error("the script is refused: " + why);
    auto j = nlohmann::json::parse(text);
    if (!j.is_array()) throw std::runtime_error("the script must be a JSON array of events");
    for (const auto& e : j) {
      ScriptEvent ev;
      ev.at = engine::CheckedNumber(e.at("at"), "at", 1e9);
      // The first key found in this chain decides the kind: an event with both "tap" and "down" is
      // a tap, and its "down" is ignored.
      if (e.contains("tap")) {
        ev.kind = ScriptEvent::Kind::Tap;
        ev.name = e["tap"].get<std::string>();
      } else if (e.contains("tap_object")) {
        ev.kind = ScriptEvent::Kind::TapObject;
        ev.name = e["tap_object"].get<std::string>();
      } else if (e.contains("down_object")) {
        ev.kind = ScriptEvent::Kind::DownObject;
        ev.name = e["down_object"].get<std::string>();
      } else if (e.contains("down")) {
        ev.kind = ScriptEvent::Kind::Down;
        ev.pos = ReadPos(e["down"]);
      } else if (e.contains("move")) {
        ev.kind = ScriptEvent::Kind::Move;
        ev.pos = ReadPos(e["move"]);
      } else if (e.contains("up")) {
        ev.kind = ScriptEvent::Kind::Up;
        ev.pos = ReadPos(e["up"]);
      } else if (e.contains("touches")) {
        ev.kind = ScriptEvent::Kind::Touches;
        for (const auto& t : e["touches"]) {
          engine::TouchPoint p;
          p.finger_id = static_cast<int>(engine::CheckedInteger(t, "id", 0, 0, 1000));
          // Only "pos" is required: a touch without "id" is finger 0, and one without "phase" has
          // just begun.
          p.phase = ReadPhase(t.value("phase", std::string("began")));
          p.position = ReadPos(t.at("pos"));
          ev.touches.push_back(p);
        }
      } else if (e.contains("tilt")) {
        ev.kind = ScriptEvent::Kind::Tilt;
        const auto& a = e["tilt"];
        ev.tilt = {static_cast<float>(engine::CheckedNumber(a.at(0), "tilt", 100)),
                   static_cast<float>(engine::CheckedNumber(a.at(1), "tilt", 100)),
                   static_cast<float>(engine::CheckedNumber(a.at(2), "tilt", 100))};
      } else if (e.contains("fullscreen")) {
        ev.kind = ScriptEvent::Kind::Fullscreen;
        ev.fullscreen = e["fullscreen"].get<bool>();
      } else {
        throw std::runtime_error("an event has no known action: " + e.dump());
      }
      events_.push_back(ev);
    }
  } catch (const std::exception& ex) {
    *error = std::string("bad script: ") + ex.what();
    // Drops the events read before the bad one too, so a script is never played in part.
    events_.clear();
    return false;
  }
  // Stable, so events with equal times keep their file order: a "down" and a "move" both at 7.0
  // run as written.
  std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return true;
}

void ScriptRunner::Apply(const ScriptEvent& e, const ScriptTargets& targets) {
  using K = ScriptEvent::Kind;
  switch (e.kind) {
    // Only arms the tap; the stages run in later calls of Next. Applied in frame N, it scrolls in
    // N+1, presses in N+2 and releases in N+3.
    case K::Tap:
      pending_ = Pending::Scroll;
      pending_name_ = e.name;
      pending_is_object_ = false;
      break;
    // Starts at Press, without the scroll, so the press comes one frame after this event.
    case K::TapObject:
      pending_ = Pending::Press;
      pending_name_ = e.name;
      pending_is_object_ = true;
      break;
    case K::DownObject: {
      // Targets may be left empty: calling an empty std::function would throw, so it counts as not
      // found.
      auto p = targets.object_center ? targets.object_center(e.name) : std::nullopt;
      if (!p) {
        engine::Log::Warning("script: no active object named '" + e.name + "' is on screen");
        break;
      }
      state_.pointer_down = true;
      state_.pointer_position = *p;
      break;
    }
    case K::Down:
      state_.pointer_down = true;
      state_.pointer_position = e.pos;
      break;
    case K::Move: state_.pointer_position = e.pos; break;
    case K::Up:
      state_.pointer_down = false;
      state_.pointer_position = e.pos;
      break;
    case K::Touches: {
      for (const auto& t : e.touches) {
        auto it = std::find_if(state_.touches.begin(), state_.touches.end(),
                               [&](const engine::TouchPoint& x) { return x.finger_id == t.finger_id; });
        engine::TouchPoint p = t;
        if (it != state_.touches.end()) {
          // The delta is taken from the finger's last position: from (100, 50) to (130, 50) gives
          // (30, 0). A finger not yet in the list is added as it was read.
          p.delta = t.position - it->position;
          *it = p;
        } else {
          state_.touches.push_back(p);
        }
      }
      // The first touch also drives the primary pointer.
      if (!state_.touches.empty()) {
        const auto& first = state_.touches.front();
        state_.pointer_position = first.position;
        state_.pointer_down = first.phase != engine::TouchPhase::Ended && first.phase != engine::TouchPhase::Canceled;
      }
      break;
    }
    case K::Tilt: state_.acceleration = e.tilt; break;
    case K::Fullscreen:
      if (targets.set_fullscreen) targets.set_fullscreen(e.fullscreen);
      break;
  }
}

double ScriptRunner::NextEventAt() const {
  // A tap is due at once, whatever the time of the next event, because its remaining stages need
  // frames of their own.
  if (pending_ != Pending::None) return -std::numeric_limits<double>::infinity();
  return next_ < events_.size() ? events_[next_].at : std::numeric_limits<double>::infinity();
}

engine::InputState ScriptRunner::Next(double time, const engine::InputState& live, const ScriptTargets& targets) {
  // Touches that ended last frame are gone; the others rest unless moved again.
  state_.touches.erase(std::remove_if(state_.touches.begin(), state_.touches.end(),
                                      [](const engine::TouchPoint& t) {
                                        return t.phase == engine::TouchPhase::Ended ||
                                               t.phase == engine::TouchPhase::Canceled;
                                      }),
                       state_.touches.end());
  for (auto& t : state_.touches) {
    // A finger must report Began or Moved for one frame only. This runs before Apply, so an event
    // due now can still set a new phase and delta.
    if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved) t.phase = engine::TouchPhase::Stationary;
    t.delta = {0, 0};
  }
  // A tap in progress: scroll, then press, then release, one frame each.
  switch (pending_) {
    case Pending::Scroll:
      if (targets.scroll_into_view) targets.scroll_into_view(pending_name_);
      pending_ = Pending::Press;
      break;
    case Pending::Press: {
      // Looked up in the press frame, not when the event was read, so a widget is found where it
      // is after the scroll.
      auto p = pending_is_object_ ? (targets.object_center ? targets.object_center(pending_name_) : std::nullopt)
                                  : (targets.widget_center ? targets.widget_center(pending_name_) : std::nullopt);
      // The tap is given up with the button untouched, and the script goes on with the events that
      // are due.
      if (!p) {
        engine::Log::Warning("script: nothing named '" + pending_name_ + "' to tap");
        pending_ = Pending::None;
        break;
      }
      state_.pointer_position = *p;
      state_.pointer_down = true;
      pending_ = Pending::Release;
      break;
    }
    case Pending::Release:
      state_.pointer_down = false;
      pending_ = Pending::None;
      break;
    case Pending::None: break;
  }
  // Each frame shows at most one change of the pointer's button: on a slow frame a release and the next
  // press may both be due, and the press waits a frame so that the release is seen.
  const bool was_down = state_.pointer_down;
  const bool released_now = was_down != prior_down_ && !was_down;
  // The small tolerance absorbs rounding in summed frame times: eight steps of 0.1 give
  // 0.7999999999999999, and an event at 0.8 must still be due. A tap armed by Apply ends the loop,
  // so later events wait for its release.
  while (!released_now && pending_ == Pending::None && next_ < events_.size() &&
         events_[next_].at <= time + 1e-9) {
    active_ = true;
    Apply(events_[next_++], targets);
    // With a down at 1.00 and an up at 1.01, a frame at 1.10 shows the press and the next frame
    // the release.
    if (state_.pointer_down != was_down) break;
  }
  prior_down_ = state_.pointer_down;
  // Live input passes through until the first event is applied; from then on the script's state is
  // returned, also after its last event.
  if (!active_) return live;
  engine::InputState out = state_;
  // These still come from the live input, so quit and back requests get through while a script
  // plays.
  out.quit_requested = live.quit_requested;
  out.back_pressed = live.back_pressed;
  out.event_time = live.event_time;
  return out;
}

}  // namespace plumora
