// Runs the real plumora executable as a user or a checker would: headless
// runs that persist the player document, and a window run whose
// screenshots must show the splash and then the home screen.
#include "platform/prefs/data_dir.hpp"
#include "services/remote_config/remote_controller.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <thread>
#include <string>
#include <sys/wait.h>

namespace {

using testing_support::TempDir;

// Runs the program through the shell with its output thrown away and returns its exit status, or
// -1 when the shell itself did not exit normally. The arguments are pasted in unquoted, so a path
// with a space in it would be split in two.
int RunApp(const std::string& args) {
  std::string cmd = std::string(PLUMORA_BINARY) + " " + args + " >/dev/null 2>&1";
  // std::system returns a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
  // so it has to be decoded before it is compared.
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the executable with `env` (shell assignments) before it; the combined output goes to `output`.
int RunAppWithOutput(const std::string& env, const std::string& args, std::string* output) {
  // The capture file gets a folder of its own, so it cannot turn up in the data folder that a test
  // inspects afterwards.
  TempDir out;
  std::string file = out.path() + "/out.txt";
  // `env` stands bare in front of the program, so it can be an assignment such as TZ=... or a
  // whole `env -u NAME` command. The redirection of stderr must come after that of stdout, or
  // stderr would miss the file.
  std::string cmd = env + " " + std::string(PLUMORA_BINARY) + " " + args + " >" + file + " 2>&1";
  int status = std::system(cmd.c_str());
  engine::ReadFile(file, output);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two parses are needed because prefs.json holds the player document as a JSON text inside the
// string "DataPlayer". With the file missing, the expectation fails and parsing the empty text
// then throws, which also fails the test.
nlohmann::json StoredDocument(const std::string& dir) {
  std::string text;
  EXPECT_TRUE(engine::ReadFile(dir + "/prefs.json", &text));
  auto prefs = nlohmann::json::parse(text);
  return nlohmann::json::parse(prefs.at("DataPlayer").get<std::string>());
}

TEST(AppRun, HeadlessRunsCountUsesAndKeepTheDocumentCompact) {
  TempDir dir;
  ASSERT_EQ(RunApp("--headless --data-dir " + dir.path() + " --quit-after 3"), 0);
  std::string text;
  ASSERT_TRUE(engine::ReadFile(dir.path() + "/prefs.json", &text));
  std::string raw = nlohmann::json::parse(text).at("DataPlayer").get<std::string>();
  EXPECT_EQ(raw.find('\n'), std::string::npos);
  // rfind with position 0 is a prefix test. It works on the raw text because nlohmann::json sorts
  // object keys, so a parsed document could no longer show the stored key order or the lack of
  // spaces.
  EXPECT_EQ(raw.rfind("{\"info\":{\"isfirstplay\":false,\"vibrate\":true,\"sound\":true,\"israte\":false,", 0), 0u) << raw;
  auto doc = nlohmann::json::parse(raw);
  EXPECT_EQ(doc["info"]["seasonumber"], 1);
  EXPECT_EQ(doc["appinfor"]["version_code"], "1");
  // The second run on the same folder has to load what the first one stored; starting from
  // defaults would give a count of 1 again, not 2.
  ASSERT_EQ(RunApp("--headless --data-dir " + dir.path() + " --quit-after 3"), 0);
  EXPECT_EQ(StoredDocument(dir.path())["info"]["seasonumber"], 2);
}

// The reminder a quit schedules: its text and first fire time.
std::string ScheduledReminder(const std::string& dir) {
  std::string text;
  // A missing file gives an empty string. If no run left a file, the unseeded set would hold that
  // one value and the check for more than one would fail.
  if (!engine::ReadFile(dir + "/notifications.json", &text)) return "";
  auto n = nlohmann::json::parse(text).at("notifications").at(0);
  return n.at("text").get<std::string>() + " @ " + std::to_string(n.at("fire_time").get<int64_t>());
}

TEST(AppRun, RandomnessIsFreshEachRunUnlessSeeded) {
  std::set<std::string> unseeded, seeded;
  for (int run = 0; run < 4; ++run) {
    // Fresh folders for both runs keep stored state from carrying over, so a difference between
    // reminders has to come from the draw.
    TempDir a, b;
    ASSERT_EQ(RunApp("--headless --data-dir " + a.path() + " --quit-after 0.2"), 0);
    ASSERT_EQ(RunApp("--headless --seed 7 --data-dir " + b.path() + " --quit-after 0.2"), 0);
    unseeded.insert(ScheduledReminder(a.path()));
    seeded.insert(ScheduledReminder(b.path()));
  }
  EXPECT_GT(unseeded.size(), 1u) << "four unseeded runs drew the same reminder";
  EXPECT_EQ(seeded.size(), 1u) << "--seed 7 runs differ";
  // A negative seed must end in a non-zero status and not be taken as a number to seed with.
  EXPECT_NE(RunApp("--headless --seed -1 --quit-after 0.1"), 0);
}

TEST(AppRun, ASeededScriptedRunRepeatsExactly) {
  TempDir dir;
  const std::string script = dir.path() + "/fireworks.json";
  {
    // The inner scope closes the stream, so the script is complete on disk before a run opens it.
    std::ofstream out(script);
    out << R"([{"at": 6.0, "tap": "Game_13"}, {"at": 8.5, "down": [300, 600]}, {"at": 8.7, "move": [350, 650]},)"
           R"( {"at": 8.8, "up": [350, 650]}, {"at": 9.0, "down": [200, 400]}, {"at": 9.1, "up": [200, 400]}])";
  }
  // Called from three threads at once: the data folder is local to the call and the dump name
  // differs per run, so the runs do not share a file they write.
  auto dump_of_run = [&](const std::string& seed, const std::string& name) {
    TempDir data;
    const std::string dump = dir.path() + "/" + name + ".json";
    // The dump at 9.6 falls after the last scripted event (9.1) and before the quit at 9.7. EXPECT
    // is used since ASSERT needs a function returning void, and this one returns the text.
    EXPECT_EQ(RunApp("--headless --seed " + seed + " --data-dir " + data.path() + " --script " + script +
                     " --dump-scene " + dump + "@9.6 --quit-after 9.7"),
              0);
    std::string text;
    EXPECT_TRUE(engine::ReadFile(dump, &text));
    return text;
  };
  // Side by side: each run takes its ten seconds of real time.
  auto fa = std::async(std::launch::async, dump_of_run, "9", "a");
  auto fb = std::async(std::launch::async, dump_of_run, "9", "b");
  auto fc = std::async(std::launch::async, dump_of_run, "10", "c");
  const std::string a = fa.get(), b = fb.get(), c = fc.get();
  // Guards the comparisons below: without a burst in the scene, two equal dumps would prove
  // nothing about the randomness of fireworks.
  ASSERT_NE(a.find("\"FireworkBurst\""), std::string::npos) << "the script set off no firework";
  // Comparing to a bool first keeps a failure from printing two whole scene dumps.
  EXPECT_TRUE(a == b) << "two runs with --seed 9 differ";
  EXPECT_FALSE(a == c) << "another seed gives the same fireworks";
}

TEST(AppRun, QuitAfterEveryReminderHourSchedulesTomorrow) {
  // A zone where it is now 23:xx local time: every hour the reminder may draw (18 to 21) has passed.
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // At 10:xx UTC this gives (23 - 10 + 24) % 24 = 13, so TZ becomes PLM-13. At 05:xx UTC it gives
  // 18, which is beyond the largest offset in use (+14), so 24 is taken off: -6, or PLM6, where it
  // is 23:xx of the day before.
  int east = (23 - utc.tm_hour + 24) % 24;  // hours ahead of UTC
  if (east > 14) east -= 24;
  std::string tz = "TZ=PLM" + std::to_string(-east);  // POSIX offsets count west of UTC
  // Repeated because the hour is drawn at random, and a single run would try just one of them.
  for (int run = 0; run < 3; ++run) {
    TempDir dir;
    std::string output;
    ASSERT_EQ(RunAppWithOutput(tz, "--headless --data-dir " + dir.path() + " --quit-after 0.2", &output), 0) << output;
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dir.path() + "/notifications.json", &text));
    int64_t fire = nlohmann::json::parse(text)["notifications"][0]["fire_time"].get<int64_t>();
    EXPECT_GT(fire, static_cast<int64_t>(std::time(nullptr))) << text;
    // From 23:xx, tomorrow's hours 18 to 21 lie about 18 to 23 hours ahead. The lower bound
    // catches a time already past today, this one a reminder pushed on by two days.
    EXPECT_LT(fire - now, 24 * 3600) << text;
  }
}

TEST(AppRun, DeliveryWithoutASessionBusFailsAndKeepsTheReminderDue) {
  TempDir dir, runtime;
  // A normal quit comes first to produce a valid reminder file, in which just the fire time is
  // then changed.
  ASSERT_EQ(RunApp("--headless --data-dir " + dir.path() + " --quit-after 0.2"), 0);
  const std::string file = dir.path() + "/notifications.json";
  std::string text;
  ASSERT_TRUE(engine::ReadFile(file, &text));
  auto store = nlohmann::json::parse(text);
  // One hour in the past makes the reminder due at once.
  const int64_t due = static_cast<int64_t>(std::time(nullptr)) - 3600;
  store["notifications"][0]["fire_time"] = due;
  ASSERT_TRUE(engine::WriteFileAtomic(file, store.dump(2)));

  std::string output;
  // Besides the bus address and the displays, XDG_RUNTIME_DIR is pointed at an empty folder, since
  // a session bus socket can also be found there.
  int code = RunAppWithOutput("env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" +
                                  runtime.path(),
                              "--deliver-notifications --data-dir " + dir.path(), &output);
  EXPECT_NE(code, 0) << output;
  EXPECT_NE(output.find("no notification service can be reached"), std::string::npos) << output;
  EXPECT_NE(output.find("stay due"), std::string::npos) << output;
  ASSERT_TRUE(engine::ReadFile(file, &text));
  // The time must be the very one written above: a failed delivery may neither drop the reminder
  // nor move it to the next day.
  EXPECT_EQ(nlohmann::json::parse(text)["notifications"][0]["fire_time"], due);
}

TEST(AppRun, ASecondStartOnAHeldDataFolderIsRefusedAndWritesNothing) {
  TempDir dir;
  // The subshell puts the app in the background, so std::system returns while it still runs and
  // holds the folder. The app's own output is discarded, which leaves just the process id for
  // first.pid.
  std::string first = "( " + std::string(PLUMORA_BINARY) + " --headless --data-dir " + dir.path() +
                      " --quit-after 1.5 >/dev/null 2>&1 & echo $! )";
  ASSERT_EQ(std::system((first + " >" + dir.path() + "/first.pid").c_str()), 0);
  // Wait until the first app has booted and written its document.
  std::string before;
  // Waits at most 100 times 20 ms, two seconds, and stops at the first successful read.
  for (int i = 0; i < 100 && !engine::ReadFile(dir.path() + "/prefs.json", &before); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_FALSE(before.empty());
  std::string output;
  EXPECT_EQ(RunAppWithOutput("", "--headless --data-dir " + dir.path() + " --quit-after 0.2", &output), 1);
  EXPECT_NE(output.find("already running on the data folder " + dir.path()), std::string::npos) << output;
  std::string after;
  engine::ReadFile(dir.path() + "/prefs.json", &after);
  EXPECT_EQ(after, before);
  // The reminder file is written on quitting, so its absence shows both that the refused start
  // wrote none and that the first app is still running.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/notifications.json"));
  // The first app quits normally: one use counted.
  for (int i = 0; i < 300 && !std::filesystem::exists(dir.path() + "/notifications.json"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The file can appear before the process has finished quitting, hence the extra pause. The count
  // of 1 then shows that the refused start was not counted as a use.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(StoredDocument(dir.path())["info"]["seasonumber"], 1);
}

TEST(AppRun, InterruptQuitsThroughTheQuitPath) {
  TempDir dir;
  // With --preserve-status, timeout passes on the app's own status in place of 124, so the 0
  // checked below means that the app handled the interrupt and exited normally.
  std::string cmd = "timeout -s INT --preserve-status 3 " + std::string(PLUMORA_BINARY) + " --headless --data-dir " +
                    dir.path() + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(StoredDocument(dir.path())["info"]["seasonumber"], 1);
}

TEST(AppRun, GarbageDocumentIsKeptAsideAndDefaultsAreUsed) {
  TempDir dir;
  {
    std::ofstream out(dir.path() + "/prefs.json");
    // The outer file is valid JSON; just the document inside it is garbage, so this exercises the
    // inner parse.
    out << R"({"DataPlayer":"this is not a document"})";
  }
  ASSERT_EQ(RunApp("--headless --data-dir " + dir.path() + " --quit-after 3"), 0);
  auto doc = StoredDocument(dir.path());
  EXPECT_EQ(doc["info"]["sound"], true);
  EXPECT_EQ(doc["info"]["seasonumber"], 1);
  bool kept = false;
  // The name of the kept copy is pinned no further than the word "corrupt", but its content must
  // be the original text unchanged.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    std::string text;
    if (e.path().filename().string().find("corrupt") == std::string::npos) continue;
    engine::ReadFile(e.path().string(), &text);
    kept |= text == "this is not a document";
  }
  EXPECT_TRUE(kept);
}

// Finds the first object of that name in a scene dump.
const nlohmann::json* FindDumped(const nlohmann::json& objects, const std::string& name) {
  // Depth first, so a match deep inside an earlier object wins over a later sibling. The result
  // points into `objects`, which must outlive it; null means no match.
  for (const auto& o : objects) {
    if (o["name"] == name) return &o;
    if (const auto* found = FindDumped(o["children"], name)) return found;
  }
  return nullptr;
}

TEST(AppRun, ScriptedVisitToAToyIsReportedAndTheRateDialogFollows) {
  TempDir dir;
  std::string script = dir.path() + "/visit.json", dump = dir.path() + "/dump.json";
  {
    std::ofstream out(script);
    // The two taps are five seconds apart, so TimePlay should be near 5 / 60 = 0.083, between the
    // bounds 0.067 and 0.1 below. The dump at 13 leaves two seconds for the home screen to return.
    out << R"([{"at": 6.0, "tap": "Game_51"}, {"at": 11.0, "tap": "btn_Home"}])";
  }
  ASSERT_EQ(RunApp("--headless --seed 1 --data-dir " + dir.path() + " --script " + script + " --quit-after 13.5 --dump-scene " +
                   dump + "@13"),
            0);
  std::ifstream events(dir.path() + "/analytics/vendor.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(events, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "LevelStart");
  EXPECT_EQ(lines[0]["params"]["LevelName"], "Game_51");
  EXPECT_EQ(lines[1]["event"], "Level_End");
  // The end event spells its key Level_Name while the start event uses LevelName; both spellings
  // are part of what is checked.
  EXPECT_EQ(lines[1]["params"]["Level_Name"], "Game_51");
  double minutes = lines[1]["params"]["TimePlay"].get<double>();
  EXPECT_GT(minutes, 4.0 / 60);  // about five seconds, in minutes
  EXPECT_LT(minutes, 6.0 / 60);

  std::string text;
  ASSERT_TRUE(engine::ReadFile(dump, &text));
  auto scenes = nlohmann::json::parse(text);
  const nlohmann::json* rate = nullptr;
  for (const auto& scene : scenes)
    if (!rate) rate = FindDumped(scene["objects"], "DialogRate");
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ((*rate)["activeInHierarchy"], true) << "the second showing of the start view offers the rate dialog";
}

int CountLines(const std::string& text, const std::string& needle) {
  int n = 0;
  std::istringstream lines(text);
  // Adds 0 or 1 per line, so a line holding the text twice still counts once.
  for (std::string line; std::getline(lines, line);) n += line.find(needle) != std::string::npos;
  return n;
}

TEST(AppRun, AWindowRunLogsQuietly) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts Xvfb)";
  TempDir dir;
  std::string output;
  // The real audio driver (on a machine without a sound card alsa-lib has much to say), a simulated notch.
  ASSERT_EQ(RunAppWithOutput("env -u SDL_AUDIODRIVER -u PLUMORA_CONFIG_HOST PLUMORA_SAFE_AREA=0,40,700,1200",
                             "--data-dir " + dir.path() + " --quit-after 6", &output),
            0)
      << output;
  EXPECT_EQ(CountLines(output, "ALSA lib"), 0) << output;
  EXPECT_EQ(CountLines(output, "[error]"), 0) << output;
  EXPECT_LE(CountLines(output, "audio:"), 1) << output;
  EXPECT_EQ(CountLines(output, "Safe area from PLUMORA_SAFE_AREA"), 1) << output;
  // The message is expected just when the build has no host of its own; the environment override
  // was removed for the run above.
  if (RemoteController::BuildConfigHost().empty()) {
    EXPECT_EQ(CountLines(output, "[info] Remote configuration: no configuration host is set"), 1) << output;
  }
}

// Pixels are stored as three bytes each, row after row. A width of 0 is what the caller checks to
// see that no screenshot was loaded.
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
};

Image Load(const std::string& path) {
  Image img;
  int n = 0;
  // The final 3 asks for RGB whatever the file holds, so the size of px depends on width and
  // height alone; `n` receives the file's own channel count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 3);
  if (data) {
    img.px.assign(data, data + img.w * img.h * 3);
    stbi_image_free(data);
  }
  return img;
}

double Spread(const Image& img) {
  // Standard deviation of luminance: a blank frame has (almost) none.
  double sum = 0, sq = 0;
  size_t n = img.px.size() / 3;
  for (size_t i = 0; i < n; ++i) {
    double l = 0.3 * img.px[i * 3] + 0.59 * img.px[i * 3 + 1] + 0.11 * img.px[i * 3 + 2];
    sum += l;
    sq += l * l;
  }
  double mean = sum / n;
  // Rounding can push the variance of a flat image slightly below zero, and the square root would
  // then be NaN. Half black and half white gives 32512.5 - 127.5 * 127.5 = 16256.25, so a spread
  // of 127.5.
  return std::sqrt(std::max(0.0, sq / n - mean * mean));
}

TEST(AppRun, WindowShowsTheSplashThenTheHomeScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts Xvfb)";
  TempDir dir;
  std::string splash = dir.path() + "/splash.png", home = dir.path() + "/home.png";
  ASSERT_EQ(RunApp("--seed 1 --data-dir " + dir.path() + " --quit-after 8 --screenshot " + splash + "@1 --screenshot " +
                   home + "@7"),
            0);
  Image a = Load(splash), b = Load(home);
  ASSERT_GT(a.w, 0) << "no splash screenshot";
  ASSERT_GT(b.w, 0) << "no home screenshot";
  EXPECT_GT(Spread(a), 4.0);
  EXPECT_GT(Spread(b), 4.0);
  // Has to stop the test on a mismatch, because the loop below indexes both images by the size of
  // the first.
  ASSERT_EQ(a.px.size(), b.px.size());
  double diff = 0;
  for (size_t i = 0; i < a.px.size(); ++i) diff += std::abs(a.px[i] - b.px[i]);
  // The mean difference per colour byte, on a scale of 0 to 255.
  EXPECT_GT(diff / a.px.size(), 2.0) << "splash and home look the same";
}

}  // namespace
