// KWorkerPool: the job queue and its threads.
#include "engine/system/worker_pool.h"

#include <system_error>

#include "engine/system/system.h"

// A thread that fails to start ends the loop, so the pool may run with fewer threads than asked,
// or with none; submit then runs each job on the caller's thread.
KWorkerPool::KWorkerPool(int32_t threads) {
  if (threads < 1) threads = 1;
  for (int32_t i = 0; i < threads; i++) {
    try {
      threads_.emplace_back([this] { run(); });
    } catch (const std::system_error &error) {
      KSystem::log("System: cannot start thread: %s, ERROR", error.what());
      break;
    }
  }
}

KWorkerPool::~KWorkerPool() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Set under the lock so that a thread between its predicate check and its wait cannot miss it.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread &thread : threads_) thread.join();
}

// Without a thread (none could start) the job runs at once on the caller's.
void KWorkerPool::submit(std::function<void()> job) {
  if (threads_.empty()) return job();
  {
    std::lock_guard<std::mutex> guard(lock_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void KWorkerPool::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
      // The queue is empty here only when stopping, so every job queued before destruction runs
      // before its thread returns.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // The job runs outside the lock, so other threads can take further jobs meanwhile.
    job();
  }
}

int32_t KWorkerPool::processorCount() {
  unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int32_t>(count) : 1;
}
