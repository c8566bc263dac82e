#include "platform/render/render_thread.hpp"

#include "platform/engine/time_slices.hpp"
#include "platform/log/log.hpp"
#include "platform/render/frame_snapshot.hpp"
#include "platform/render/x11_frame_sink.hpp"

#include <SDL.h>
#include <dirent.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
namespace {

// Drawing gives way to input and sound: on a busy machine a press is read and its click mixed before the
// picture is drawn. This thread and the software rasteriser's workers (Mesa's llvmpipe names them
// "llvmpipe-N" and starts them with the context, on the main thread) run kDrawingNice steps nicer than the
// main thread. Lowering a priority needs no privilege; threads already that low are left as they are.
// Being nicer only shares the cores out: a waking main thread could still wait out a worker's whole slice
// (up to 6.5 ms seen), so the main thread also asks for short slices when drawing moves here.
constexpr int kDrawingNice = 10;

void LowerDrawingPriority() {
  errno = 0;
  const int main_nice = getpriority(PRIO_PROCESS, id_t(getpid()));
  if (errno != 0) return;
  const int nice = std::min(19, main_nice + kDrawingNice);
  auto lower = [nice](long tid) {
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, id_t(tid));
    if (errno == 0 && now < nice) setpriority(PRIO_PROCESS, id_t(tid), nice);
  };
  lower(syscall(SYS_gettid));
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return;
  while (const dirent* task = readdir(tasks)) {
    std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("llvmpipe-", 0) == 0) lower(std::atol(task->d_name));
  }
  closedir(tasks);
}

class RenderThread final : public RenderServer {
 public:
  explicit RenderThread(std::unique_ptr<RenderServer> inner) : inner_(std::move(inner)) {}
  ~RenderThread() override { Shutdown(); }

  RenderBackend backend() const override { return inner_->backend(); }
  bool Init(const RenderDesc& desc) override {
    Stop();
    if (!inner_->Init(desc)) return false;
    window_ = SDL_GL_GetCurrentWindow();
    context_ = SDL_GL_GetCurrentContext();
    return true;
  }
  void Shutdown() override {
    Stop();
    deferred_ = false;
    inner_->Shutdown();
    frame_ = RenderFrame{};
    snapshot_.Clear();
  }
  const std::string& error() const override {
    WaitIdle();
    return inner_->error();
  }
  std::string DeviceName() const override { return inner_->DeviceName(); }

  void Submit(const RenderFrame& frame) override;
  void SetDeferredFinish(bool deferred) override;
  bool FramePending() const override { return threaded_ ? pending_ : inner_->FramePending(); }
  bool FrameDrawn() override { return threaded_ ? !pending_ || Idle() : inner_->FrameDrawn(); }
  bool NotifyFrameDrawn(std::function<void()> drawn) override;
  void FinishFrame() override;
  bool ShowsFrames() const override { return threaded_; }
  const RenderStats& stats() const override;
  bool ReadLastFrame(TextureData& out, std::string* error) override;
  // Read back by the caller: only on the caller's thread (the render thread reads back on its own).
  bool SetReadBack(bool on) override { return !threaded_ && inner_->SetReadBack(on); }
  bool ReadsBack() const override { return !threaded_ && inner_->ReadsBack(); }
  int FramesToTake() const override { return threaded_ ? 0 : inner_->FramesToTake(); }
  bool TakeFrame(bool wait, const std::function<uint32_t*(int, int)>& pixels) override {
    return !threaded_ && inner_->TakeFrame(wait, pixels);
  }
  void SealFrame() override {
    if (!threaded_) inner_->SealFrame();
  }

 private:
  bool Start();
  void Stop();
  void Loop();
  /// Hands `job` to the render thread once it is idle; does not wait for the job.
  void Post(std::function<void()> job);
  void WaitIdle() const;
  bool Idle() const;
  /// Read back (render thread): reads the oldest frame left to show into the sink, waiting for it to be drawn
  /// when `wait`; false when none was read. PutIntoWindow shows it. A sink that fails gives way to the swap.
  bool ReadIntoSink(bool wait);
  void PutIntoWindow();
  void StopReadBack(const char* why);
  bool ShowFrame(bool wait) {
    if (!ReadIntoSink(wait)) return false;
    PutIntoWindow();
    return true;
  }
  void ShowAllFrames() {
    while (read_back_ && inner_->FramesToTake() > 0) ShowFrame(true);
  }

  std::unique_ptr<RenderServer> inner_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  FrameSnapshot snapshot_;
  RenderFrame frame_;  // the copy being drawn; written only while the render thread is idle
  bool deferred_ = false;
  bool threaded_ = false;  // the render thread runs and holds the context
  // Read back (a software rasteriser in an X11 window): each frame is read back and put into the window
  // through the sink, one frame behind; otherwise each frame is swapped.
  std::unique_ptr<X11FrameSink> sink_;
  bool read_back_ = false;
  bool shown_any_ = false;  // a frame went to the window since read back started
  bool pending_ = false;   // a frame went to the render thread and FinishFrame has not seen it yet
  mutable RenderStats stats_;

  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_, idle_;
  std::function<void()> job_;
  std::function<void()> drawn_;  // called on the render thread after each job
  bool busy_ = false;
  bool stop_ = false;
};

