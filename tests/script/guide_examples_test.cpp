// The authoring guide's examples: every ```script block of docs/*.md parses and compiles
// without an error as a whole script, and every ```statements block does so as the body of
// a function, so the guide cannot drift away from the language.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script_test_support.h"

namespace {

using script_test::Fixture;

const std::string kDocs = std::string(LUMENFALL_FIXTURES) + "/../../docs/";

struct Example {
  std::string file;
  int line;  // of the opening fence
  bool statements;
  std::string text;
};

// The fenced blocks tagged script or statements, in file order.
std::vector<Example> examplesOf(const std::string &file, const std::string &text) {
  std::vector<Example> examples;
  std::istringstream lines(text);
  std::string line;
  Example *open = nullptr;
  for (int number = 1; std::getline(lines, line); number++) {
    if (open) {
      if (line == "```") {
        open = nullptr;
      } else {
        open->text += line + "\n";
      }
    } else if (line == "```script" || line == "```statements") {
      examples.push_back({file, number, line == "```statements", ""});
      open = &examples.back();
    }
  }
  EXPECT_EQ(open, nullptr) << file << ": a fenced example is not closed";
  return examples;
}

std::vector<Example> guideExamples() {
  std::vector<Example> examples;
  DIR *folder = opendir(kDocs.c_str());
  if (!folder) return examples;
  while (dirent *entry = readdir(folder)) {
    std::string name = entry->d_name;
    if (name.size() < 4 || name.compare(name.size() - 3, 3, ".md") != 0) continue;
    std::ifstream file(kDocs + name);
    std::stringstream text;
    text << file.rdbuf();
    for (Example &example : examplesOf(name, text.str())) examples.push_back(std::move(example));
  }
  closedir(folder);
  return examples;
}

TEST(GuideExamples, ParseAndCompileWithoutErrors) {
  std::vector<Example> examples = guideExamples();
  ASSERT_FALSE(examples.empty()) << "no examples found in " << kDocs;
  for (const Example &example : examples) {
    Fixture f;
    std::string text = example.statements ? "fun guide_example {\n" + example.text + "}\n" : example.text;
    f.compile(text);
    EXPECT_EQ(f.reports.joined(), "") << example.file << ", example at line " << example.line << ":\n" << text;
    EXPECT_FALSE(f.script->root.commands.count() == 0) << example.file << ", line " << example.line;
  }
}

// Every command of the language starts a line of some example, so the guide shows each.
TEST(GuideExamples, EveryCommandHasOne) {
  std::set<std::string> used;
  for (const Example &example : guideExamples()) {
    std::istringstream lines(example.text);
    std::string word;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      if (words >> word) used.insert(word);
    }
  }
  for (const HoCommandSpec *spec = commandTable(); spec->name[0]; spec++) {
    EXPECT_TRUE(used.count(spec->name)) << "no example starts with " << spec->name;
  }
}

// The extractor itself: a broken example must be seen, or the test above proves nothing.
TEST(GuideExamples, ABrokenExampleIsReported) {
  std::vector<Example> examples =
      examplesOf("x.md", "text\n```statements\nshow $door\nfrob 1\n```\n```text\nnot a script\n```\n");
  ASSERT_EQ(examples.size(), 1u);
  Fixture f;
  f.compile("fun guide_example {\n" + examples[0].text + "}\n");
  EXPECT_EQ(f.reports.joined(), "Error in script test, line 3: Unknown command");
}

}  // namespace
