/*
 * Sends each log line to stderr, if echo is on, and to the registered sinks, with one mutex
 * guarding the sinks, the id counter and the echo flag. Write does not escape its text; callers
 * pass outside text through Escaped first.
 */
#include "platform/log/log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // the analytics worker may log from its thread
  std::map<int, Log::Sink> sinks;
  int next_id = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogLine line{level, std::string(text)};
  if (s.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
  // Sinks run in id order on the logging thread with the mutex held, so a sink that logs, or adds
  // or removes sinks, would lock the non-recursive mutex twice.
  for (auto& [id, sink] : s.sinks) sink(line);
}

std::string Log::Escaped(std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // Unsigned, so that bytes from 0x80 up don't compare as negative and fall into the control
    // branch; other UTF-8 text is copied unchanged.
    auto c = static_cast<unsigned char>(ch);
    auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {  // C1 controls in UTF-8 (CSI is U+009B)
      out += "\\u00";
      out += kHex[next >> 4];
      out += kHex[next & 15];
      ++i;
    } else if (c == '\\') {
      // Doubled so that a backslash followed by n in the input stays distinct from an escaped
      // newline.
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Ids are not reused after removal, so a stale id cannot remove someone else's sink.
  int id = s.next_id++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

// The sink captures this, so the object must stay in place. lines_ is declared before id_ and
// therefore exists before the first line can arrive.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

int LogCapture::Count(std::string_view needle) const {
  int n = 0;
  // A line counts once however often it contains the needle; an empty needle matches each line.
  for (const auto& l : lines_) n += l.text.find(needle) != std::string::npos;
  return n;
}

int LogCapture::Count(std::string_view needle, LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_) n += l.level == level && l.text.find(needle) != std::string::npos;
  return n;
}

}  // namespace engine
