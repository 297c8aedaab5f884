// Tests of what KSystem::init sets up before main: system description, clock, data path.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/system/system.h"

namespace {

// The log as it stood right after start-up, before any test cleared it.
const std::string startupLog = (KSystem::init(), KSystem::getMemoryLog());

}  // namespace

TEST(SystemInitTest, IdentifiesLinuxAndLogsStartUp) {
  struct utsname name {};
  ASSERT_EQ(uname(&name), 0);
  EXPECT_EQ(KSystem::getOSIdentifier(), 0);
  EXPECT_NE(std::string(KSystem::getOSName()).find(name.release), std::string::npos);
  EXPECT_NE(startupLog.find(std::string("System: running on ") + KSystem::getOSName()),
            std::string::npos) << startupLog;
  EXPECT_NE(startupLog.find("System: using high-performance counter"), std::string::npos);
  EXPECT_NE(startupLog.find(std::string("System: data path is ")), std::string::npos);
  EXPECT_NE(KSystem::getDataPath()[0], 0);
}

TEST(SystemInitTest, MillisecondClockAdvances) {
  uint32_t start = KSystem::getMilliseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  uint32_t elapsed = KSystem::getMilliseconds() - start;
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 10000u);
}
