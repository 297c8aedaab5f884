// KImageHandlerJpg: JPEG decoding and encoding through libjpeg.
//
// libjpeg's fatal errors call error_exit, which must not return: ours logs the library's
// message and jumps back to the setjmp in the function that drives libjpeg.
#include "engine/codecs/image_handler_jpg.h"

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "engine/codecs/image_support.h"
#include "engine/system/system.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr standard;  // first, so libjpeg's pointer to it is a pointer to us
  jmp_buf jump;
};

void onFatalError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  KSystem::log("Jpeg: library error: %s", message);
  longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

// Warnings about damaged data (the picture is still decoded).
void onMessage(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  KSystem::log("Jpeg: library warning: %s", message);
}

void setUpErrors(ErrorManager *errors) {
  jpeg_std_error(&errors->standard);
  errors->standard.error_exit = onFatalError;
  errors->standard.output_message = onMessage;
}

// Checks the header's components and size; asks for words of bytes B,G,R,A.
bool prepareOutput(jpeg_decompress_struct *info) {
  if (info->num_components != 1 && info->num_components != 3) {
    KSystem::log("Jpeg: unsupported number of color components (%d)", info->num_components);
    return false;
  }
  if (!kimage::checkSize("Jpeg", info->image_width, info->image_height)) return false;
  info->out_color_space = JCS_EXT_BGRA;  // grey samples land in all three colours
  return true;
}

bool readJpeg(const uint8_t *data, uint32_t size, KImage *image) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = &errors.standard;
  setUpErrors(&errors);
  uint32_t *volatile pixels = nullptr;
  if (setjmp(errors.jump)) {
    delete[] pixels;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  if (!prepareOutput(&info)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  int width = int(info.output_width), height = int(info.output_height);
  pixels = kimage::allocatePixels("Jpeg", width, height);
  if (!pixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + size_t(info.output_scanline) * width);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  image->pixels = pixels;
  image->width = width;
  image->height = height;
  return true;
}

// Collects the encoder's output in a vector, one chunk at a time.
struct VectorDestination {
  jpeg_destination_mgr pub;  // first, so libjpeg's pointer to it is a pointer to us
  std::vector<uint8_t> *out;
  JOCTET chunk[16384];

  static VectorDestination *of(j_compress_ptr info) {
    return reinterpret_cast<VectorDestination *>(info->dest);
  }
  static void start(j_compress_ptr info) {
    VectorDestination *d = of(info);
    d->pub.next_output_byte = d->chunk;
    d->pub.free_in_buffer = sizeof d->chunk;
  }
  static boolean flush(j_compress_ptr info) {
    VectorDestination *d = of(info);
    d->out->insert(d->out->end(), d->chunk, d->chunk + sizeof d->chunk);
    start(info);
    return TRUE;
  }
  static void finish(j_compress_ptr info) {
    VectorDestination *d = of(info);
    d->out->insert(d->out->end(), d->chunk, d->chunk + (sizeof d->chunk - d->pub.free_in_buffer));
  }
};

// Encoder input words are bytes R,G,B,A: libjpeg reads them as RGBX.
bool writeJpeg(const KImage *image, int quality, std::vector<uint8_t> *out) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = &errors.standard;
  setUpErrors(&errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  VectorDestination destination;
  destination.pub.init_destination = VectorDestination::start;
  destination.pub.empty_output_buffer = VectorDestination::flush;
  destination.pub.term_destination = VectorDestination::finish;
  destination.out = out;
  info.dest = &destination.pub;
  info.image_width = JDIMENSION(image->width);
  info.image_height = JDIMENSION(image->height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(image->pixels + size_t(info.next_scanline) *
                                                                  image->width);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool KImageHandlerJpg::decode(const uint8_t *data, uint32_t size, KImage *image) {
  kimage::resetImage(image);
  return readJpeg(data, size, image);
}

bool KImageHandlerJpg::encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
                              int32_t quality) {
  *outBuffer = nullptr;
  *outSize = 0;
  if (!kimage::checkEncodable("Jpeg", image)) return false;
  std::vector<uint8_t> bytes;
  if (!writeJpeg(image, quality, &bytes)) return false;
  *outBuffer = kimage::copyOut(bytes.data(), bytes.size());
  if (!*outBuffer) return false;
  *outSize = uint32_t(bytes.size());
  return true;
}
