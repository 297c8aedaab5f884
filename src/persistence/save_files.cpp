// Reading, writing and setting aside the profile list and the saved games.
#include "persistence/save_files.h"

#include <cstring>
#include <vector>

#include "core/random.h"
#include "engine/files/resource.h"
#include "engine/system/atomic_file.h"
#include "engine/system/state_file.h"
#include "engine/system/system.h"
#include "persistence/profiles.h"
#include "persistence/save_names.h"
#include "persistence/save_stream.h"
#include "persistence/save_world.h"
#include "persistence/saved_game.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Loads and stores the profile list and the saved games as HoSaveStream files. Every read first
// runs a check-mode stream over the whole buffer. Only then does an apply-mode stream read the
// same bytes, so a file that fails is refused before anything of it is assigned. Writes build the
// full byte image in a write-mode stream and hand it to writeFileAtomically. Files that fail to
// read go to moveFileAside; a damaged profile list also sets aside every profile_*.sav of the
// folder and raises a script event through signalGameEvent.
uint32_t headerRandom() { return nextRandom() & 0x7fffffffu; }

// A text shorter than the suffix is false before any subtraction; otherwise the last
// strlen(suffix) bytes are compared, e.g. "profile_a.sav" (13 bytes) against ".sav" from offset 9.
bool endsWith(const char *text, const char *suffix) {
  size_t length = std::strlen(text), tail = std::strlen(suffix);
  return length >= tail && std::strcmp(text + length - tail, suffix) == 0;
}

// The saved games of every profile in the folder: "profile_*.sav".
std::vector<std::string> profileFiles(const std::string &folder) {
  std::vector<std::string> names;
  KSystem::listFolder(
      &names,
      [](const char *name, bool isFolder, void *user) {
        // The underscore keeps the list "profiles.sav" out, since its eighth byte is "s". The
        // ".sav" ending keeps out temporaries such as "profile_a.sav.tmp-XXXXXX".
        if (!isFolder && std::strncmp(name, "profile_", 8) == 0 && endsWith(name, ".sav")) {
          static_cast<std::vector<std::string> *>(user)->push_back(name);
        }
        return true;
      },
      folder.c_str());
  return names;
}

// "NAME.sav.tmp-" and six more characters: the temporary of an atomic write.
bool isLeftoverTemporary(const char *name) {
  const char *mark = std::strstr(name, ".sav.tmp-");
  // Exactly six characters must follow the mark: "a.sav.tmp-123456" matches, "a.sav.tmp-12" does
  // not.
  return mark && std::strlen(mark) == std::strlen(".sav.tmp-") + 6;
}

// Reads and checks the whole list before applying it; false when it is damaged.
bool readProfileList(HoSaveWorld &world, HoProfiles &profiles, const std::vector<uint8_t> &bytes) {
  HoNameTable *names = &world.context.names();
  HoSaveStream check(&world, names, bytes.data(), bytes.size(), HoStreamMode::kCheck);
  if (!check.header() || !transferProfileList(check, profiles)) {
    KSystem::log("Game: %s: %s, ERROR", profileListPath(profiles.folder).c_str(), check.error().c_str());
    return false;
  }
  // Applying starts only after the whole list has checked, so a damaged list never leaves the
  // profiles half assigned.
  HoSaveStream apply(&world, names, bytes.data(), bytes.size(), HoStreamMode::kApply);
  return apply.header() && transferProfileList(apply, profiles);
}

void handleDamagedList(HoSaveWorld &world, HoProfiles &profiles, const std::string &path) {
  // Runs for a list that could not be read as well as for one that failed its check; the index is
  // reset only when profiles.index is set.
  for (HoProfile &profile : profiles.slots) emptyProfile(profile);
  if (profiles.index) profiles.index->setNumber(0.0f);
  // Every saved game is set aside rather than deleted, so that it can still be recovered.
  for (const std::string &name : profileFiles(profiles.folder)) moveFileAside((profiles.folder + "/" + name).c_str());
  signalGameEvent(world, "on_corrupted_profiles_list");
  moveFileAside(path.c_str());
}

// The bytes of a saved game: from the state folder, or through the resource layer (a
// mounted archive or the game folder) for the quick save.
KFileRead readGameBytes(const std::string &path, HoSaveSource source, std::vector<uint8_t> &bytes) {
  // Only state-folder files are read directly; everything else, such as the quick save, goes
  // through KResource under the same 64 MiB limit.
  if (source == HoSaveSource::kStateFolder) return readWholeFile(path.c_str(), bytes, kMaxSaveFileSize);
  KResourceStat info;
  // A resource that does not exist is kMissing, which the caller treats as no saved game rather
  // than a damaged one.
  if (!KResource::stat(path.c_str(), &info)) return KFileRead::kMissing;
  char *buffer = nullptr;
  uint32_t size = 0;
  if (info.isFolder || info.size > kMaxSaveFileSize || !KResource::loadFile(path.c_str(), &buffer, &size)) {
    return KFileRead::kFailed;
  }
  bytes.assign(buffer, buffer + size);
  delete[] buffer;
  return KFileRead::kRead;
}

