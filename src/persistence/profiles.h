// HoProfile and HoProfiles: the ten player profiles, their script variables, and the
// profile list file "profiles.sav".
#pragma once

#include <cstdint>
#include <string>

#include "script/value.h"

class HoSaveStream;
class HoScriptContext;
struct HoScript;

constexpr int32_t kProfileCount = 10;
constexpr int32_t kAchievementCount = 40;

// One profile slot. Every field but the achievements is the value of a global variable
// ("##profile_name_01" ...), so scripts read and write the profile through them.
struct HoProfile {
  HoValue *name = nullptr;
  HoValue *timePlayed = nullptr;
  HoValue *timePlayedBonus = nullptr;
  HoValue *difficulty = nullptr;
  HoValue *difficultyBonus = nullptr;
  HoValue *standardUnlocked = nullptr;
  HoValue *bonusUnlocked = nullptr;
  HoValue *completed = nullptr;
  HoValue *bonusCompleted = nullptr;
  HoValue achievements[kAchievementCount];
};

struct HoProfiles {
  HoProfile slots[kProfileCount];  // profile i is slots[i - 1]
  HoValue *index = nullptr;        // "##profile_index"
  const char *saveName = nullptr;  // the named saved game last loaded, or none
  HoScript *global = nullptr;
  std::string folder;              // where "profiles.sav" and the saved games live
  std::string olderFolder;         // where older versions kept the bonus part's saves, or ""

  // The slot of profile index (1 to 10), or null.
  HoProfile *slot(int32_t profile) { return profile >= 1 && profile <= kProfileCount ? &slots[profile - 1] : nullptr; }
  // The current profile: "##profile_index" rounded, or 0 when it names none.
  int32_t currentIndex() const;
  HoProfile *current() { return slot(currentIndex()); }
};

// Creates the nine variables of every slot in the global script, not saved with a game,
// and "##profile_index"; every slot starts empty with its achievements 0.
void bindProfiles(HoScriptContext *context, HoProfiles &profiles);

// An empty slot: no name, no time played, both difficulties 1, every flag 0. The
// achievements keep their values.
void emptyProfile(HoProfile &profile);
// Moves every field and the achievements of from into to.
void copyProfile(HoProfile &to, const HoProfile &from);

// The body of "profiles.sav" after the header, either way.
bool transferProfileList(HoSaveStream &stream, HoProfiles &profiles);

// "##profile_achievement_unlocked" entries 1 to 40 (those that exist) take the current
// profile's achievements, or give theirs to it (numbers; anything else counts 0).
void achievementsToList(HoProfiles &profiles);
void achievementsFromList(HoProfiles &profiles);
