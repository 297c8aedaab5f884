// Reading 2,000 small files through KResource: from a mounted zip and tar versus loose files.
#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/resource.h"
#include "engine/files/zip_cipher.h"
#include "engine/system/system.h"

namespace {

// Both the loose folder and each archive hold this many files, and loadAll reads all of them in
// every iteration.
constexpr int kFileCount = 2000;

// Spreads the files over 20 folders by index modulo 20, so index 45 gives
// data/bench/group_05/file_0045.txt. The same name is used on disk, in both archives and when
// loading.
std::string fileName(int index) {
  char name[64];
  snprintf(name, sizeof name, "data/bench/group_%02d/file_%04d.txt", index % 20, index);
  return name;
}

// Text-like content of 100 to 1,600 bytes, so it deflates like game data does.
std::string fileContent(int index) {
  std::string text;
  // Appends whole lines until the target length is reached, so the text can run one line past it.
  // Index 1 targets 100 + 7919 mod 1500 = 519 bytes.
  for (int line = 0; text.size() < 100u + (index * 7919u) % 1500u; line++) {
    text += "key_" + std::to_string(line) + "=" + std::to_string(index * 31 + line) + "\r\n";
  }
  return text;
}

std::string deflateRaw(const std::string &data) {
  z_stream stream{};
  // Negative window bits make zlib write raw deflate data, with no zlib header or trailer.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case output size, so the single Z_FINISH call below completes in
  // one pass and total_out is the real length.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Deflated and enciphered with the archive password, as lumenfall-pak writes them.
void writeZip(const std::string &path, const char *password) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (int i = 0; i < kFileCount; i++) {
    std::string data = fileContent(i);
    uint32_t crc =
        crc32(0L, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size()));
    // Twelve bytes go ahead of the deflated data, the last two being the CRC's upper bytes, and
    // the cipher enciphers all of it together.
    std::string payload = "0123456789";
    payload += static_cast<char>(crc >> 16);
    payload += static_cast<char>(crc >> 24);
    payload += deflateRaw(data);
    // A new cipher is built for each entry, so no cipher state carries over from one entry to the
    // next.
    KZipCipher cipher(password);
    cipher.encrypt(reinterpret_cast<uint8_t *>(payload.data()), payload.size());
    zip_fileinfo info{};
    info.tmz_date = {0, 0, 12, 1, 0, 2024};
    // With raw set (the 1 after level 9), minizip stores the payload as given, and flag base 1
    // marks the entry as encrypted.
    zipOpenNewFileInZip4_64(zip, fileName(i).c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, 9, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1,
                            0);
    zipWriteInFileInZip(zip, payload.data(), static_cast<unsigned>(payload.size()));
    // In raw mode minizip never sees the plain data, so its size and CRC are passed here.
    zipCloseFileInZipRaw64(zip, data.size(), crc);
  }
  zipClose(zip, nullptr);
}

std::string tarHeader(const std::string &name, size_t size) {
  std::string block(512, '\0');
  block.replace(0, name.size(), name);
  char field[16];
  // The size goes at offset 124 in 11 octal digits, so 519 bytes become 00000001007.
  snprintf(field, sizeof field, "%011zo", size);
  block.replace(124, 11, field);
  // The modification-time field gets a fixed value. Type '0' at offset 156 marks a regular file,
  // and the ustar magic goes at 257.
  block.replace(136, 11, "14000000000");
  block[156] = '0';
  block.replace(257, 6, std::string("ustar\0", 6));
  return block;
}

void writeTar(const std::string &path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < kFileCount; i++) {
    std::string data = fileContent(i);
    // Content is padded with zeros to whole 512-byte blocks (519 bytes take 1024), while the
    // header keeps the unpadded size.
    data.resize((data.size() + 511) / 512 * 512, '\0');
    out << tarHeader(fileName(i), fileContent(i).size()) << data;
  }
  // Two zero blocks end the archive.
  out << std::string(1024, '\0');
}

// The game folder with its loose files, data.zip and data.tar, made once per run.
struct BenchFolder {
  std::string root;
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumenfall-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and returns that same buffer, which is copied into
    // root.
    root = mkdtemp(pattern.data());
    for (int i = 0; i < kFileCount; i++) {
      std::filesystem::path path = root + "/" + fileName(i);
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << fileContent(i);
    }
    // The zip is enciphered with the password that the resource manager reads archives with.
    writeZip(root + "/data.zip", KResource::getArchivePassword());
    writeTar(root + "/data.tar");
  }
  ~BenchFolder() { std::filesystem::remove_all(root); }
};

BenchFolder &benchFolder() {
  // Built on the first call and destroyed at program exit, so the files are written once per run.
  static BenchFolder folder;
  return folder;
}

// Mounts the named archive (or nothing) over a fresh manager.
void prepare(const char *archive) {
  // Unmounts whatever an earlier benchmark left, so each benchmark sees only its own mount.
  KResource::removeAllArchives();
  KSystem::setDataPath(benchFolder().root.c_str());
  if (archive) KResource::addArchive(KSystem::makeDataPath(archive));
}

void loadAll(benchmark::State &state) {
  std::vector<std::string> paths;
  // Full paths are built once, outside the timed loop.
  for (int i = 0; i < kFileCount; i++) paths.push_back(KSystem::makeDataPath(fileName(i).c_str()));
  for (auto _ : state) {
    for (const std::string &path : paths) {
      char *buffer = nullptr;
      uint32_t size = 0;
      // The caller frees the returned buffer with delete[]. A missing file stops the benchmark and
      // names the path.
      if (!KResource::loadFile(path.c_str(), &buffer, &size)) {
        state.SkipWithError(("missing " + path).c_str());
        return;
      }
      // Reading one byte keeps the load from being optimised away.
      benchmark::DoNotOptimize(buffer[size / 2]);
      delete[] buffer;
    }
  }
  // Items per second counts files read.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFileCount);
  KResource::removeAllArchives();
}

void BM_LoadLooseFiles(benchmark::State &state) {
  prepare(nullptr);
  loadAll(state);
}
BENCHMARK(BM_LoadLooseFiles)->Unit(benchmark::kMillisecond);

void BM_LoadFromZip(benchmark::State &state) {
  prepare("data.zip");
  loadAll(state);
}
BENCHMARK(BM_LoadFromZip)->Unit(benchmark::kMillisecond);

void BM_LoadFromTar(benchmark::State &state) {
  prepare("data.tar");
  loadAll(state);
}
BENCHMARK(BM_LoadFromTar)->Unit(benchmark::kMillisecond);

void BM_MountZip(benchmark::State &state) {
  // Each iteration clears the manager and mounts again, so the time is that of one mount.
  for (auto _ : state) prepare("data.zip");
  KResource::removeAllArchives();
}
BENCHMARK(BM_MountZip)->Unit(benchmark::kMillisecond);

void BM_MountTar(benchmark::State &state) {
  for (auto _ : state) prepare("data.tar");
  KResource::removeAllArchives();
}
BENCHMARK(BM_MountTar)->Unit(benchmark::kMillisecond);

}  // namespace
