// The demo game in games/demo, run by the built engine: --check finds no problem in its data,
// and a headless run builds its world and runs its scripts without a script error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kDemo = std::string(LUMENFALL_FIXTURES) + "/../../games/demo";

std::string readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class DemoGame : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-demo-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  // Runs the engine on the demo with a state folder of its own; returns the exit status and
  // what --console wrote to standard output.
  int run(const std::string &arguments, std::string &output) {
    std::string command = kEngine + " " + arguments + " --console --state " + temp_ + "/state --data " + kDemo +
                          " >" + temp_ + "/stdout.txt 2>" + temp_ + "/stderr.txt";
    int status = std::system(command.c_str());
    output = readFile(temp_ + "/stdout.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string temp_;
};

// Every line --check writes is either a problem ("Error ...") or a script's print; the demo's
// start-up prints its first milestone and nothing else may appear.
TEST_F(DemoGame, CheckReportsNoProblem) {
  std::string output;
  EXPECT_EQ(run("--check", output), 0) << output << readFile(temp_ + "/stderr.txt");
  EXPECT_EQ(output, "milestone startup profile ?\n");
}

TEST_F(DemoGame, HeadlessRunHasNoScriptError) {
  std::string output;
  ASSERT_EQ(run("--headless --no-splash --seed 1 --steps 300", output), 0) << readFile(temp_ + "/stderr.txt");
  EXPECT_EQ(output.find("Error"), std::string::npos) << output;
  EXPECT_NE(output.find("milestone startup"), std::string::npos) << output;
}

}  // namespace