void RenderThread::Submit(const RenderFrame& frame) {
  if (!threaded_) {
    snapshot_.Take(frame, frame_);
    inner_->Submit(frame_);
    return;
  }
  WaitIdle();
  snapshot_.Take(frame, frame_);
  Post([this] {
    inner_->Submit(frame_);
    if (read_back_ && inner_->ReadsBack()) {
      // The frame before this one is read once drawn, and then shown. The read waits for this one's drawing
      // too (see TakeFrame), sealed or not. This one shows at the next frame or, if none comes, as soon as it
      // is drawn (Loop); the first frame is in the window when its job ends.
      const bool read = ReadIntoSink(true);
      inner_->SealFrame();
      if (read) PutIntoWindow();
      if (!shown_any_) ShowAllFrames();
    } else {
      ShowAllFrames();
      SDL_GL_SwapWindow(window_);
    }
  });
  pending_ = true;
}

void RenderThread::SetDeferredFinish(bool deferred) {
  if (deferred == deferred_) return;
  deferred_ = deferred;
  if (deferred) {
    threaded_ = Start();
    if (!threaded_) inner_->SetDeferredFinish(true);
  } else {
    Stop();
    inner_->SetDeferredFinish(false);
  }
}

bool RenderThread::NotifyFrameDrawn(std::function<void()> drawn) {
  std::lock_guard lock(mutex_);
  drawn_ = threaded_ ? std::move(drawn) : nullptr;
  return threaded_;
}

void RenderThread::FinishFrame() {
  if (!threaded_) return inner_->FinishFrame();
  WaitIdle();
  pending_ = false;
}

const RenderStats& RenderThread::stats() const {
  if (!threaded_) return inner_->stats();
  if (Idle()) stats_ = inner_->stats();  // else: those of the frame before the one being drawn
  return stats_;
}

bool RenderThread::ReadLastFrame(TextureData& out, std::string* error) {
  if (!threaded_) return inner_->ReadLastFrame(out, error);
  bool read = false;
  Post([&] {
    ShowAllFrames();  // what the window shows after the frame in flight
    read = inner_->ReadLastFrame(out, error);
  });
  WaitIdle();
  return read;
}

bool RenderThread::Start() {
  if (!window_ || !context_ || SDL_GL_MakeCurrent(window_, nullptr) != 0) return false;
  RequestShortTimeSlices();
  if (IsSoftwareRenderer(inner_->DeviceName())) sink_ = X11FrameSink::Open(window_);
  std::promise<bool> made;
  std::future<bool> made_current = made.get_future();
  stop_ = busy_ = false;
  thread_ = std::thread([this, &made] {
    pthread_setname_np(pthread_self(), "render");
    LowerDrawingPriority();
    const bool ok = SDL_GL_MakeCurrent(window_, context_) == 0;
    if (ok && sink_) read_back_ = inner_->SetReadBack(true);
    shown_any_ = false;
    made.set_value(ok);
    if (!ok) return;
    Loop();
    ShowAllFrames();
    if (read_back_) inner_->SetReadBack(false);
    read_back_ = false;
    SDL_GL_MakeCurrent(window_, nullptr);
  });
  if (made_current.get()) return true;
  Log::Warning(std::string("render: the GL context cannot move to a render thread (") + SDL_GetError() +
               "); frames are drawn on the main thread");
  thread_.join();
  sink_.reset();
  SDL_GL_MakeCurrent(window_, context_);
  return false;
}

void RenderThread::Stop() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sink_.reset();
  SDL_GL_MakeCurrent(window_, context_);
  threaded_ = false;
  drawn_ = nullptr;
  pending_ = false;  // already shown by the render thread
}

void RenderThread::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    // A frame left to show goes to the window once drawn, unless the next frame comes first: that one starts
    // drawing at once and shows this one on its way.
    while (read_back_ && !busy_ && !stop_ && inner_->FramesToTake() > 0) {
      if (wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return busy_ || stop_; })) break;
      lock.unlock();
      ShowFrame(false);
      lock.lock();
    }
    wake_.wait(lock, [this] { return busy_ || stop_; });
    if (!busy_) return;  // stopped with nothing left to do
    std::function<void()> job = std::move(job_);
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    idle_.notify_all();
    if (drawn_) drawn_();
  }
}

bool RenderThread::ReadIntoSink(bool wait) {
  if (!read_back_) return false;
  bool no_pixels = false;
  const bool taken = inner_->TakeFrame(wait, [&](int w, int h) {
    uint32_t* p = sink_->Pixels(w, h);
    no_pixels = p == nullptr;
    return p;
  });
  if (no_pixels) StopReadBack("no shared-memory image for the window");
  return taken;
}

void RenderThread::PutIntoWindow() {
  if (!read_back_) return;
  if (sink_->Put())
    shown_any_ = true;
  else
    StopReadBack("the shared-memory image cannot go to the window");
}

void RenderThread::StopReadBack(const char* why) {
  Log::Warning(std::string("render: ") + why + "; frames are swapped from now on");
  inner_->SetReadBack(false);
  read_back_ = false;
}

void RenderThread::Post(std::function<void()> job) {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
    job_ = std::move(job);
    busy_ = true;
  }
  wake_.notify_one();
}

void RenderThread::WaitIdle() const {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_; });
}

bool RenderThread::Idle() const {
  std::lock_guard lock(mutex_);
  return !busy_;
}

}  // namespace

std::unique_ptr<RenderServer> DrawOnRenderThread(std::unique_ptr<RenderServer> gl) {
  return std::make_unique<RenderThread>(std::move(gl));
}

}  // namespace engine
