// AssetWriter: writes the generated pictures under the game folder and lists what it wrote.
#pragma once

#include <string>

#include "paint/canvas.h"

class AssetWriter {
 public:
  explicit AssetWriter(std::string gameFolder);
  // Paths are relative to the game folder; missing folders are made. Failures are counted
  // and reported on standard error.
  void png(const std::string &path, const Canvas &canvas);
  // The picture and its hover picture (path with "_h" before the extension), as the scene
  // reader pairs them.
  void pngWithHover(const std::string &path, const Canvas &canvas, const Canvas &hover);
  void jpg(const std::string &path, const Canvas &canvas, int quality = 88);
  // Any other bytes (cursor files).
  void bytes(const std::string &path, const std::string &data);
  // With a preview folder set (LUMENFALL_DEMO_PREVIEW), writes a picture there that is not
  // part of the game: scenes with their sprites laid in place, for checking by eye.
  void preview(const std::string &name, const Canvas &canvas);
  void previewText(const std::string &name, const std::string &text);
  const std::string &root() const { return root_; }
  int failures() const { return failures_; }
  int written() const { return written_; }

 private:
  std::string prepare(const std::string &path);
  void report(const std::string &full, bool ok);
  std::string root_, previewFolder_;
  int failures_ = 0, written_ = 0;
};

// The hover path the scene reader derives: "_h" inserted before the last ".".
std::string hoverPath(const std::string &path);
// Makes every folder on the way to the file.
void makeFolders(const std::string &filePath);
