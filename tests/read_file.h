// A whole file as bytes, for tests that compare what a program wrote; empty when the file
// cannot be read.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
