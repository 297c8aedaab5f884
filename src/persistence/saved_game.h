// The saved game: the body that follows the header in a running game, a named saved game
// or the quick save. One call writes it or reads it, as the stream says.
#pragma once

class HoSaveStream;
struct HoProfiles;

// Writing: the preamble, then the records of the inventory, the open zoom zone and every
// savable scene; afterwards the current profile takes its achievements from the scripts'
// list. Reading: the preamble, then records until the file ends; a check stream validates
// every block, tag, count and name without changing anything, an applying stream puts each
// record into the live world and then hands the profile's achievements back to the scripts.
// False when the file is damaged or names a scene or element the game does not have.
bool transferGame(HoSaveStream &stream, HoProfiles &profiles);

// Record tags: one byte holding an ASCII letter.
enum HoSaveTag : unsigned char {
  kTagItem = 'I',
  kTagInventorySlot = 'K',
  kTagZoomZone = 'M',
  kTagScene = 'S',
  kTagHiddenObjectScene = 'H',
  kTagHiddenObjectEntry = 'O',
  kTagElement = 'E',
  kTagElementVariable = 'R',
  kTagSceneVariable = 'V',
  kTagTask = 'T',
  kTagTaskVariable = 'P',
  kTagEvent = 'A',
};
