// "options.cfg": parsing with clamps, and writing that never leaves a damaged file.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/options_file.h"

namespace {

// Reads the file as raw bytes. A path that cannot be opened yields no characters, so it compares
// as an empty string.
std::string readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string makeTempFolder() {
  // mkdtemp overwrites the six X's in place and creates a uniquely named folder, which is why the
  // pattern is a writable char array and not a string literal.
  char pattern[] = "/tmp/lumenfall-options-XXXXXX";
  return mkdtemp(pattern);
}

TEST(OptionsFile, KeysAreClampedAndUnknownLinesIgnored) {
  // Each expected HoOptions lists fullscreen, hardwareCursor, music, sfx and voice in brace order.
  // Values over range clamp (fullscreen 5 gives 1, music 1.5 gives 1.0, sfx -0.5 gives 0). CRLF
  // endings and a leading-dot number like .25 parse. A line starting with ';' is ignored, and so
  // is a key with a space before '='. That is why "fullscreen =0" leaves fullscreen at its default
  // 1.
  struct Case { const char *text; HoOptions expected; } cases[] = {
      {"fullscreen=5\n", {1, 0, 0.75f, 0.75f, 0.75f}},
      {"fullscreen=-3\n", {0, 0, 0.75f, 0.75f, 0.75f}},
      {"music=1.5\r\nsfx=-0.5\r\nvoice=.25\r\n", {1, 0, 1.0f, 0.0f, 0.25f}},
      {"hardware_cursor=1\n;fullscreen=0\nfullscreen =0\n", {1, 1, 0.75f, 0.75f, 0.75f}},
      {"; comment without equals\nfullscreen=0", {0, 0, 0.75f, 0.75f, 0.75f}},
      {"sfx=0.5\nsfx=0.25\n", {1, 0, 0.75f, 0.25f, 0.75f}},  // every match applies: last wins
  };
  for (const Case &c : cases) {
    // A fresh HoOptions for every case, so keys missing from the text keep the defaults shown in
    // the next test: fullscreen 1, hardware cursor 0, volumes 0.75.
    HoOptions options;
    readOptionsFromText(c.text, options);
    // Streaming the input text after each check makes a failure name the case that broke.
    EXPECT_EQ(options.fullscreen, c.expected.fullscreen) << c.text;
    EXPECT_EQ(options.hardwareCursor, c.expected.hardwareCursor) << c.text;
    EXPECT_FLOAT_EQ(options.musicVolume, c.expected.musicVolume) << c.text;
    EXPECT_FLOAT_EQ(options.soundVolume, c.expected.soundVolume) << c.text;
    EXPECT_FLOAT_EQ(options.voiceVolume, c.expected.voiceVolume) << c.text;
  }
}

TEST(OptionsFile, DefaultsWriteEveryLineAndReadBack) {
  std::string folder = makeTempFolder();
  std::string path = folder + "/options.cfg";
  HoOptions defaults;
  // The expected text shows that every key is written, volumes with three decimals, and subtitles
  // included even though the parsing cases never set it.
  ASSERT_TRUE(writeOptions(path.c_str(), defaults));
  EXPECT_EQ(readAll(path),
            "fullscreen=1\nhardware_cursor=0\nmusic=0.750\nsfx=0.750\nvoice=0.750\nsubtitles=1\n");

  HoOptions changed;
  changed.fullscreen = 0;
  changed.musicVolume = 0.25f;
  changed.subtitles = 0;
  // Writes over the file that already exists, so the read-back proves the new values replaced the
  // old ones.
  ASSERT_TRUE(writeOptions(path.c_str(), changed));
  HoOptions read;
  readOptions(path.c_str(), read);
  // The expected values are floats, so the fields are compared as numbers.
  EXPECT_EQ(read.fullscreen, 0.0f);
  EXPECT_FLOAT_EQ(read.musicVolume, 0.25f);
  EXPECT_EQ(read.subtitles, 0.0f);
  // The file must go first because rmdir only removes an empty folder.
  std::remove(path.c_str());
  rmdir(folder.c_str());
}

TEST(OptionsFile, MissingFileKeepsDefaults) {
  HoOptions options;
  // The folder does not exist, so the read finds nothing and must leave every field as it was.
  readOptions("/nonexistent-folder/options.cfg", options);
  EXPECT_EQ(options.fullscreen, 1.0f);
  EXPECT_FLOAT_EQ(options.voiceVolume, 0.75f);
}

// A full disk is simulated with a file-size limit, which holds for root as well.
TEST(OptionsFile, FailedWriteLeavesTheOldFileWhole) {
  std::string folder = makeTempFolder();
  std::string path = folder + "/options.cfg";
  // A complete file is written first so there is an old version the failed write must preserve.
  ASSERT_TRUE(writeOptions(path.c_str(), HoOptions{}));
  std::string before = readAll(path);

  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit tiny = saved;
  // Only the soft limit drops to 16 bytes, well under the 77 bytes of the full text; the hard
  // limit is kept so the saved limit can be restored.
  tiny.rlim_cur = 16;
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
  // process.
  void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  HoOptions changed;
  changed.fullscreen = 0;
  bool written = writeOptions(path.c_str(), changed);
  // The limit and the handler are restored before any expectation runs, so the checks and later
  // tests work under normal limits.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  // The old file must be byte-for-byte unchanged after the refused write.
  EXPECT_EQ(readAll(path), before);
  DIR *dir = opendir(folder.c_str());
  // Counts entries whose names do not start with '.', which skips "." and "..". Exactly one means
  // only options.cfg is left and no temporary file remains.
  int entries = 0;
  while (struct dirent *entry = readdir(dir)) entries += entry->d_name[0] != '.';
  closedir(dir);
  EXPECT_EQ(entries, 1) << "the temporary file must not be left behind";
  std::remove(path.c_str());
  rmdir(folder.c_str());
}

TEST(OptionsFile, WriteIntoAMissingFolderFails) {
  // The folder cannot be created by the write, so it must report failure.
  EXPECT_FALSE(writeOptions("/nonexistent-folder/options.cfg", HoOptions{}));
}

}  // namespace
