// The packer's pieces: the data/ tree listing and the zip and tar writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PakEntry {
  std::string name;      // "data/..." with "/"; folders end in "/"
  std::string diskPath;  // where the file lies
  bool isFolder = false;
  int64_t modificationTime = 0;
};

// Lists gameFolder/data and everything under it, folders before their contents, names in
// byte order. False with a message naming the culprit when something cannot be read.
bool listDataTree(const std::string &gameFolder, std::vector<PakEntry> *entries,
                  std::string *error);

// Reads a whole file; false with a message when it cannot.
bool readWholeFile(const std::string &path, std::string *data, std::string *error);

// The two archive writers; false with a message naming the culprit.
bool writeZipArchive(const std::vector<PakEntry> &entries, const char *outPath,
                     const char *password, std::string *error);
bool writeTarArchive(const std::vector<PakEntry> &entries, const char *outPath, std::string *error);
