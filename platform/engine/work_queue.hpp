// A queue of jobs for a few worker threads started as jobs come: jobs start in
// the order they were pushed, a job no worker has started can be taken back
// (to run it on the caller instead, or to drop it), and the workers sleep while
// there is nothing to do. The sound library's renders and the home grid's card
// pictures run on one each.
#pragma once

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

template <class Job>
class WorkQueue {
 public:
  struct Desc {
    /// Runs one job on a worker (without the queue's lock held).
    std::function<void(Job&)> run;
    unsigned max_workers = 1;
    /// Niceness of the workers (10: behind the app's own threads when the cores are busy; 0: as the caller).
    int nice = 0;
  };

  explicit WorkQueue(Desc desc) : desc_(std::move(desc)) {}
  ~WorkQueue() { Stop(); }
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  /// Queues `job`; starts a worker while fewer than max_workers run and fewer run than jobs wait.
  void Push(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(job));
      if (workers_.size() < desc_.max_workers && workers_.size() < queue_.size() + busy_)
        workers_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
  }

  /// The first queued job that `accept` takes, off the queue (no worker will run it); nothing if none.
  template <class Accept>
  std::optional<Job> TakeIf(Accept accept) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (accept(static_cast<const Job&>(*it))) {
        std::optional<Job> job(std::move(*it));
        queue_.erase(it);
        return job;
      }
    return std::nullopt;
  }

  /// Drops every queued job (the running ones finish).
  void Clear() {
    std::deque<Job> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      dropped.swap(queue_);
      if (busy_ == 0) idle_.notify_all();
    }
  }

  /// Blocks until no job is queued or running.
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && busy_ == 0); });
  }

  /// Lets the workers finish the jobs they run and joins them; returns the queued jobs, which no worker runs.
  /// Later pushes start new workers.
  std::vector<Job> Stop() {
    std::vector<Job> dropped;
    std::vector<std::thread> joining;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      dropped.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
      queue_.clear();
      joining.swap(workers_);
    }
    wake_.notify_all();
    idle_.notify_all();
    for (std::thread& t : joining) t.join();
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
    return dropped;
  }

 private:
  void Work() {
    if (desc_.nice != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), desc_.nice);
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      std::optional<Job> job(std::move(queue_.front()));
      queue_.pop_front();
      ++busy_;
      lock.unlock();
      desc_.run(*job);
      job.reset();  // what the job holds goes outside the lock
      lock.lock();
      if (--busy_ == 0 && queue_.empty()) idle_.notify_all();
    }
  }

  Desc desc_;
  std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  std::condition_variable idle_;  // nothing queued or running
  std::deque<Job> queue_;
  std::vector<std::thread> workers_;
  unsigned busy_ = 0;  // jobs a worker runs
  bool stopping_ = false;
};

}  // namespace engine
