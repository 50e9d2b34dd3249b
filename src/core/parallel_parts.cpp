#include "core/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pk {

namespace {

std::atomic<int> most_parts{0};
// Set while this thread works a part: parts asked for inside one are worked in place.
thread_local bool in_part = false;

int Processors() {
  // Asked once: the count is read from the system's files at every call.
  static const int processors = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
  return processors;
}

// Threads kept from the first use to the end of the program: starting a thread costs as
// much as a part is worth, and a paint asks several times. The caller takes parts too, so
// a job ends no later than the caller could end it alone, however late the threads wake.
class PartPool {
 public:
  static PartPool& Instance() {
    static PartPool pool;
    return pool;
  }

  ~PartPool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // False when a job is already running (another caller, or a part asking for parts).
  bool TryRun(int parts, const std::function<void(int)>& body) {
    std::unique_lock job(busy_, std::try_to_lock);
    if (!job.owns_lock()) return false;
    StartThreads();
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    {
      std::lock_guard lock(mutex_);
      body_ = &body;
      failures_ = &failures;
      parts_ = parts;
      next_ = 0;
      done_ = 0;
      open_ = true;
      ++job_;
    }
    // As many threads as there are parts besides the caller's; waking more only adds
    // threads for the job to wait on.
    for (int part = 1; part < parts; ++part) wake_.notify_one();
    TakeParts();
    {
      std::unique_lock lock(mutex_);
      ended_.wait(lock, [&] { return done_ == parts_ && active_ == 0; });
      open_ = false;  // a thread waking late leaves this job alone
    }
    for (const std::exception_ptr& failure : failures)
      if (failure) std::rethrow_exception(failure);
    return true;
  }

 private:
  PartPool() = default;

  void StartThreads() {
    if (started_) return;
    started_ = true;
    for (int t = 1; t < Processors(); ++t) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // fewer threads: the caller takes more parts
      }
    }
  }

  void Work() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (open_ && job_ != seen); });
      if (stop_) return;
      seen = job_;
      ++active_;
      lock.unlock();
      TakeParts();
      lock.lock();
      if (--active_ == 0 && done_ == parts_) ended_.notify_all();
    }
  }

  void TakeParts() {
    int finished = 0;
    for (int part; (part = next_.fetch_add(1, std::memory_order_relaxed)) < parts_; ++finished) {
      try {
        in_part = true;
        (*body_)(part);
        in_part = false;
      } catch (...) {
        in_part = false;
        (*failures_)[static_cast<std::size_t>(part)] = std::current_exception();
      }
    }
    if (finished == 0) return;
    std::lock_guard lock(mutex_);
    done_ += finished;
    if (done_ == parts_ && active_ == 0) ended_.notify_all();
  }

  std::mutex busy_;  // one job at a time
  bool started_ = false;
  std::vector<std::thread> threads_;

  std::mutex mutex_;
  std::condition_variable wake_, ended_;
  bool stop_ = false;
  bool open_ = false;  // a job is running and threads may join it
  std::uint64_t job_ = 0;
  int active_ = 0;  // threads inside the job
  // The job: set under the mutex before it opens, read by the threads that joined it.
  const std::function<void(int)>* body_ = nullptr;
  std::vector<std::exception_ptr>* failures_ = nullptr;
  int parts_ = 0;
  std::atomic<int> next_{0};
  int done_ = 0;
};

}  // namespace

int PartsFor(std::int64_t size, std::int64_t least) {
  const int most = most_parts.load(std::memory_order_relaxed);
  const std::int64_t fit = least > 0 ? size / least : size;
  return static_cast<int>(std::clamp<std::int64_t>(fit, 1, most > 0 ? most : Processors()));
}

void RunParts(int parts, const std::function<void(int part)>& body) {
  if (parts > 1 && !in_part && PartPool::Instance().TryRun(parts, body)) return;
  std::exception_ptr failure;
  for (int part = 0; part < std::max(parts, 1); ++part) {
    try {
      body(part);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void SetMostParts(int most) {
  most_parts.store(std::max(most, 0), std::memory_order_relaxed);
}

}  // namespace pk
