// The real executable killed with SIGKILL at random moments (during start-up,
// play, saves and the quit path), hundreds of times over a few data folders.
// After every kill the stored document must still parse and keep its use
// count, the daily reminder must be there once a quit has finished, and no
// analytics event may be merged into a torn line.
#include "platform/prefs/data_dir.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct ChainResult {
  int runs = 0, kills = 0, losses = 0;
  std::vector<std::string> problems;
};

/// Starts the app, kills it after `kill_after` seconds unless it ended; true when the kill landed.
bool RunAndKill(const std::vector<std::string>& args, double kill_after, int* exit_code) {
  std::vector<char*> argv;
  std::string exe = PLUMORA_BINARY;
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) return false;
  posix_spawn_file_actions_destroy(&actions);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kill_after);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

/// Checks the folder after a run; `uses` is the largest use count seen so far, `quit_done` whether a quit
/// has ever finished here.
void CheckFolder(const std::string& dir, int* uses, bool quit_done, ChainResult* r) {
  auto problem = [&](const std::string& what) {
    ++r->losses;
    r->problems.push_back(dir + ": " + what);
  };
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("corrupt") != std::string::npos) problem("a file was found corrupt");
  std::string text;
  if (engine::ReadFile(dir + "/prefs.json", &text)) {
    try {
      auto prefs = nlohmann::json::parse(text);
      if (prefs.contains("DataPlayer")) {
        int now = nlohmann::json::parse(prefs["DataPlayer"].get<std::string>())["info"]["seasonumber"].get<int>();
        if (now < *uses) problem("the use count went back from " + std::to_string(*uses) + " to " + std::to_string(now));
        *uses = std::max(*uses, now);
      } else if (*uses > 0) {
        problem("the document is gone");
      }
    } catch (const std::exception& e) {
      problem(std::string("prefs.json does not parse: ") + e.what());
    }
  } else if (*uses > 0) {
    problem("prefs.json is gone");
  }
  if (quit_done) {
    std::string reminders;
    try {
      if (!engine::ReadFile(dir + "/notifications.json", &reminders)) throw std::runtime_error("missing");
      auto j = nlohmann::json::parse(reminders);
      if (j["notifications"].size() != 1) problem("the reminder count is " + std::to_string(j["notifications"].size()));
    } catch (const std::exception& e) {
      problem(std::string("no daily reminder: ") + e.what());
    }
  }
  for (const char* log : {"/analytics/vendor.jsonl", "/analytics/sdk.jsonl"}) {
    std::ifstream in(dir + log);
    std::string line;
    while (std::getline(in, line)) {
      size_t first = line.find("{\"time\"");
      if (first != std::string::npos && line.find("{\"time\"", first + 1) != std::string::npos)
        problem(std::string(log) + " has two events on one line: " + line);
    }
  }
}

/// `runs` kill-or-finish runs on one folder. `play` runs visit a toy (analytics), the others are short.
ChainResult Chain(unsigned seed, int runs, bool play) {
  TempDir dir;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  ChainResult r;
  int uses = 0;
  bool quit_done = false;
  std::string script = dir.path() + "/visit.json";
  std::ofstream(script) << R"([{"at": 6.3, "tap": "Game_63"}, {"at": 6.8, "tap": "btn_Home"}])";
  for (int i = 0; i < runs; ++i) {
    double quit_after = play ? 7.2 : 0.4 + 0.8 * unit(rng);
    // Some runs end on their own; of the others, half are killed about when the quit path runs (the
    // process may lag behind its clock), the rest anywhere in the run, start-up included.
    double pick = unit(rng), kill_after;
    if (pick < 0.15)
      kill_after = quit_after + 10;
    else if (pick < 0.55)
      kill_after = quit_after + 0.3 * unit(rng);
    else
      kill_after = (quit_after + 0.2) * unit(rng);
    if (play) kill_after = pick < 0.2 ? 20 : 6.0 + 1.5 * unit(rng);
    std::vector<std::string> args{"--headless", "--data-dir", dir.path(), "--quit-after", std::to_string(quit_after),
                                  "--seed", std::to_string(seed + i)};
    if (play) args.insert(args.end(), {"--script", script});
    int code = -1;
    bool killed = RunAndKill(args, kill_after, &code);
    ++r.runs;
    if (killed) {
      ++r.kills;
    } else if (code == 0) {
      quit_done = true;
    } else {
      r.problems.push_back("a run ended with status " + std::to_string(code));
    }
    CheckFolder(dir.path(), &uses, quit_done, &r);
  }
  return r;
}

TEST(KillTest, RandomKillsNeverLoseOrCorruptWhatIsStored) {
  struct Plan {
    int runs;
    bool play;
  };
  const std::vector<Plan> plans{{45, false}, {45, false}, {45, false}, {45, false},
                                {45, false}, {45, false}, {6, true},   {6, true}};
  std::vector<ChainResult> results(plans.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < plans.size(); ++i)
    threads.emplace_back([&, i] { results[i] = Chain(1000 + 97 * static_cast<unsigned>(i), plans[i].runs, plans[i].play); });
  for (auto& t : threads) t.join();
  ChainResult total;
  for (const auto& r : results) {
    total.runs += r.runs;
    total.kills += r.kills;
    total.losses += r.losses;
    for (const auto& p : r.problems) ADD_FAILURE() << p;
  }
  std::printf("kill test: %d runs, %d killed by SIGKILL, %d losses\n", total.runs, total.kills, total.losses);
  EXPECT_EQ(total.losses, 0);
  // The kills did land. Kills timed near the quit path miss on a fast machine (the run is already over),
  // but nearly all of those picked inside the run land: they are 45 % of the short runs and most visits.
  EXPECT_GE(total.kills, total.runs / 4);
  EXPECT_LT(total.kills, total.runs);      // and some runs got to finish
}

}  // namespace
