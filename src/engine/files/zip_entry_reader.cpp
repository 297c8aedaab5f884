// Reads one zip entry whole: raw bytes from minizip, deciphered, inflated and CRC-checked.
#include "engine/files/zip_entry_reader.h"

#include <zlib.h>

#include <memory>

#include "engine/files/zip_cipher.h"

namespace {

constexpr unsigned kChunkSize = 64 * 1024;

// The entry's stored bytes, deciphered when the entry is encrypted.
struct RawSource {
  unzFile zip;
  KZipCipher *cipher;

  // The count read: 0 at the end, negative on an error.
  int read(uint8_t *buffer, unsigned length) {
    int got = unzReadCurrentFile(zip, buffer, length);
    if (got > 0 && cipher) cipher->decrypt(buffer, static_cast<size_t>(got));
    return got;
  }

  bool readExactly(uint8_t *buffer, uint32_t length) {
    uint32_t done = 0;
    while (done < length) {
      unsigned want = length - done < kChunkSize ? length - done : kChunkSize;
      int got = read(buffer + done, want);
      if (got <= 0) return false;
      done += static_cast<uint32_t>(got);
    }
    return true;
  }
};

// The last header byte repeats the CRC's top byte, or the DOS time's high byte when the
// sizes follow the data (flag bit 3).
bool passwordMatches(const uint8_t *header, const unz_file_info64 &info) {
  uint8_t expected = (info.flag & 8) ? static_cast<uint8_t>(info.dosDate >> 8)
                                     : static_cast<uint8_t>(info.crc >> 24);
  return header[kZipCipherHeaderSize - 1] == expected;
}

// Inflates until the deflate stream ends; it must end exactly at the recorded size.
bool inflateInto(RawSource &source, uint64_t compressedSize, uint8_t *out, uint32_t size) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  // Small entries, the common case, get a chunk of their own size.
  unsigned chunkSize =
      compressedSize < kChunkSize ? static_cast<unsigned>(compressedSize) + 1 : kChunkSize;
  std::unique_ptr<uint8_t[]> chunk(new uint8_t[chunkSize]);
  stream.next_out = out;
  stream.avail_out = size;
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.avail_in == 0) {
      int got = source.read(chunk.get(), chunkSize);
      if (got <= 0) break;
      stream.next_in = chunk.get();
      stream.avail_in = static_cast<uInt>(got);
    }
    status = inflate(&stream, Z_NO_FLUSH);
  }
  bool whole = status == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return whole;
}

bool readOpenEntry(RawSource &source, const unz_file_info64 &info, int method, uint8_t *out) {
  uint32_t size = static_cast<uint32_t>(info.uncompressed_size);
  if (source.cipher) {
    uint8_t header[kZipCipherHeaderSize];
    if (!source.readExactly(header, kZipCipherHeaderSize) || !passwordMatches(header, info)) {
      return false;
    }
  }
  bool read = method == Z_DEFLATED ? inflateInto(source, info.compressed_size, out, size)
                                   : method == 0 && source.readExactly(out, size);
  return read && crc32(0L, out, size) == info.crc;
}

}  // namespace

bool readZipEntry(unzFile zip, const unz_file_info64 &info, const char *password, char *out) {
  bool encrypted = (info.flag & 1) != 0;
  if (encrypted && (!password || !password[0])) return false;
  int method = 0;
  int level = 0;
  if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
  std::unique_ptr<KZipCipher> cipher(encrypted ? new KZipCipher(password) : nullptr);
  RawSource source{zip, cipher.get()};
  bool ok = readOpenEntry(source, info, method, reinterpret_cast<uint8_t *>(out));
  unzCloseCurrentFile(zip);
  return ok;
}
