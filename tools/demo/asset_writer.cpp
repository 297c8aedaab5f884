// AssetWriter: folder creation, PNG/JPEG/byte output and a one-line report per file.
#include "asset_writer.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

// The search starts at index 1 so a leading slash never asks mkdir for an empty path. The last
// part of the path is never created, because it is the file name. Errors such as an existing
// folder are ignored.
void makeFolders(const std::string &path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
}

// "ui/button.png" becomes "ui/button_h.png". A path with no dot, or whose last dot is in a folder
// name, is returned as it is.
std::string hoverPath(const std::string &path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot) + "_h" + path.substr(dot);
}

AssetWriter::AssetWriter(std::string gameFolder) : root_(std::move(gameFolder)) {
  // If the variable is unset, the folder stays empty and preview and previewText do nothing.
  if (const char *folder = getenv("LUMENFALL_DEMO_PREVIEW")) previewFolder_ = folder;
}

// Previews are not counted by report; a failed write is only printed.
void AssetWriter::preview(const std::string &name, const Canvas &canvas) {
  if (previewFolder_.empty()) return;
  std::string full = previewFolder_ + "/" + name + ".png";
  makeFolders(full);
  if (!canvas.savePng(full)) fprintf(stderr, "lumenfall-demo-assets: cannot write %s\n", full.c_str());
}

void AssetWriter::previewText(const std::string &name, const std::string &text) {
  if (previewFolder_.empty()) return;
  std::string full = previewFolder_ + "/" + name + ".txt";
  makeFolders(full);
  FILE *file = fopen(full.c_str(), "w");
  bool ok = file && fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose can fail when it flushes buffered data, so its result is part of the outcome.
  if (file) ok = fclose(file) == 0 && ok;
  if (!ok) fprintf(stderr, "lumenfall-demo-assets: cannot write %s\n", full.c_str());
}

std::string AssetWriter::prepare(const std::string &path) {
  std::string full = root_ + "/" + path;
  makeFolders(full);
  return full;
}

// Each written file adds to one of two counters, and only failures print a message.
void AssetWriter::report(const std::string &full, bool ok) {
  if (ok) {
    written_++;
    return;
  }
  failures_++;
  fprintf(stderr, "lumenfall-demo-assets: cannot write %s\n", full.c_str());
}

void AssetWriter::png(const std::string &path, const Canvas &canvas) {
  std::string full = prepare(path);
  report(full, canvas.savePng(full));
}

// The hover file is written second and counted on its own.
void AssetWriter::pngWithHover(const std::string &path, const Canvas &canvas, const Canvas &hover) {
  png(path, canvas);
  png(hoverPath(path), hover);
}

void AssetWriter::jpg(const std::string &path, const Canvas &canvas, int quality) {
  std::string full = prepare(path);
  report(full, canvas.saveJpg(full, quality));
}

void AssetWriter::bytes(const std::string &path, const std::string &data) {
  std::string full = prepare(path);
  // Binary mode keeps the bytes exactly as given.
  FILE *file = fopen(full.c_str(), "wb");
  bool ok = file && fwrite(data.data(), 1, data.size(), file) == data.size();
  if (file) ok = fclose(file) == 0 && ok;
  report(full, ok);
}
