// The file names of the profile list and the saved games. Profile and save names become
// part of a file name: a name that could leave the folder or make an odd file is escaped,
// while names of letters, digits, spaces and ordinary punctuation are used as they are.
#pragma once

#include <string>

// "<folder>/profiles.sav".
std::string profileListPath(const std::string &folder);
// "<folder>/profile_<profile>.sav": the running game of a profile.
std::string runningGamePath(const std::string &folder, const char *profileName);
// "<folder>/profile_<profile>_<save>.sav": a named saved game.
std::string namedGamePath(const std::string &folder, const char *profileName, const char *saveName);
// "<folder>/profile_<profile>_ce.sav": the bonus part's file of older versions.
std::string olderBonusGamePath(const std::string &folder, const char *profileName);

// A name as it appears in a file name: "/", "\", control characters, each "." of a "..",
// and a "%" that would read as an escape become "%" and two hex digits. Names too long for
// the file system keep their start and end in "%h" and a hash of the whole name.
std::string fileNamePart(const char *name, size_t limit);

// The longest file name the file system takes, less the longest suffix this game adds to
// it (".tmp-XXXXXX" while writing, ".damaged.2" when set aside).
constexpr size_t kFileNameBudget = 255 - 11;