bool checkGame(HoSaveWorld &world, HoProfiles &profiles, const std::vector<uint8_t> &bytes, std::string &error) {
  HoSaveStream check(&world, &world.context.names(), bytes.data(), bytes.size(), HoStreamMode::kCheck);
  if (!check.header()) {
    error = check.error();
    return false;
  }
  // The version is the one header took from the file, so a version 13 file stops here before
  // transferGame reads any of it.
  if (check.version < kOldestGameVersion) {
    error = "format version " + std::to_string(check.version) + " is too old";
    return false;
  }
  if (!transferGame(check, profiles)) {
    error = check.error();
    return false;
  }
  return true;
}

}  // namespace

void signalGameEvent(HoSaveWorld &world, const char *name) {
  if (HoScript *global = world.context.globalScript) findEvent(global, name)->pending = 1;
}

void removeLeftoverTemporaries(const std::string &folder) {
  std::vector<std::string> names;
  KSystem::listFolder(
      &names,
      [](const char *name, bool isFolder, void *user) {
        if (!isFolder && isLeftoverTemporary(name)) static_cast<std::vector<std::string> *>(user)->push_back(name);
        return true;
      },
      folder.c_str());
  for (const std::string &name : names) KSystem::deleteFile((folder + "/" + name).c_str());
}

void loadProfileList(HoSaveWorld &world, HoProfiles &profiles) {
  std::string path = profileListPath(profiles.folder);
  std::vector<uint8_t> bytes;
  KFileRead result = readWholeFile(path.c_str(), bytes, kMaxSaveFileSize);
  if (result == KFileRead::kMissing) return;
  // Any result other than kMissing or a read that passes its check, whether a failed read or a
  // failed check, takes the damaged-list path.
  if (result == KFileRead::kRead && readProfileList(world, profiles, bytes)) return;
  handleDamagedList(world, profiles, path);
}

bool writeProfileList(HoSaveWorld &world, HoProfiles &profiles) {
  std::string path = profileListPath(profiles.folder);
  HoSaveStream stream(&world, &world.context.names());
  // The && chain stops at the first failure, so writeFileAtomically runs only with a complete byte
  // image.
  bool ok = stream.header(headerRandom()) && transferProfileList(stream, profiles) &&
            writeFileAtomically(path.c_str(), stream.bytes().data(), stream.bytes().size());
  if (!ok) KSystem::log("Game: cannot write %s, the previous file stays, ERROR", path.c_str());
  return ok;
}

bool writeGameFile(HoSaveWorld &world, HoProfiles &profiles, const std::string &path) {
  HoSaveStream stream(&world, &world.context.names());
  if (!stream.header(headerRandom()) || !transferGame(stream, profiles)) {
    KSystem::log("Game: cannot save %s: %s, ERROR", path.c_str(), stream.error().c_str());
    return false;
  }
  if (!writeFileAtomically(path.c_str(), stream.bytes().data(), stream.bytes().size())) {
    KSystem::log("Game: cannot write %s, the previous file stays, ERROR", path.c_str());
    return false;
  }
  return true;
}

bool loadGameFile(HoSaveWorld &world, HoProfiles &profiles, const std::string &path, HoSaveSource source) {
  std::vector<uint8_t> bytes;
  KFileRead result = readGameBytes(path, source, bytes);
  if (result == KFileRead::kMissing) {
    achievementsToList(profiles);  // no saved game yet
    return true;
  }
  // Default message for a file that was found but whose bytes were not returned.
  std::string error = "cannot be read";
  if (result == KFileRead::kRead && checkGame(world, profiles, bytes, error)) {
    HoSaveStream apply(&world, &world.context.names(), bytes.data(), bytes.size(), HoStreamMode::kApply);
    bool applied = apply.header() && transferGame(apply, profiles);
    // The profile list is read again after every apply pass, whether or not that pass succeeded.
    loadProfileList(world, profiles);
    if (applied) return true;
    // The check passed, so the message is the apply stream's own failure.
    error = apply.error();
  }
  KSystem::log("Game: saved game %s: %s, ERROR", path.c_str(), error.c_str());
  // A file of the game folder is never changed; one of the player's is kept aside.
  if (source == HoSaveSource::kStateFolder) moveFileAside(path.c_str());
  return false;
}
