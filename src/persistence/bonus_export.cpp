// save_wallpapers, save_soundtrack and the survey launcher.
#include "persistence/bonus_export.h"

#include <cstring>

#include "core/line_reader.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "script/functions.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Indexed by sizeIndex - 1, so size index 1 is "800x600" and 4 is "1280x960".
const char *const kWallpaperSizes[] = {"800x600", "1024x768", "1280x800", "1280x960"};

std::string exportFolder(const char *folderId) {
  // A folderId "X" gives "<documents>/XCE".
  return std::string(KSystem::getDocumentsFolder()) + "/" + folderId + "CE";
}

// Calls the script's function of that name with one text, when the script has it.
void callWithText(HoScript *script, const char *hook, const std::string &text) {
  if (!script) return;
  HoScriptContext *context = script->context;
  // The hook is looked up among the interned names first. A name that was never interned cannot
  // name a function, so the call is skipped.
  const char *name = context->names().find(hook);
  HoFunction *function = name ? script->functions.find(name) : nullptr;
  if (!function) return;
  HoValue argument;
  // The text is interned into the script's context before it is passed as the single argument.
  argument.setText(context->intern(text.c_str()));
  callFunctionWith(context, function, &argument);
}

struct SoundtrackCopy {
  std::string destination;
};

bool copySoundtrackEntry(const char *name, bool isFolder, void *user) {
  // Folders are skipped, and their contents are not copied either.
  if (isFolder) return true;
  auto *copy = static_cast<SoundtrackCopy *>(user);
  std::string source = KSystem::makeDataPath((std::string("CE/soundtrack/") + name).c_str());
  if (!KSystem::copyFile(source.c_str(), (copy->destination + "/" + name).c_str())) {
    KSystem::log("Game: cannot copy %s to %s, WARNING", source.c_str(), copy->destination.c_str());
  }
  return true;  // a failed copy does not stop the others
}

// A line that names no scheme ("https://...") and is not an absolute path.
bool isRelativePath(const char *line) {
  // "mailto:" is compared on its seven characters only, so "mailto:x" counts as not relative.
  return line[0] != '/' && !std::strstr(line, "://") && std::strncmp(line, "mailto:", 7) != 0;
}

}  // namespace

std::string wallpaperFileName(int32_t number, int32_t sizeIndex) {
  if (sizeIndex < 1 || sizeIndex > 4) return "";
  // Number 3 with size index 2 gives "Lumenfall_wallpaper03_1024x768.jpg".
  return "Lumenfall_wallpaper0" + std::to_string(number) + "_" + kWallpaperSizes[sizeIndex - 1] + ".jpg";
}

void saveWallpaper(HoScript *script, const char *folderId, int32_t number, int32_t sizeIndex) {
  // A zero number or size stops before any folder is created.
  if (number == 0 || sizeIndex == 0) return;
  std::string file = wallpaperFileName(number, sizeIndex);
  if (file.empty()) return;
  std::string folder = exportFolder(folderId);
  // The result of createFolder is not checked. If the folder is missing, copyFile fails and the
  // function returns without calling the hook.
  KSystem::createFolder(folder.c_str());
  std::string source = KSystem::makeDataPath(("CE/wallpapers/" + file).c_str());
  std::string destination = folder + "/" + file;
  if (!KSystem::copyFile(source.c_str(), destination.c_str())) return;
  callWithText(script, "on_wallpaper_saved", destination);
}

void saveSoundtrack(HoScript *script, const char *folderId) {
  std::string folder = exportFolder(folderId);
  KSystem::createFolder(folder.c_str());
  // The soundtrack lands in a "soundtrack" subfolder of the export folder, which is created after
  // its parent.
  SoundtrackCopy copy{folder + "/soundtrack"};
  KSystem::createFolder(copy.destination.c_str());
  std::string source = KSystem::makeDataPath("CE/soundtrack");
  KSystem::listFolder(&copy, &copySoundtrackEntry, source.c_str());
  // The hook runs whatever happened to the individual copies.
  callWithText(script, "on_soundtrack_saved", copy.destination);
}

void runSurveyLauncher() {
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(KSystem::makeDataPath("Survey.txt"), &buffer, &size)) return;
  HoLineReader reader;
  reader.adopt(buffer);
  // Only the first line is used; an empty first line does nothing.
  if (!reader.nextLine() || !reader.line()[0]) return;
  std::string target = reader.line();
  if (isRelativePath(target.c_str())) {
    std::string local = KSystem::makeDataPath(target.c_str());
    // When no such file exists in the game folder, the line is opened as written.
    if (KSystem::fileExists(local.c_str())) target = local;
  }
  KSystem::openDocument(target.c_str());
}
