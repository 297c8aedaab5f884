// --check: the data problems gathered while the world was built (configuration, atlas maps,
// scene files), every picture the scene files, atlases and items name, decoded as the engine
// would, and the sounds, videos and effects that scripts and scene files name, each problem
// reported as one line with its file and line.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/codecs/image.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "engine/system/worker_pool.h"
#include "gameplay/inventory.h"
#include "media/resource_cache.h"
#include "media/sound.h"
#include "media/texture.h"
#include "scene/scene_load.h"
#include "shell/world.h"
#include "shell/world_check_config.h"
#include "shell/world_check_text_fit.h"
#include "shell/world_check_texts.h"

namespace {

// One picture to decode: where it is named and what the decoder said.
struct PictureCheck {
  HoScenePicture use;
  std::string path;
  std::unique_ptr<char[]> bytes;
  uint32_t size = 0;
  bool missing = false;
  bool decoded = false;
  std::string log;
};

// Pictures are decoded a batch at a time, so that only a batch's files are in memory.
constexpr size_t kBatch = 32;

// Whether a texture is served by an atlas entry (whose page is checked instead).
bool inAnyAtlas(HoResourceCache &cache, const HoTexture *texture) {
  if (!texture->inAtlas) return false;
  for (HoAtlas *atlas : cache.atlases().atlases()) {
    for (HoAtlasEntry *entry : atlas->entries) {
      if (entry->keyPath == texture->keyPath && atlas->pages.get(entry->page - 1)) return true;
    }
  }
  return false;
}

void decodeBatch(std::vector<PictureCheck> &batch) {
  KWorkerPool pool(KWorkerPool::processorCount());
  for (PictureCheck &check : batch) {
    char *data = nullptr;
    if (!KResource::loadFile(KSystem::makeDataPath(check.path.c_str()), &data, &check.size)) {
      check.missing = true;
      continue;
    }
    check.bytes.reset(data);
    pool.submit([&check] {
      KSystem::captureThreadLog(&check.log);
      KImage image;
      int32_t type = KImageHandler::getImageType(check.path.c_str());
      check.decoded = KImageHandler::decodeImage(type, reinterpret_cast<const uint8_t *>(check.bytes.get()),
                                                 check.size, &image);
      KSystem::captureThreadLog(nullptr);
      check.bytes.reset();
    });
  }
}

// The decoder's lines, joined; a decoder that said nothing is named by the file type.
std::string decoderSays(const PictureCheck &check) {
  std::string lines = check.log;
  while (!lines.empty() && lines.back() == '\n') lines.pop_back();
  for (char &c : lines) {
    if (c == '\n') c = ';';
  }
  if (lines.empty()) lines = KImageHandler::getImageType(check.path.c_str()) < 0 ? "no decoder for this file type" : "no picture";
  return lines;
}

// Sounds, music, videos and effects are named by scripts and scene files and only loaded when
// they play, so a missing file would go unnoticed until then: each is looked for here. A
// sound with variants ("step:3") stands for its variant files, which are records of their own.
void addMissingMedia(HoResourceCache &cache, HoDataProblems &problems) {
  for (HoResource *record = cache.first(); record; record = record->listLink) {
    const char *what = nullptr;
    if (record->kind == kResourceSound) {
      if (static_cast<HoSound *>(record)->variants.count() > 0) continue;
      what = std::string(record->loadPath).rfind("data/music/", 0) == 0 ? "music" : "sound";
    } else if (record->kind == kResourceVideo) {
      what = "video";
    } else if (record->kind == kResourceParticleSystem) {
      what = "particle effect";
    } else {
      continue;
    }
    KResourceStat status;
    if (!KResource::stat(KSystem::makeDataPath(record->loadPath), &status)) {
      problems.push_back({record->loadPath, 0, std::string(what) + " named by a script or scene file is missing"});
    }
  }
}

}  // namespace

void HoWorld::reportDataProblems() {
  HoDataProblems problems;
  auto checkText = [&problems](const char *path, auto check) {
    char *text = nullptr;
    uint32_t size = 0;
    if (!KResource::loadFile(KSystem::makeDataPath(path), &text, &size)) return;
    check(path, text);
    delete[] text;
  };
  checkText("data/game.cfg", [&problems](const char *path, const char *text) { checkGameConfigText(path, text, problems); });
  checkText("data/scenes.cfg", [&](const char *path, const char *text) {
    checkSceneListText(path, text, *scenes_, problems);
  });
  problems.insert(problems.end(), atlasProblems_.begin(), atlasProblems_.end());
  problems.insert(problems.end(), check_->problems.begin(), check_->problems.end());

  std::vector<HoScenePicture> pictures = check_->pictures;
  for (HoAtlas *atlas : cache_->atlases().atlases()) {
    std::string map = std::string("data/atlas/") + atlas->name + ".map";
    for (HoTexture *page : atlas->pages) pictures.push_back({map, 1, page});
  }
  // Every item's picture, and a multi-part item's part pictures, are named by inventory.cfg.
  std::string inventory = std::string(gameConfig_->getText("scenes.paths.inventory", "data/inventory/")) + "inventory.cfg";
  for (HoInventoryItem *item : gameplay_.inventory.items()) {
    pictures.push_back({inventory, 0, item->image});
    for (HoTexture *part : item->partImages) pictures.push_back({inventory, 0, part});
  }
  std::unordered_set<const HoTexture *> seen;
  std::vector<PictureCheck> batch;
  auto flush = [&] {
    decodeBatch(batch);
    for (const PictureCheck &check : batch) {
      if (check.missing) {
        problems.push_back({check.use.file, check.use.line, "picture " + check.path + " is missing"});
      } else if (!check.decoded) {
        problems.push_back({check.use.file, check.use.line,
                            "cannot decode picture " + check.path + " (" + decoderSays(check) + ")"});
      }
    }
    batch.clear();
  };
  for (const HoScenePicture &use : pictures) {
    if (!use.texture || !seen.insert(use.texture).second || inAnyAtlas(*cache_, use.texture)) continue;
    PictureCheck &check = batch.emplace_back();
    check.use = use;
    check.path = use.texture->loadPath;
    if (batch.size() == kBatch) flush();
  }
  flush();
  addMissingMedia(*cache_, problems);
  checkTextKeys(*scenes_, localization_, problems);

  // Each file's problems together, by line, files in the order they were first named.
  std::map<std::string, size_t> rank;
  for (const HoDataProblem &problem : problems) rank.emplace(problem.file, rank.size());
  std::stable_sort(problems.begin(), problems.end(), [&rank](const HoDataProblem &a, const HoDataProblem &b) {
    size_t ra = rank[a.file], rb = rank[b.file];
    return ra != rb ? ra < rb : a.line < b.line;
  });
  for (const HoDataProblem &problem : problems) {
    std::string text = "Error in file " + problem.file;
    if (problem.line > 0) text += ", line " + std::to_string(problem.line);
    context_.reportError((text + ": " + problem.what).c_str());
  }
  // Fonts and the localization table report their own problems. Texts too big for their
  // boxes are warnings: they do not fail the check.
  HoDataProblems warnings;
  checkTextFit(*scenes_, localization_, fonts_, warnings);
  for (const HoDataProblem &warning : warnings) {
    context_.report(("Warning in file " + warning.file + ": " + warning.what).c_str());
  }
}
