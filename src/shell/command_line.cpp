// parseCommandLine: every option of the engine's command line, checked strictly.
#include "shell/command_line.h"

#include <cstring>

#include "engine/system/system.h"
#include "program_help.h"

namespace {

// A whole decimal number within [minimum, maximum]; nothing else accepted.
bool parseNumber(const char *text, int64_t minimum, int64_t maximum, int64_t &out) {
  // The 18-digit cap keeps value * 10 from overflowing int64. Signs are rejected and leading zeros
  // accepted: "007" gives 7.
  if (!text || !*text || std::strlen(text) > 18) return false;
  int64_t value = 0;
  for (const char *c = text; *c; c++) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
  }
  if (value < minimum || value > maximum) return false;
  out = value;
  return true;
}

// A name before the extension and the extension itself in any letter case (".png", ".wav").
bool hasExtension(const std::string &path, const char *extension) {
  size_t n = std::strlen(extension);
  // The path must be longer than the extension, so ".png" alone is rejected.
  if (path.size() <= n) return false;
  std::string tail = path.substr(path.size() - n);
  // Only ASCII capitals are lowered, so extension must be given in lower case.
  for (char &c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == extension;
}

bool parseScreenshot(const char *text, HoScreenshotRequest &out) {
  // Splits at the first colon: "120:shots/a.png" gives frame 120 and path "shots/a.png"; later
  // colons stay in the path. Frame 0 fails the minimum of 1.
  const char *colon = std::strchr(text, ':');
  if (!colon) return false;
  std::string frame(text, colon - text);
  out.path = colon + 1;
  return parseNumber(frame.c_str(), 1, INT64_C(1000000000000), out.frame) && hasExtension(out.path, ".png");
}

// index is shared with the loop in parseCommandLine; value() moves it onto the option's argument,
// so the loop's increment lands on the next option.
struct Parser {
  int argc;
  const char *const *argv;
  int index = 1;
  HoCommandLine &out;
  std::string &error;

  bool fail(const std::string &message) {
    error = "lumenfall: " + message;
    return false;
  }

  // The value after option; complains when it is missing.
  const char *value(const char *option) {
    // Missing means the option was the last argument.
    if (index + 1 >= argc) {
      fail(std::string(option) + " needs a value");
      return nullptr;
    }
    return argv[++index];
  }

  bool once(std::string &slot, const char *option) {
    // A slot can only be non-empty after an earlier accepted value, since empty values are
    // rejected below, so every repeat is caught.
    if (!slot.empty()) return fail(std::string(option) + " given twice");
    const char *text = value(option);
    if (!text) return false;
    if (!*text) return fail(std::string(option) + " needs a non-empty value");
    slot = text;
    return true;
  }

  bool number(const char *option, int64_t minimum, int64_t maximum, int64_t &slot) {
    const char *text = value(option);
    if (!text) return false;
    if (!parseNumber(text, minimum, maximum, slot)) {
      return fail(std::string(option) + " wants a whole number from " + std::to_string(minimum) +
                  " to " + std::to_string(maximum) + ", got '" + text + "'");
    }
    return true;
  }

  bool window(HoWindowChoice choice) {
    // Repeating the same window option is accepted; only mixing the two fails.
    if (out.windowChoice != HoWindowChoice::FromOptions && out.windowChoice != choice) {
      return fail("--windowed and --fullscreen exclude each other");
    }
    out.windowChoice = choice;
    return true;
  }

  bool option(const std::string &arg) {
    if (arg == "--data") return once(out.dataPath, "--data");
    if (arg == "--state") return once(out.statePath, "--state");
    if (arg == "--windowed") return window(HoWindowChoice::Windowed);
    if (arg == "--fullscreen") return window(HoWindowChoice::FullScreen);
    // Flags assign true and return it, so they always succeed and repeats are harmless.
    if (arg == "--no-splash") return out.noSplash = true;
    if (arg == "--headless") return out.headless = true;
    if (arg == "--console") return out.console = true;
    if (arg == "--check") return out.check = true;
    if (arg == "--trace-resources") return out.traceResources = true;
    if (arg == "--help" || arg == "-h") return out.help = true;
    if (arg == "--version") return out.version = true;
    if (arg == "--input") return once(out.inputPath, "--input");
    if (arg == "--pak-password-file") return once(out.pakPasswordFile, "--pak-password-file");
    if (arg == "--frame-stats") return once(out.frameStatsPath, "--frame-stats");
    if (arg == "--audio-out") {
      if (!once(out.audioOutPath, "--audio-out")) return false;
      if (!hasExtension(out.audioOutPath, ".wav")) return fail("--audio-out wants FILE.wav, got '" + out.audioOutPath + "'");
      return true;
    }
    if (arg == "--steps") return number("--steps", 0, INT64_C(1000000000000), out.steps);
    if (arg == "--seed") {
      int64_t seed = 0;
      // The range matches uint32_t, so the cast below is exact.
      if (!number("--seed", 0, UINT32_MAX, seed)) return false;
      out.hasSeed = true;
      out.seed = static_cast<uint32_t>(seed);
      return true;
    }
    if (arg == "--screenshot") {
      const char *text = value("--screenshot");
      if (!text) return false;
      HoScreenshotRequest request;
      if (!parseScreenshot(text, request)) {
        return fail(std::string("--screenshot wants FRAME:FILE.png with FRAME from 1, got '") + text + "'");
      }
      out.screenshots.push_back(request);
      return true;
    }
    // Anything longer than one character that starts with "-" is an unknown option; a lone "-" or
    // a bare word is an unexpected argument.
    if (arg.size() > 1 && arg[0] == '-') return fail("unknown option '" + arg + "'");
    return fail("unexpected argument '" + arg + "'");
  }
};

// Paths on the command line name files relative to the folder the engine was started in. They
// are made absolute at once, so that nothing later (the data path that game files are looked
// up under, a change of folder) can change what they name.
bool makePathsAbsolute(HoCommandLine &out, std::string &error) {
  std::string folder;
  // Empty paths stay empty and paths starting with "/" are left alone; the current folder is
  // fetched once, and only when a relative path needs it.
  auto absolute = [&](std::string &path, const char *option) {
    if (path.empty() || path[0] == '/') return true;
    if (folder.empty()) folder = KSystem::getCurrentFolder();
    if (folder.empty()) {
      error = std::string("lumenfall: ") + option + ": cannot resolve '" + path +
              "': the current folder is unknown";
      return false;
    }
    // The root folder avoids a doubled slash: "/" with "data" gives "/data", "/games" with "data"
    // gives "/games/data".
    path = (folder == "/" ? "" : folder) + "/" + path;
    return true;
  };
  // Paths are checked in this order and the first one that cannot be resolved sets the error.
  if (!absolute(out.dataPath, "--data") || !absolute(out.statePath, "--state") ||
      !absolute(out.inputPath, "--input") ||
      !absolute(out.pakPasswordFile, "--pak-password-file") || !absolute(out.audioOutPath, "--audio-out") ||
      !absolute(out.frameStatsPath, "--frame-stats")) {
    return false;
  }
  for (HoScreenshotRequest &request : out.screenshots) {
    if (!absolute(request.path, "--screenshot")) return false;
  }
  return true;
}

}  // namespace

const char *commandLineUsage() { return kHelpText; }

bool parseCommandLine(int argc, const char *const *argv, HoCommandLine &out, std::string &error) {
  // Both outputs are reset, so nothing from an earlier call is left behind.
  out = HoCommandLine{};
  error.clear();
  Parser parser{argc, argv, 1, out, error};
  for (; parser.index < argc; parser.index++) {
    // A null argv entry is treated as empty text and fails as an unexpected argument.
    if (!parser.option(argv[parser.index] ? argv[parser.index] : "")) return false;
  }
  // Only the virtual clock of a headless run can be heard into a file.
  if (!out.audioOutPath.empty() && !out.headless && !out.check) return parser.fail("--audio-out needs --headless");
  // Paths are made absolute only once every option has been read and accepted.
  return makePathsAbsolute(out, error);
}
