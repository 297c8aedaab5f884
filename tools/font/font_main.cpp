// lumenfall-font FONT.ttf SIZE GAME-FOLDER N [--chars FILE] [--outline N] [--shadow DX,DY]:
// bakes a TrueType or OpenType font into font N of a game folder: "data/texts/font_N.ktext"
// and its texture pages "data/texts/font_N_0.tga", "font_N_1.tga", ...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "font_baker.h"
#include "program_help.h"

namespace {

// The parsed command line; options gathers the size, outline and shadow that rendering and writing
// both read.
struct Arguments {
  std::string fontPath, gameFolder, charsPath;
  int number = 0;
  BakeOptions options;
};

// Prints the message with the usage line to standard error; status 2 marks unusable arguments,
// while failures during baking return 1.
int unusable(const std::string &message) {
  fprintf(stderr,
          "lumenfall-font: %s (usage: lumenfall-font FONT.ttf SIZE GAME-FOLDER N [--chars FILE] "
          "[--outline N] [--shadow DX,DY])\n",
          message.c_str());
  return 2;
}

// A whole decimal number within [low, high].
bool parseNumber(const std::string &text, int low, int high, int &out) {
  // Without this check strtol would read an empty text as 0 with end on the terminator and accept
  // it.
  if (text.empty()) return false;
  char *end = nullptr;
  long value = strtol(text.c_str(), &end, 10);
  // The end must be the terminator, so text such as "12px" is refused; the range is checked on the
  // long before narrowing, so "300" against a high of 256 fails instead of wrapping.
  if (*end != 0 || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

std::string parseArguments(int argc, char **argv, Arguments &arguments) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; i++) {
    std::string argument = argv[i];
    // Each value option reads argv[++i] only after hasValue confirms it exists; the short-circuit
    // in the --outline test keeps that order.
    bool hasValue = i + 1 < argc;
    if (argument == "--chars") {
      if (!hasValue) return "--chars needs a file";
      arguments.charsPath = argv[++i];
    } else if (argument == "--outline") {
      if (!hasValue || !parseNumber(argv[++i], 1, 16, arguments.options.outline))
        return "--outline needs a width of 1 to 16 pixels";
    } else if (argument == "--shadow") {
      std::string value = hasValue ? argv[++i] : "";
      size_t comma = value.find(',');
      if (comma == std::string::npos || !parseNumber(value.substr(0, comma), -16, 16, arguments.options.shadowX) ||
          !parseNumber(value.substr(comma + 1), -16, 16, arguments.options.shadowY))
        return "--shadow needs an offset DX,DY of -16 to 16 pixels each";
      arguments.options.shadow = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return "unknown option " + argument;
    } else {
      positional.push_back(argument);
    }
  }
  // Options may sit anywhere; the four positionals must come in the order font, size, folder,
  // number.
  if (positional.size() != 4) return "expected a font file, a size, a game folder and a font number";
  arguments.fontPath = positional[0];
  if (!parseNumber(positional[1], 4, 256, arguments.options.size)) return "the size must be 4 to 256 pixels";
  arguments.gameFolder = positional[2];
  // Font numbers from 1 to 9999 are accepted.
  if (!parseNumber(positional[3], 1, 9999, arguments.number)) return "the font number must be 1 or more";
  return "";
}

}  // namespace

int main(int argc, char **argv) {
  if (answerProgramInfo(argc, argv, "lumenfall-font", kHelpText)) return 0;
  Arguments arguments;
  std::string problem = parseArguments(argc, argv, arguments);
  if (!problem.empty()) return unusable(problem);
  std::vector<uint32_t> characters = defaultCharacters();
  // A character file replaces the default set entirely, since charactersFromFile clears its output
  // first.
  if (!arguments.charsPath.empty() && !charactersFromFile(arguments.charsPath, characters, problem))
    return unusable(problem);
  BakedFont font;
  if (!renderFont(arguments.fontPath, characters, arguments.options, font, problem)) {
    fprintf(stderr, "lumenfall-font: %s\n", problem.c_str());
    return 1;
  }
  // Characters the font lacks only raise font.missing; the run fails only when none of them could
  // be rendered.
  if (font.glyphs.empty()) {
    fprintf(stderr, "lumenfall-font: %s has none of the characters asked for\n", arguments.fontPath.c_str());
    return 1;
  }
  PageLayout layout;
  // packGlyphs sets each glyph's page and position and the layout, which writeFont needs, so it
  // must run before writing.
  if (!packGlyphs(font.glyphs, layout)) {
    fprintf(stderr, "lumenfall-font: the glyphs do not fit on eight pages of 1024 x 1024\n");
    return 1;
  }
  if (!writeFont(arguments.gameFolder, arguments.number, font, layout, arguments.options, problem)) {
    fprintf(stderr, "lumenfall-font: %s\n", problem.c_str());
    return 1;
  }
  printf("lumenfall-font: font %d: %s, %zu glyphs (%d missing from the font), %zu kerning pairs, %d page%s of %dx%d\n",
         arguments.number, font.family.c_str(), font.glyphs.size(), font.missing, font.kerning.size(), layout.count,
         layout.count == 1 ? "" : "s", layout.width, layout.height);
  return 0;
}
