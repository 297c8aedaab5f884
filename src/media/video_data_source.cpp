// HoTheoraVanduDataSource: opening the file through KResource, reads measured by the position.
#include "media/video_data_source.h"

#include "engine/files/resource.h"
#include "engine/system/system.h"

HoTheoraVanduDataSource::~HoTheoraVanduDataSource() { KResource::closeFile(file_); }

bool HoTheoraVanduDataSource::open() {
  std::string path = KSystem::makeDataPath(path_);  // a shared buffer: copied at once
  if (KResource::openFile(file_, path.c_str()) != K_RES_OK) return false;
  KResourceStat stat;
  // A failed stat still opens the source, with size 0.
  size_ = KResource::stat(path.c_str(), &stat) ? stat.size : 0;
  return true;
}

int32_t HoTheoraVanduDataSource::read(void *buffer, int32_t bytes) {
  if (!file_ || bytes <= 0) return 0;
  int32_t before = 0, after = 0;
  // The count is the difference between two positions; the read's own result is not used. A failed
  // tell, or a position that moved backwards, reports 0 bytes.
  if (file_->tell(&before) != K_RES_OK) return 0;
  file_->read(buffer, bytes);
  if (file_->tell(&after) != K_RES_OK || after < before) return 0;
  return after - before;
}

void HoTheoraVanduDataSource::seek(uint64_t offset) {
  // Offsets above INT32_MAX are clamped to INT32_MAX.
  if (file_) file_->seek(0, offset > INT32_MAX ? INT32_MAX : static_cast<int32_t>(offset));
}

uint64_t HoTheoraVanduDataSource::tell() {
  int32_t position = 0;
  // Without a file, or when tell fails, the position reported is 0.
  return file_ && file_->tell(&position) == K_RES_OK ? static_cast<uint64_t>(position) : 0;
}
