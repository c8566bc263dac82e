// The real executable against hostile data folders and environments: every
// run must end on its own, keep or set aside what the user had, and say what
// went wrong.
#include "platform/prefs/data_dir.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A code of -1 stands for a shell that did not exit normally.
struct AppResult {
  int code = -1;
  std::string output;
};

/// Runs the app with `args` (a 20 s time-out kills a hang), capturing stdout and stderr.
AppResult RunApp(const std::string& args, const std::string& env = "") {
  TempDir out_dir;
  std::string out = out_dir.path() + "/out.txt";
  // KILL cannot be caught or ignored, so even a stuck app ends. timeout then reports a non-zero
  // status, which fails the checks for 0.
  std::string cmd = env + " timeout -s KILL 20 " + std::string(PLUMORA_BINARY) + " " + args + " >" + out + " 2>&1";
  int status = std::system(cmd.c_str());
  AppResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  engine::ReadFile(out, &r.output, 64u << 20);
  return r;
}

void Write(const std::string& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // app starts.
  std::ofstream(path, std::ios::binary) << text;
}

// Matches a part of the name, since the files set aside may carry a suffix; subfolders are not
// searched.
int CountMatching(const std::string& dir, const std::string& part) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) ++n;
  return n;
}

nlohmann::json StoredInfo(const std::string& dir) {
  std::string text;
  EXPECT_TRUE(engine::ReadFile(dir + "/prefs.json", &text));
  auto prefs = nlohmann::json::parse(text);
  return nlohmann::json::parse(prefs.at("DataPlayer").get<std::string>())["info"];
}

std::string Headless(const std::string& dir, double seconds = 2) {
  // std::to_string writes six decimals, so 2 becomes 2.000000 on the command line.
  return "--headless --data-dir " + dir + " --quit-after " + std::to_string(seconds);
}

TEST(HostileFiles, DeeplyNestedFilesAreSetAsideNotCrashedOn) {
  // Balanced and therefore valid JSON, but 100,000 levels deep, enough to exhaust the stack of a
  // parser that recurses without a limit.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The cases put the nesting at three places: in the preferences file itself, in the document
  // held as a string inside it, and in the notification store. `kept_as` is the name part expected
  // for the copy set aside.
  struct Case {
    const char* file;
    std::string text;
    const char* kept_as;
  } cases[] = {
      {"prefs.json", "{\"x\":" + deep + "}", "prefs.corrupt"},
      {"prefs.json", nlohmann::json({{"DataPlayer", deep}}).dump(), "DataPlayer.corrupt"},
      {"notifications.json", "{\"channels\":" + deep + "}", "notifications.corrupt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kept_as);
    TempDir dir;
    Write(dir.path() + "/" + c.file, c.text);
    AppResult r = RunApp(Headless(dir.path()));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("nested more than 64 levels"), std::string::npos) << r.output;
    EXPECT_EQ(CountMatching(dir.path(), c.kept_as), 1);
    // A count of 1 shows that the run carried on from defaults and could still save.
    EXPECT_EQ(StoredInfo(dir.path())["seasonumber"], 1);
  }
  TempDir dir;
  Write(dir.path() + "/script.json", deep);
  AppResult r = RunApp(Headless(dir.path()) + " --script " + dir.path() + "/script.json");
  // A bad script is reported but does not fail the run.
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("the script is refused"), std::string::npos) << r.output;
}

TEST(HostileFiles, FifosDevicesAndHugeFilesAreNeverRead) {
  for (const char* name : {"prefs.json", "notifications.json"}) {
    SCOPED_TRACE(name);
    {
      TempDir dir;
      // Opening a FIFO for reading blocks until a writer comes, and none ever does here.
      ASSERT_EQ(mkfifo((dir.path() + "/" + name).c_str(), 0600), 0);
      AppResult r = RunApp(Headless(dir.path()));
      EXPECT_EQ(r.code, 0) << r.output;  // a hang would be killed by the time-out
      EXPECT_NE(r.output.find("is not a regular file"), std::string::npos) << r.output;
    }
    {
      TempDir dir;
      // /dev/zero never reaches an end, and the link means that the type of the target matters,
      // not that of the directory entry.
      ASSERT_EQ(symlink("/dev/zero", (dir.path() + "/" + name).c_str()), 0);
      AppResult r = RunApp(Headless(dir.path()));
      EXPECT_EQ(r.code, 0) << r.output;
      EXPECT_EQ(CountMatching(dir.path(), "corrupt"), 0);  // nothing copied from the device
    }
  }
  TempDir dir;
  // 5 << 20 is 5,242,880 letters, above the limit of 4,194,304 (4 << 20) named in the message.
  Write(dir.path() + "/prefs.json", "{\"x\":\"" + std::string(5u << 20, 'a') + "\"}");
  AppResult r = RunApp(Headless(dir.path()));
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("more than the 4194304"), std::string::npos) << r.output;
  EXPECT_EQ(CountMatching(dir.path(), "prefs.oversized-"), 1);  // set aside, not overwritten
}

