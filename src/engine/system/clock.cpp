// The millisecond clock: a steady clock counted from KSystem::init.
#include <chrono>

#include "engine/system/system.h"
#include "engine/system/system_state.h"

namespace system_state {

void startClock() {
  // This restarts the count so that getMilliseconds measures from this call.
  clockStart() = std::chrono::steady_clock::now();
  KSystem::log("System: using high-performance counter");
}

std::chrono::steady_clock::time_point &clockStart() {
  // The start is set on first use, so a call before startClock counts from that first call.
  static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}

}  // namespace system_state

uint32_t KSystem::getMilliseconds() {
  auto elapsed = std::chrono::steady_clock::now() - system_state::clockStart();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // The value is truncated to 32 bits, so it wraps after 2^32 ms, about 49.7 days.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}
