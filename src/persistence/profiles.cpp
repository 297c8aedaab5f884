// The profile slots, their variables, and the body of "profiles.sav".
#include "persistence/profiles.h"

#include <string>

#include "persistence/save_stream.h"
#include "persistence/save_values.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// The field count shared by kFieldNames and kFields, whose entries correspond one to one.
constexpr int32_t kFieldCount = 9;

// The variable names of a slot's fields, without the two digits of the slot number.
const char *const kFieldNames[kFieldCount] = {
    "##profile_name_",           "##profile_time_played_",   "##profile_time_played_ce_",
    "##profile_difficulty_",     "##profile_difficulty_ce_", "##profile_se_unlocked_",
    "##profile_ce_unlocked_",    "##profile_game_completed_", "##profile_game_ce_completed_"};

// Member pointers in the same order as kFieldNames, so the variable made from name i is bound to
// field i.
HoValue *HoProfile::*const kFields[kFieldCount] = {
    &HoProfile::name,          &HoProfile::timePlayed,      &HoProfile::timePlayedBonus,
    &HoProfile::difficulty,    &HoProfile::difficultyBonus, &HoProfile::standardUnlocked,
    &HoProfile::bonusUnlocked, &HoProfile::completed,       &HoProfile::bonusCompleted};

// For example, 7 gives "07" and 10 gives "10", so slot 1's name variable is "##profile_name_01".
std::string twoDigits(int32_t number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// A number field: the float of the value when it is a number, else 0.
bool transferNumber(HoSaveStream &stream, HoValue *value) {
  // When writing, the field's current number goes out; when resolving, the number read replaces
  // the value.
  float number = value->asNumber();
  if (!stream.real(number)) return false;
  if (stream.resolving) value->setNumber(number);
  return true;
}

bool transferName(HoSaveStream &stream, HoValue *value) {
  const char *name = value->asText();
  if (!stream.string(name)) return false;
  // A null string read back clears the value instead of storing text.
  if (stream.resolving) {
    if (name) {
      value->setText(name);
    } else {
      value->clear();
    }
  }
  return true;
}

// One profile record; the fields each version added are left alone by older files.
bool transferProfile(HoSaveStream &stream, HoProfile &profile) {
  // Stream order: name, time played and difficulty. From version 22 come the two bonus numbers.
  // From 19 come the standard unlock, the bonus unlock (version 21 and later), completed, and
  // bonus completed (version 22 and later). From 20 come the 40 achievements. A version 21 record
  // therefore carries name, time, difficulty, standardUnlocked, bonusUnlocked, completed and then
  // the achievements.
  int32_t version = stream.version;
  if (!transferName(stream, profile.name) || !transferNumber(stream, profile.timePlayed) ||
      !transferNumber(stream, profile.difficulty)) {
    return false;
  }
  if (version >= 22 && (!transferNumber(stream, profile.timePlayedBonus) ||
                        !transferNumber(stream, profile.difficultyBonus))) {
    return false;
  }
  if (version >= 19) {
    if (!transferNumber(stream, profile.standardUnlocked)) return false;
    if (version >= 21 && !transferNumber(stream, profile.bonusUnlocked)) return false;
    if (!transferNumber(stream, profile.completed)) return false;
    if (version >= 22 && !transferNumber(stream, profile.bonusCompleted)) return false;
  }
  if (version >= 20) {
    for (HoValue &achievement : profile.achievements) {
      if (!transferValue(stream, achievement)) return false;
    }
  }
  return true;
}

// The list "##profile_achievement_unlocked", when a script made one.
HoValueList *achievementList(HoProfiles &profiles) {
  HoScript *global = profiles.global;
  if (!global) return nullptr;
  const char *name = global->context->names().find("##profile_achievement_unlocked");
  HoVariable *variable = name ? global->variables.find(name) : nullptr;
  // A variable that exists but is not a list gives null, so both achievement functions then do
  // nothing.
  return variable && variable->value->kind == kValueList ? variable->value->list : nullptr;
}

}  // namespace

int32_t HoProfiles::currentIndex() const {
  int32_t profile = index ? index->asInteger() : 0;
  // Out-of-range values such as 0 or 11 give 0, which slot() turns into no profile.
  return profile >= 1 && profile <= kProfileCount ? profile : 0;
}

