// The scene file reader: the lines of a ".scene" file into elements, images, groups, keyed
// tracks and hit polygons of a scene. What it does not understand it skips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct HoScene;
struct HoElement;
class HoSceneRegistry;
class HoTexture;

// Something a scene file said that the reader skipped or cut (for --check).
struct HoSceneFileProblem {
  int32_t line = 0;
  std::string what;
};

// What --check wants to know of a file beyond its records.
struct HoSceneFileNotes {
  std::vector<HoSceneFileProblem> problems;
  struct Line {
    HoElement *element = nullptr;
    int32_t line = 0;
  };
  std::vector<Line> parents;  // the P lines, to name the line of a parent never found
  struct Picture {
    HoTexture *texture = nullptr;
    int32_t line = 0;
  };
  std::vector<Picture> pictures;  // the I lines
};

// Longest value of a line; the rest of a longer line is dropped.
constexpr size_t kSceneValueSize = 255;

// Reads a scene file held in memory (size bytes) into target. Image paths without "/" are
// taken relative to source's folder (the scene the file belongs to). Textures are looked up
// in the registry's resource cache but not loaded. notes may be null.
void readSceneText(HoSceneRegistry &registry, HoScene *target, const HoScene *source, const char *text,
                   size_t size, HoSceneFileNotes *notes);

// Splits the value of an O line into the element name and the file name: "name:file", the
// name without its extension ("door|open.png" names door|open) and the file name without
// its variant ("door|open.png" is the file door.png).
void splitElementName(const std::string &value, std::string &name, std::string &file);
