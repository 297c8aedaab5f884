// Helpers of the media tests: a game folder of their own as the data path, pictures
// written into it, and the log without its time stamps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/scratch.h"

// A scratch folder that is the data path while the object lives.
class DataFolder {
 public:
  DataFolder();
  ~DataFolder();
  std::string path(const std::string &name) const { return folder_ / name; }
  // Writes a file (folders made as needed).
  void write(const std::string &name, const std::string &bytes) const;
  // A PNG (made by the engine's encoder) of a pattern of that size.
  void writePng(const std::string &name, int width, int height) const;

 private:
  ScratchFolder folder_;
  std::string previous_;
};

std::string pngBytes(int width, int height);

// The in-memory log as messages, one a line, without the "HH:MM:SS: " stamps.
std::vector<std::string> logMessages();
