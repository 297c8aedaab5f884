// HoTokenStream: words are runs of bytes above the space (as signed bytes, so every byte of
// 128 or more separates too); "{" and "}" are split off as tokens of their own.
#include "script/token_stream.h"

namespace {

inline bool isSeparator(char c) { return static_cast<signed char>(c) <= 32; }
inline bool isBrace(char c) { return c == '{' || c == '}'; }

}  // namespace

void HoTokenStream::open(const char *text) {
  reader_.open(text);
  rewind();
}

void HoTokenStream::adopt(char *text) {
  reader_.adopt(text);
  rewind();
}

void HoTokenStream::rewind() {
  line_ = nullptr;
  position_ = 0;
  needLine_ = true;
  ended_ = false;
  wordLength_ = 0;
  pieceStart_ = 0;
  splitAt_ = -1;
  word_[0] = 0;
}

HoToken HoTokenStream::next() {
  if (ended_) return HoToken::kEnd;
  if (splitAt_ >= 0) {
    word_[splitAt_] = savedByte_;
    splitAt_ = -1;
  }
  if (pieceStart_ < wordLength_) {
    takePiece();
    return HoToken::kWord;
  }
  if (needLine_) {
    if (!reader_.nextLine()) {
      ended_ = true;
      return HoToken::kEnd;
    }
    line_ = reader_.line();
    position_ = 0;
    needLine_ = false;
  }
  while (line_[position_] != 0 && isSeparator(line_[position_])) position_++;
  if (line_[position_] == 0) {
    needLine_ = true;
    return HoToken::kEndOfLine;
  }
  readWord();
  takePiece();
  return HoToken::kWord;
}

// Copies the word at the read position, keeping at most kWordSize - 1 bytes.
void HoTokenStream::readWord() {
  int32_t length = 0;
  while (line_[position_] != 0 && !isSeparator(line_[position_])) {
    if (length < kWordSize - 1) word_[length++] = line_[position_];
    position_++;
  }
  word_[length] = 0;
  wordLength_ = length;
  pieceStart_ = 0;
}

// Hands out the next piece of the word: a brace alone, or the run of bytes before a brace.
void HoTokenStream::takePiece() {
  static const char kOpen[] = "{";
  static const char kClose[] = "}";
  char *piece = word_ + pieceStart_;
  if (isBrace(*piece)) {
    token_ = *piece == '{' ? kOpen : kClose;
    tokenLength_ = 1;
    pieceStart_++;
    return;
  }
  int32_t end = pieceStart_;
  while (end < wordLength_ && !isBrace(word_[end])) end++;
  token_ = piece;
  tokenLength_ = static_cast<size_t>(end - pieceStart_);
  if (end < wordLength_) {
    savedByte_ = word_[end];
    word_[end] = 0;
    splitAt_ = end;
  }
  pieceStart_ = end;
}

void HoTokenStream::skipLine() {
  if (splitAt_ >= 0) {
    word_[splitAt_] = savedByte_;
    splitAt_ = -1;
  }
  pieceStart_ = wordLength_;
  needLine_ = true;
}
