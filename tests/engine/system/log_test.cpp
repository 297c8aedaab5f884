// Tests of the engine log: line format, local time, the cut, the memory cap, file and console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "engine/system/system.h"
#include "scratch.h"

namespace {

// Every test starts with an empty memory log, and TearDown closes the log file, stops console
// mirroring and rereads the zone, so no test leaks its setup into the next.
class LogTest : public testing::Test {
 protected:
  void SetUp() override { KSystem::clearMemoryLog(); }
  void TearDown() override {
    KSystem::setLogFile(nullptr);
    KSystem::setConsoleLog(false);
    KSystem::clearMemoryLog();
    tzset();  // a test may have changed TZ
  }
};

// True when text is one log line "HH:MM:SS: message\n".
bool isLogLine(const std::string &text, const std::string &message) {
  // A line is the 8-character clock, ": " (10 characters in all), the message and a newline.
  if (text.size() != 10 + message.size() + 1 || text.compare(8, 2, ": ") != 0) return false;
  // Positions 0-1, 3-4 and 6-7 hold the hour, minute and second digits.
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return text[2] == ':' && text[5] == ':' && text.compare(10, std::string::npos, message + "\n") == 0;
}

// Formats a time as HH:MM:SS in the local zone or in UTC.
std::string clockText(time_t when, bool local) {
  struct tm parts {};
  if (local) localtime_r(&when, &parts);
  else gmtime_r(&when, &parts);
  char text[16];
  snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

}  // namespace

TEST_F(LogTest, LineIsLocalTimeThenMessage) {
  // A zone far from UTC, so that a UTC timestamp would not match.
  EnvironmentOverride env;
  // A half-hour offset makes even the minutes of the UTC clock differ from local time.
  env.set("TZ", "XST-5:30");
  tzset();
  time_t before = time(nullptr);
  KSystem::log("Game: %s %d", "value", 42);
  time_t after = time(nullptr);
  std::string line = KSystem::getMemoryLog();

  ASSERT_TRUE(isLogLine(line, "Game: value 42")) << line;
  std::string stamp = line.substr(0, 8);
  // The second may tick during the call, so either bound may match.
  EXPECT_TRUE(stamp == clockText(before, true) || stamp == clockText(after, true)) << stamp;
  EXPECT_NE(stamp, clockText(before, false));
}

TEST_F(LogTest, LongMessageIsCutAt2047Characters) {
  std::string message(3000, 'm');
  KSystem::log("%s", message.c_str());
  std::string line = KSystem::getMemoryLog();
  // 10 characters of prefix, 2047 of message and the newline make 2058.
  ASSERT_EQ(line.size(), 10u + 2047u + 1u);
  EXPECT_EQ(line.substr(10), std::string(2047, 'm') + "\n");
}

TEST_F(LogTest, MemoryLogKeepsTheFirst8192Bytes) {
  // 10 + 189 + 1 = 200 bytes per line; 50 lines would be 10000, so the 8192-byte cap cuts the 41st
  // line after 192 bytes.
  std::string chunk(189, 'c');  // 200-byte lines
  for (int i = 0; i < 50; i++) KSystem::log("%s", chunk.c_str());
  std::string memory = KSystem::getMemoryLog();
  EXPECT_EQ(memory.size(), 8192u);
  EXPECT_EQ(memory.substr(10, 190), chunk + "\n");
  KSystem::log("later");
  // Once the cap is reached, later lines are dropped rather than pushing out older ones.
  EXPECT_EQ(KSystem::getMemoryLog(), memory);
}

TEST_F(LogTest, LogFileTakesTheLinesWhileOpen) {
  ScratchFolder scratch;
  std::string path = scratch / "engine.log";
  ASSERT_TRUE(KSystem::setLogFile(path.c_str()));
  KSystem::log("System: to the file");
  EXPECT_TRUE(isLogLine(readText(path), "System: to the file")) << readText(path);
  // While a log file is open, lines go only to the file, not to memory.
  EXPECT_EQ(KSystem::getMemoryLog(), "");

  ASSERT_TRUE(KSystem::setLogFile(nullptr));
  KSystem::log("System: to memory");
  EXPECT_NE(KSystem::getMemoryLog().find("System: to memory"), std::string::npos);
  EXPECT_EQ(readText(path).find("to memory"), std::string::npos);

  // A log file that cannot be opened leaves logging going to memory.
  EXPECT_FALSE(KSystem::setLogFile((scratch / "missing/engine.log").c_str()));
  KSystem::log("System: still in memory");
  EXPECT_NE(KSystem::getMemoryLog().find("still in memory"), std::string::npos);
}

TEST_F(LogTest, ConsoleMirrorsToStandardError) {
  ScratchFolder scratch;
  std::string path = scratch / "stderr.txt";
  // Pending stderr output is flushed first so it does not land in the capture file; dup keeps the
  // real stderr to restore afterwards.
  fflush(stderr);
  int saved = dup(STDERR_FILENO);
  FILE *capture = fopen(path.c_str(), "w");
  ASSERT_NE(capture, nullptr);
  dup2(fileno(capture), STDERR_FILENO);

  KSystem::setConsoleLog(true);
  KSystem::log("Sound: mirrored");
  KSystem::setConsoleLog(false);
  KSystem::log("Sound: not mirrored");

  // Flushing again before restoring makes sure the mirrored line has reached the file.
  fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  fclose(capture);
  // The file holds exactly one line, so the line logged after mirroring was switched off did not
  // reach stderr.
  EXPECT_TRUE(isLogLine(readText(path), "Sound: mirrored")) << readText(path);
  EXPECT_NE(KSystem::getMemoryLog().find("Sound: not mirrored"), std::string::npos);
}

// A thread's captured lines stay out of the log (another thread's do not) until replayed,
// and then come out one log line each in their order.
TEST_F(LogTest, CapturedLinesWaitForTheirReplay) {
  std::string captured;
  std::thread worker([&captured] {
    KSystem::captureThreadLog(&captured);
    KSystem::log("PNG: first, ERROR");
    KSystem::log("PNG: second %d", 2);
    KSystem::captureThreadLog(nullptr);
  });
  // Joining first guarantees the worker's lines are captured before "meanwhile" is logged.
  worker.join();
  KSystem::log("Game: meanwhile");
  // Captured text holds the bare messages without timestamps, one per newline.
  EXPECT_EQ(captured, "PNG: first, ERROR\nPNG: second 2\n");
  KSystem::replayLog(captured);
  std::string log = KSystem::getMemoryLog();
  size_t at = 0;
  for (const char *message : {"Game: meanwhile", "PNG: first, ERROR", "PNG: second 2"}) {
    // Each log line runs to its newline; the messages must appear in this order.
    size_t end = log.find('\n', at) + 1;
    EXPECT_TRUE(isLogLine(log.substr(at, end - at), message)) << log;
    at = end;
  }
  // Nothing else was logged, so the captured lines were not written to the log a second time.
  EXPECT_EQ(at, log.size()) << log;
}
