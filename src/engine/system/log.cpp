// The engine log: timestamped lines kept in memory, or written to a log file, optionally
// mirrored to standard error.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "engine/system/system.h"

namespace {

// The lock guards memory, file and console together; memory only grows while no file is open.
struct LogState {
  std::mutex lock;  // worker threads (sound, video) log too
  std::string memory;
  FILE *file = nullptr;
  bool console = false;
};

// A function-local static is built on first use, so log calls made during static initialisation,
// such as the one in KSystem::init, find it ready.
LogState &state() {
  static LogState s;
  return s;
}

// Set per thread by captureThreadLog; while set, logv appends that thread's messages here without
// a timestamp and without taking the lock.
thread_local std::string *tCapture = nullptr;

}  // namespace

void KSystem::log(const char *format, ...) {
  va_list args;
  va_start(args, format);
  logv(format, args);
  va_end(args);
}

void KSystem::logv(const char *format, va_list args) {
  char message[2048];
  vsnprintf(message, sizeof message, format, args);
  if (tCapture) {
    tCapture->append(message).push_back('\n');
    return;
  }

  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  char line[2048 + 16];
  int length = snprintf(line, sizeof line, "%02d:%02d:%02d: %s\n", local.tm_hour, local.tm_min,
                        local.tm_sec, message);
  if (length < 0) return;
  // snprintf returns the length it would have needed, so it is clamped to what the buffer holds
  // before writing.
  if (length >= static_cast<int>(sizeof line)) length = sizeof line - 1;

  LogState &s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file) {
    fwrite(line, 1, length, s.file);
    fflush(s.file);
  } else {
    // The memory log never exceeds kLogMemorySize: with 8180 bytes used a 30-byte line keeps its
    // first 12, and once full every later line is dropped.
    size_t room = kLogMemorySize - s.memory.size();
    s.memory.append(line, std::min<size_t>(room, length));
  }
  if (s.console) {
    fwrite(line, 1, length, stderr);
    fflush(stderr);
  }
}

void KSystem::captureThreadLog(std::string *sink) { tCapture = sink; }

// Each piece is passed through "%.*s", so percent signs in captured text are not read as formats;
// "a\nb\n" gives two lines. On a thread with a capture set, the lines go back into its sink.
void KSystem::replayLog(const std::string &lines) {
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    log("%.*s", static_cast<int>(end - start), lines.c_str() + start);
    start = end + 1;
  }
}

void KSystem::setConsoleLog(bool on) {
  LogState &s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  s.console = on;
}

bool KSystem::setLogFile(const char *path) {
  LogState &s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file) fclose(s.file);
  // Close-on-exec: programs started by openDocument must not inherit the log.
  s.file = path ? fopen(path, "we") : nullptr;
  // True for an opened file or a null path; false only when a given path could not be opened.
  return s.file != nullptr || !path;
}

std::string KSystem::getMemoryLog() {
  LogState &s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.memory;
}

void KSystem::clearMemoryLog() {
  LogState &s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  s.memory.clear();
}
