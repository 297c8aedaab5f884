// KWorkerPool: a few threads that run queued jobs in the order they were queued (each job
// on whichever thread is free). For work the main thread hands off and collects later.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class KWorkerPool {
 public:
  // threads below 1 make one thread.
  explicit KWorkerPool(int32_t threads);
  // Runs the jobs still queued, then stops the threads.
  ~KWorkerPool();
  KWorkerPool(const KWorkerPool &) = delete;
  KWorkerPool &operator=(const KWorkerPool &) = delete;

  void submit(std::function<void()> job);
  int32_t threads() const { return static_cast<int32_t>(threads_.size()); }

  // The processors the system offers (at least 1).
  static int32_t processorCount();

 private:
  void run();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
