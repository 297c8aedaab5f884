// Reads one zip entry whole: raw bytes from minizip, deciphered, inflated and CRC-checked.
#pragma once

#include <unzip.h>

#include <cstdint>

// The entry must be the current one of zip; out holds its uncompressed size. False when
// the password is wrong, the data is damaged or it does not come out at exactly the
// recorded size.
bool readZipEntry(unzFile zip, const unz_file_info64 &info, const char *password, char *out);