TEST(HostileFiles, DataFolderIsPrivateAndStaleTemporariesAreRemoved) {
  TempDir parent;
  std::string dir = parent.path() + "/data";
  // Created with 0755 on purpose: the app has to tighten a folder that already exists, not just
  // create new ones privately.
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  Write(dir + "/prefs.json.tmp999999", "left by a kill");  // no such process
  // The suffix is a process id. The parent of the test is alive during the run, so its temporary
  // must be left alone.
  Write(dir + "/prefs.json.tmp" + std::to_string(getppid()), "a live writer's");
  AppResult r = RunApp(Headless(dir));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(dir + "/prefs.json.tmp999999"));
  EXPECT_TRUE(fs::exists(dir + "/prefs.json.tmp" + std::to_string(getppid())));
  struct stat st {};
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (const char* file : {"prefs.json", "notifications.json", "crashes"}) {
    ASSERT_EQ(stat((dir + "/" + file).c_str(), &st), 0) << file;
    // The mask 0077 picks the group and other bits; the owner's bits are left open because
    // "crashes" and the files may differ in them.
    EXPECT_EQ(st.st_mode & 0077, 0u) << file;
  }
}

TEST(HostileFiles, TornAnalyticsLineIsFollowedByAFreshLine) {
  TempDir dir;
  fs::create_directories(dir.path() + "/analytics");
  // Stops in the middle of an event, with no closing brace and no newline.
  Write(dir.path() + "/analytics/vendor.jsonl", "{\"time\":\"2026-01-01T00:00:00.000Z\",\"event\":\"LevelSt");
  std::string script = dir.path() + "/s.json";
  Write(script, R"([{"at": 6.5, "tap": "Game_63"}])");
  AppResult r = RunApp("--headless --data-dir " + dir.path() + " --quit-after 8 --script " + script);
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(dir.path() + "/analytics/vendor.jsonl");
  std::string line;
  std::getline(in, line);
  // "LevelSt" has 7 letters, so finding it at size - 7 means that the line still ends there. An
  // event appended straight after it would make the line longer.
  EXPECT_EQ(line.find("LevelSt"), line.size() - 7);  // the torn line stays as it was
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(HostileFiles, CrashDuringStartUpSetsTheFilesAsideOnce) {
  TempDir dir;
  Write(dir.path() + "/prefs.json", R"({"DataPlayer":"{}"})");
  // A fatal signal in the first frames, as a crash in reading a file would raise. The moment it lands
  // depends on the machine's speed: try a few.
  for (const char* at : {"0.3", "0.2", "0.45", "0.1"}) {
    std::string crash = std::string("timeout -s SEGV ") + at + " " + PLUMORA_BINARY + " --headless --data-dir " +
                        dir.path() + " >/dev/null 2>&1";
    int status = std::system(crash.c_str());
    // A run that timeout had to signal does not give 0, so a 0 here would mean that the app ended
    // by itself before the signal.
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A non-empty mark shows that the crash was recorded as one during start-up. The loop stops
    // there, so that a further try cannot use up the mark before the run below does.
    if (fs::exists(dir.path() + "/.start-up.crashed") && fs::file_size(dir.path() + "/.start-up.crashed") > 0) break;
  }
  ASSERT_GT(fs::file_size(dir.path() + "/.start-up.crashed"), 0u);
  AppResult r = RunApp(Headless(dir.path()));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("crashed during its start-up last time"), std::string::npos) << r.output;
  EXPECT_EQ(CountMatching(dir.path(), "prefs.crash-loop-"), 1);
  // The mark is gone after one recovery, so the same crash is not acted on twice.
  EXPECT_FALSE(fs::exists(dir.path() + "/.start-up.crashed"));
  // A kill leaves no mark: nothing is set aside after it.
  std::string kill = "timeout -s KILL 0.15 " + std::string(PLUMORA_BINARY) + " --headless --data-dir " + dir.path() +
                     " >/dev/null 2>&1";
  // Only a failure to launch the shell matters here, as the killed run itself is meant to end
  // badly.
  ASSERT_NE(std::system(kill.c_str()), -1);
  AppResult after_kill = RunApp(Headless(dir.path()));
  EXPECT_EQ(after_kill.output.find("crashed during"), std::string::npos) << after_kill.output;
  EXPECT_EQ(CountMatching(dir.path(), "prefs.crash-loop-"), 1);
}

TEST(HostileEnvironment, BadCommandLinesAndOutputsAreErrors) {
  TempDir dir;
  // The escaped quotes pass a real empty argument through the shell. Without them --quit-after
  // would be taken as the folder name.
  AppResult empty = RunApp("--headless --data-dir \"\" --quit-after 1");
  EXPECT_EQ(empty.code, 2);
  EXPECT_NE(empty.output.find("--data-dir needs a folder"), std::string::npos) << empty.output;

  AppResult no_display = RunApp("--data-dir " + dir.path() + " --quit-after 1", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_NE(no_display.code, 0);
  EXPECT_NE(no_display.output.find("--headless to run without a window"), std::string::npos) << no_display.output;

  AppResult bad_out = RunApp(Headless(dir.path(), 1) + " --dump-scene /nonexistent/dir/d.json@0.5");
  // The error line is what is checked here, not the exit status.
  EXPECT_NE(bad_out.output.find("[error] Scene dump /nonexistent/dir/d.json not written"), std::string::npos)
      << bad_out.output;
}

TEST(HostileEnvironment, TerminateDuringStartUpQuitsThroughTheQuitPath) {
  TempDir dir;
  // The signal lands within the first frames of the boot scene.
  std::string cmd = "timeout -s TERM --preserve-status 0.3 " + std::string(PLUMORA_BINARY) + " --headless --data-dir " +
                    dir.path() + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A status of 0 alone could come from an early exit; the reminder file shows that the quit path
  // did its work.
  EXPECT_TRUE(fs::exists(dir.path() + "/notifications.json"));
}

}  // namespace
