// JSON-lines event files and the number formats the analytics backends use.
#include "services/analytics/analytics_event_log.hpp"

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

// Turns each event into one line of JSON appended to a file, and holds two float conversions that
// work from the shortest decimal text instead of the binary value. Append stamps the event with
// UTC time, builds the object in insertion order, makes the folder and passes the text to
// AppendLine, which opens and closes the file each time. Failures are not returned to the caller:
// the first is logged and warned_ silences later ones.
std::string UtcNowText() {
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[40];
  size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms % 1000));
  return buf;
}

/// Appends one line with a single write. A file whose last line was torn (a kill or a full disk in the
/// middle of a write) gets a newline first, so the new event starts a line of its own.
bool AppendLine(const std::string& file, std::string text, std::string* error) {
  // Read access is for the last-byte check below; O_NONBLOCK keeps the open from hanging on a pipe
  // before the regular-file test can reject it.
  int fd = open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    *error = "not a regular file";
    return false;
  }
  // Starting from a newline means an empty file or a failed read adds no extra line break.
  char last = '\n';
  if (st.st_size > 0 && pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text.insert(text.begin(), '\n');
  size_t off = 0;
  // A write may take only part of the text, so the loop resumes at off; an interrupted call is
  // simply retried.
  while (off < text.size()) {
    ssize_t n = write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = n < 0 ? std::strerror(errno) : "nothing written";
      close(fd);
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return close(fd) == 0 || (*error = std::strerror(errno), false);
}

}  // namespace

AnalyticsEventLog::AnalyticsEventLog(std::string relative_path) : relative_path_(std::move(relative_path)) {}

std::string AnalyticsEventLog::path() const { return engine::DataDir::File(relative_path_); }

void AnalyticsEventLog::Append(const std::string& event, const AnalyticsParams& params) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = UtcNowText();
  line["event"] = event;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& param : params) {
    const std::string& name = param.first;  // a named reference: lambdas may not capture structured bindings in clang 14
    // A repeated name overwrites the earlier value but keeps its first position.
    std::visit([&](const auto& v) { values[name] = v; }, param.second);
  }
  line["params"] = std::move(values);

  std::string file = path();
  engine::MakeDirectories(file.substr(0, file.find_last_of('/')));
  std::string text = line.dump() + '\n';
  std::string error;
  if (!AppendLine(file, text, &error) && !warned_) {
    warned_ = true;
    engine::Log::Warning("Analytics events cannot be written to " + file + ": " + error);
  }
}

// Widening 0.1f directly would give 0.10000000149011612; printing it as "0.1" and parsing that
// gives the double 0.1. Infinities and NaN skip the round trip.
double AnalyticsEventLog::FloatAsDouble(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double out = value;
  std::from_chars(buf, end, out);
  return out;
}

std::string AnalyticsEventLog::FormatOneDecimal(float value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // Work on the shortest decimal form, so 0.25f gives "0.3" and 1.45f gives "1.5" as people read them.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, end);
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t dot = text.find('.');
  std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  int tenth = frac.empty() ? 0 : frac[0] - '0';
  // The second decimal alone decides: 0.249 stays 0.2, since later digits cannot lift a 4 to the
  // halfway point.
  bool round_up = frac.size() > 1 && frac[1] >= '5';
  // The carry runs through trailing nines: 9.96 makes tenth 10, so it becomes 0, whole turns from
  // "9" to "0" and gains a leading 1, giving "10.0".
  if (round_up && ++tenth == 10) {
    tenth = 0;
    int i = static_cast<int>(whole.size()) - 1;
    while (i >= 0 && whole[i] == '9') whole[i--] = '0';
    if (i < 0) whole.insert(whole.begin(), '1');
    else ++whole[i];
  }
  std::string out = whole + "." + static_cast<char>('0' + tenth);
  // The sign was removed before rounding, so -0.04 comes out as "0.0", not "-0.0".
  if (negative && out != "0.0") out.insert(out.begin(), '-');
  return out;
}
