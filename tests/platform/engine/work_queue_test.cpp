// WorkQueue: jobs run on the workers in order, a job no worker has started can
// be taken back or is handed back by Stop, and WaitIdle waits for the running one.
#include "platform/engine/work_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(WorkQueueTest, QueuedJobsCanBeTakenBackAndStopHandsBackTheUnstarted) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::mutex mutex;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::atomic<bool> first_started{false};
  WorkQueue<int> queue({.run = [&](int& job) {
    if (job == 0) {
      first_started = true;
      open.wait();  // holds the one worker, so the rest stay queued
    }
    std::lock_guard<std::mutex> lock(mutex);
    ran.push_back(job);
    threads.push_back(std::this_thread::get_id());
  }});
  for (int j = 0; j < 5; ++j) queue.Push(j);
  while (!first_started) std::this_thread::yield();

  EXPECT_EQ(queue.TakeIf([](int j) { return j == 2; }), 2);
  EXPECT_EQ(queue.TakeIf([](int j) { return j == 0; }), std::nullopt) << "a started job stays with its worker";
  gate.set_value();
  queue.WaitIdle();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 3, 4})) << "in order, one worker";
  EXPECT_NE(threads[0], std::this_thread::get_id());

  // Stop lets the running job finish and returns the queued ones; a later push starts a worker again.
  std::promise<void> gate2;
  std::shared_future<void> open2 = gate2.get_future().share();
  std::vector<int> ran2;
  WorkQueue<int> held({.run = [&](int& job) {
    if (job == 10) {
      first_started = true;
      open2.wait();
    }
    std::lock_guard<std::mutex> lock(mutex);
    ran2.push_back(job);
  }});
  first_started = false;
  held.Push(10);
  held.Push(11);
  held.Push(12);
  while (!first_started) std::this_thread::yield();
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate2.set_value();
  });
  EXPECT_EQ(held.Stop(), (std::vector<int>{11, 12}));
  opener.join();
  held.Push(13);
  held.WaitIdle();
  EXPECT_EQ(ran2, (std::vector<int>{10, 13}));
}

}  // namespace
}  // namespace engine
