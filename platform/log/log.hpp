// Engine log with information, warning and error levels. Lines go to
// stderr and to any attached sinks (tests attach a capture).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  /// Writes an information line.
  static void Info(std::string_view text);
  /// Writes a warning line.
  static void Warning(std::string_view text);
  /// Writes an error line.
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  /// `text` received from outside (a file, the network) made safe for one log line: control characters,
  /// DEL and backslashes become escapes (\n, \x1b, \\), so it cannot forge lines or drive a terminal.
  static std::string Escaped(std::string_view text);

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Stops or restarts echoing to stderr (tests keep the console quiet).
  static void SetEcho(bool echo);
};

/// Collects every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// Number of lines whose text contains `needle` (at `level`, or any level).
  int Count(std::string_view needle) const;
  int Count(std::string_view needle, LogLevel level) const;
  bool Contains(std::string_view needle) const { return Count(needle) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace engine
