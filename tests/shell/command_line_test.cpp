// The command-line parser: good argument lists and the complaint about bad ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

// Puts the program name in front as argv[0]; the list is taken by copy, so the caller's vector is
// left as it was.
bool parse(std::vector<const char *> args, HoCommandLine &line, std::string &error) {
  args.insert(args.begin(), "lumenfall");
  return parseCommandLine(static_cast<int>(args.size()), args.data(), line, error);
}

TEST(CommandLine, Defaults) {
  HoCommandLine line;
  std::string error;
  // With no arguments the parse succeeds and every field keeps its default, including steps at -1.
  ASSERT_TRUE(parse({}, line, error));
  EXPECT_TRUE(line.dataPath.empty());
  EXPECT_EQ(line.windowChoice, HoWindowChoice::FromOptions);
  EXPECT_EQ(line.steps, -1);
  EXPECT_FALSE(line.headless || line.noSplash || line.console || line.check || line.hasSeed);
}

std::string currentFolder() {
  char folder[4096];
  // An empty string when getcwd fails, which the test then rejects.
  return getcwd(folder, sizeof folder) ? folder : "";
}

// Relative paths come back resolved against the current folder; absolute ones as given.
TEST(CommandLine, EveryOption) {
  // Relative paths in the options are expected to come back prefixed with this folder.
  const std::string here = currentFolder();
  ASSERT_FALSE(here.empty());
  HoCommandLine line;
  std::string error;
  // Every option at once: --screenshot may repeat, and the seed takes the largest 32-bit value.
  ASSERT_TRUE(parse({"--data", "games/demo", "--state", "/tmp/s", "--windowed", "--no-splash",
                     "--headless", "--steps", "120", "--input", "in.txt", "--screenshot",
                     "50:a.png", "--screenshot", "7:dir/B.PNG", "--console", "--seed", "4294967295",
                     "--check", "--trace-resources", "--pak-password-file", "pw.txt", "--audio-out", "mix.WAV",
                     "--frame-stats", "stats.csv"},
                    line, error))
      << error;
  EXPECT_EQ(line.dataPath, here + "/games/demo");
  EXPECT_EQ(line.statePath, "/tmp/s");
  EXPECT_EQ(line.windowChoice, HoWindowChoice::Windowed);
  EXPECT_TRUE(line.noSplash && line.headless && line.console && line.check && line.traceResources);
  EXPECT_EQ(line.steps, 120);
  EXPECT_EQ(line.inputPath, here + "/in.txt");
  // Screenshots keep the order given, and the extension check accepts capital letters, as B.PNG
  // shows.
  ASSERT_EQ(line.screenshots.size(), 2u);
  EXPECT_EQ(line.screenshots[0].frame, 50);
  EXPECT_EQ(line.screenshots[0].path, here + "/a.png");
  EXPECT_EQ(line.screenshots[1].frame, 7);
  EXPECT_EQ(line.screenshots[1].path, here + "/dir/B.PNG");
  EXPECT_TRUE(line.hasSeed);
  EXPECT_EQ(line.seed, 4294967295u);
  // The password file and the WAV path are resolved like the other relative paths.
  EXPECT_EQ(line.pakPasswordFile, here + "/pw.txt");
  EXPECT_EQ(line.audioOutPath, here + "/mix.WAV");
  EXPECT_EQ(line.frameStatsPath, here + "/stats.csv");

  // The same line object is reused: --fullscreen twice is accepted, 0 steps is valid, and hasSeed
  // marks a seed of 0 as given.
  ASSERT_TRUE(parse({"--fullscreen", "--fullscreen", "--steps", "0", "--seed", "0"}, line, error));
  EXPECT_EQ(line.windowChoice, HoWindowChoice::FullScreen);
  EXPECT_EQ(line.steps, 0);
  EXPECT_TRUE(line.hasSeed);
}

// Each case names the complaint its arguments raise; --audio-out is refused without --headless
// even with a good file name.
TEST(CommandLine, UnusableArguments) {
  struct Case {
    std::vector<const char *> args;
    const char *message;
  } cases[] = {
      {{"--bogus"}, "lumenfall: unknown option '--bogus'"},
      {{"games/demo"}, "lumenfall: unexpected argument 'games/demo'"},
      {{"--data"}, "lumenfall: --data needs a value"},
      {{"--data", ""}, "lumenfall: --data needs a non-empty value"},
      {{"--state", "a", "--state", "b"}, "lumenfall: --state given twice"},
      {{"--windowed", "--fullscreen"}, "lumenfall: --windowed and --fullscreen exclude each other"},
      {{"--steps", "-1"}, "lumenfall: --steps wants a whole number from 0 to 1000000000000, got '-1'"},
      {{"--steps", "12x"}, "lumenfall: --steps wants a whole number from 0 to 1000000000000, got '12x'"},
      {{"--seed", "4294967296"}, "lumenfall: --seed wants a whole number from 0 to 4294967295, got '4294967296'"},
      {{"--screenshot", "0:a.png"}, "lumenfall: --screenshot wants FRAME:FILE.png with FRAME from 1, got '0:a.png'"},
      {{"--screenshot", "5:a.jpg"}, "lumenfall: --screenshot wants FRAME:FILE.png with FRAME from 1, got '5:a.jpg'"},
      {{"--screenshot", "5"}, "lumenfall: --screenshot wants FRAME:FILE.png with FRAME from 1, got '5'"},
      {{"--screenshot", "5:.png"}, "lumenfall: --screenshot wants FRAME:FILE.png with FRAME from 1, got '5:.png'"},
      {{"--input"}, "lumenfall: --input needs a value"},
      {{"--audio-out", "mix.wav"}, "lumenfall: --audio-out needs --headless"},
      {{"--headless", "--audio-out", "mix.mp3"}, "lumenfall: --audio-out wants FILE.wav, got 'mix.mp3'"},
      {{"--headless", "--audio-out", ".wav"}, "lumenfall: --audio-out wants FILE.wav, got '.wav'"},
  };
  // A fresh line per case, so nothing set by an earlier case can change the result.
  for (const Case &c : cases) {
    HoCommandLine line;
    std::string error;
    // Each bad list fails with exactly the expected message.
    EXPECT_FALSE(parse(c.args, line, error)) << c.message;
    EXPECT_EQ(error, c.message);
    // The message is a single line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
