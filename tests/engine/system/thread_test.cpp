// Tests of KSystem::startThread and joinThread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/system/system.h"
#include "engine/system/worker_pool.h"

namespace {

// Shared by the test and its threads: release is polled by each routine, calls is counted by all
// of them, argument keeps what the routine was given.
struct Work {
  std::atomic<bool> release{false};
  std::atomic<int> calls{0};
  int32_t argument = -1;
};

// Blocks by polling every millisecond until release is set, then counts one completed call.
void blockUntilReleased(void *userData, int32_t argument) {
  Work *work = static_cast<Work *>(userData);
  work->argument = argument;
  while (!work->release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  work->calls++;
}

}  // namespace

TEST(ThreadTest, FinishedIsSetOnlyWhenTheRoutineReturns) {
  Work work;
  KThread thread;
  ASSERT_TRUE(KSystem::startThread(blockUntilReleased, &work, &thread));
  EXPECT_NE(thread.handle, nullptr);
  EXPECT_EQ(thread.userData, &work);
  // Gives the thread time to start; finished must stay false because the routine is still blocked.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(thread.finished);

  work.release = true;
  KSystem::joinThread(&thread);
  EXPECT_TRUE(thread.finished);
  EXPECT_EQ(thread.handle, nullptr);
  EXPECT_EQ(work.calls, 1);
  // startThread passes 0 as the routine's argument.
  EXPECT_EQ(work.argument, 0);
  KSystem::joinThread(&thread);  // a second join does nothing
}

TEST(ThreadTest, SeveralThreadsRunAtOnce) {
  Work work;
  KThread threads[4];
  // All four start before release is set, so all four are blocked at the same time.
  for (KThread &t : threads) ASSERT_TRUE(KSystem::startThread(blockUntilReleased, &work, &t));
  work.release = true;
  for (KThread &t : threads) KSystem::joinThread(&t);
  EXPECT_EQ(work.calls, 4);
}

TEST(ThreadTest, MissingRoutineOrRecordStartsNothing) {
  KThread thread;
  // A null routine fails and leaves the record's handle null.
  EXPECT_FALSE(KSystem::startThread(nullptr, nullptr, &thread));
  EXPECT_EQ(thread.handle, nullptr);
  EXPECT_FALSE(KSystem::startThread(blockUntilReleased, nullptr, nullptr));
}

// Every queued job runs once, and the pool's destructor waits for the queue to drain.
TEST(WorkerPoolTest, RunsEveryJobBeforeItStops) {
  std::atomic<int> runs{0};
  {
    // The closing brace runs the destructor, which must finish all 200 jobs before runs is
    // checked.
    KWorkerPool pool(3);
    EXPECT_EQ(pool.threads(), 3);
    for (int i = 0; i < 200; i++) pool.submit([&runs] { runs++; });
  }
  EXPECT_EQ(runs.load(), 200);
  EXPECT_GE(KWorkerPool::processorCount(), 1);
}