void bindProfiles(HoScriptContext *context, HoProfiles &profiles) {
  HoScript *global = context->globalScript;
  profiles.global = global;
  if (!global) return;
  for (int32_t number = 1; number <= kProfileCount; number++) {
    HoProfile &profile = profiles.slots[number - 1];
    for (int32_t field = 0; field < kFieldCount; field++) {
      std::string name = kFieldNames[field] + twoDigits(number);
      HoVariable *variable = findVariable(global, name.c_str());
      // With serialise 0 the field stays out of saved games.
      variable->serialise = 0;
      // The slot's field points at the variable's value, so writing the field writes the script
      // variable.
      profile.*kFields[field] = variable->value;
      // "##profile_name_01" is also entry 1 of the list "##profile_name": the list holds the
      // same values, so it stays out of saved games too.
      name.resize(name.size() - 3);
      // The list variable is only looked up, not created, and is marked only when a script already
      // made it.
      if (HoVariable *list = global->variables.find(context->intern(name.c_str()))) list->serialise = 0;
    }
    emptyProfile(profile);
    // The achievements are zeroed here because emptyProfile leaves them alone.
    for (HoValue &achievement : profile.achievements) achievement.setNumber(0.0f);
  }
  profiles.index = findVariable(global, "##profile_index")->value;
}

void emptyProfile(HoProfile &profile) {
  profile.name->clear();
  for (HoValue *zero : {profile.timePlayed, profile.timePlayedBonus, profile.standardUnlocked,
                        profile.bonusUnlocked, profile.completed, profile.bonusCompleted}) {
    zero->setNumber(0.0f);
  }
  profile.difficulty->setNumber(1.0f);
  profile.difficultyBonus->setNumber(1.0f);
}

void copyProfile(HoProfile &to, const HoProfile &from) {
  for (HoValue *HoProfile::*field : kFields) *(to.*field) = *(from.*field);
  for (int32_t i = 0; i < kAchievementCount; i++) to.achievements[i] = from.achievements[i];
}

bool transferProfileList(HoSaveStream &stream, HoProfiles &profiles) {
  // The current index comes first in the stream; it is read back only when "##profile_index" is
  // bound.
  int32_t current = profiles.index ? profiles.index->asInteger() : 0;
  if (!stream.int32(current)) return false;
  if (stream.resolving && profiles.index) profiles.index->setNumber(static_cast<float>(current));
  int32_t count = kProfileCount;
  // On write the count is always kProfileCount; on read it comes from the file.
  if (!stream.structure(count)) return false;
  // Files older than version 10 hold only the index and the count.
  if (stream.version < 10) return true;
  // The count is clamped to 0 to 10, so a count of 12 transfers ten records and -1 transfers none.
  int32_t records = count < 0 ? 0 : (count < kProfileCount ? count : kProfileCount);
  HoProfile scratch;
  HoValue scratchValues[kFieldCount];
  // The scratch record's fields point into scratchValues, and its achievements are its own array,
  // so a check pass touches no script variable.
  for (int32_t i = 0; i < kFieldCount; i++) scratch.*kFields[i] = &scratchValues[i];
  for (int32_t i = 0; i < records; i++) {
    // A stream that holds no profiles (a check pass) reads into the scratch record.
    HoProfile &profile = profiles.slots[i].name ? profiles.slots[i] : scratch;
    if (!transferProfile(stream, profile)) return false;
  }
  return true;
}

void achievementsToList(HoProfiles &profiles) {
  HoProfile *profile = profiles.current();
  HoValueList *list = achievementList(profiles);
  if (!profile || !list) return;
  for (int32_t i = 1; i <= kAchievementCount; i++) {
    // The list is 1-based: entry i takes achievement i - 1, and entries the list lacks are
    // skipped.
    if (HoValue *entry = list->get(i)) *entry = profile->achievements[i - 1];
  }
}

void achievementsFromList(HoProfiles &profiles) {
  HoProfile *profile = profiles.current();
  HoValueList *list = achievementList(profiles);
  if (!profile || !list) return;
  for (int32_t i = 1; i <= kAchievementCount; i++) {
    // Only the number is taken, so a non-number entry stores 0.
    if (const HoValue *entry = list->get(i)) profile->achievements[i - 1].setNumber(entry->asNumber());
  }
}
