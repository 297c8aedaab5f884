// Worker threads: startThread and joinThread on std::thread.
#include <system_error>
#include <thread>

#include "engine/system/system.h"

bool KSystem::startThread(void (*routine)(void *userData, int32_t argument), void *userData,
                          KThread *thread) {
  if (!thread || !routine) return false;
  thread->routine = routine;
  thread->userData = userData;
  thread->argument = 0;
  thread->finished = false;
  try {
    // The record belongs to the caller, who keeps it until the thread is joined or finished;
    // the thread only writes the finished flag, after the routine returns.
    thread->handle = new std::thread([routine, userData, thread] {
      routine(userData, 0);
      thread->finished = true;
    });
  } catch (const std::system_error &error) {
    thread->handle = nullptr;
    log("System: cannot start thread: %s, ERROR", error.what());
    return false;
  }
  return true;
}

void KSystem::joinThread(KThread *thread) {
  if (!thread || !thread->handle) return;
  std::thread *handle = static_cast<std::thread *>(thread->handle);
  if (handle->get_id() == std::this_thread::get_id()) {
    handle->detach();  // a thread cannot wait for itself
  } else {
    handle->join();
  }
  delete handle;
  thread->handle = nullptr;
}
