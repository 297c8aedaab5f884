// HoTokenStream: cuts a script text into lines, words and tokens for the parser.
#pragma once

#include <cstdint>

#include "core/line_reader.h"

enum class HoToken : uint8_t { kWord, kEndOfLine, kEnd };

class HoTokenStream {
 public:
  static constexpr int kWordSize = 1024;  // at most 1023 bytes of a word are kept

  // Reads a copy of text (NUL-terminated).
  void open(const char *text);
  // Takes ownership of a NUL-terminated buffer made with new[].
  void adopt(char *text);

  // The next token (in token(), valid until the next call), an end-of-line marker after
  // each line, or the end of the text (repeated on every later call).
  HoToken next();
  const char *token() const { return token_; }
  size_t tokenLength() const { return tokenLength_; }
  // Drops whatever is left of the current line (comments); no end-of-line marker follows.
  void skipLine();
  int32_t lineNumber() const { return reader_.lineNumber(); }

 private:
  void rewind();
  void readWord();
  void takePiece();

  HoLineReader reader_;
  const char *line_ = nullptr;
  int32_t position_ = 0;
  bool needLine_ = true;
  bool ended_ = false;
  // The current word and the part of it not handed out yet (brace splitting).
  char word_[kWordSize] = {};
  int32_t wordLength_ = 0;
  int32_t pieceStart_ = 0;  // next byte of the word to hand out; wordLength_ when done
  int32_t splitAt_ = -1;    // where a 0 was written over a brace, or -1
  char savedByte_ = 0;
  const char *token_ = nullptr;
  size_t tokenLength_ = 0;
};
