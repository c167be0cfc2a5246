// Reading bytes as the Windows C runtime's text mode reads a file: a CR LF
// pair gives one LF, a lone CR stays, and the byte 0x1A ends the input.
#ifndef RUKC_TEXT_TEXT_MODE_H_
#define RUKC_TEXT_TEXT_MODE_H_

#include <string_view>

#include "text/byte_blocks.h"

class TextModeReader {
 public:
  // `raw` must outlive the reader; null reads as empty.
  explicit TextModeReader(ByteBlocks* raw = nullptr) : raw_(raw) {}

  // The next piece of the text, valid until the next call; empty at the
  // end. Between CRs and 0x1A bytes the pieces are the raw bytes
  // themselves: a file without them is read without a copy.
  std::string_view NextPiece();

 private:
  ByteBlocks* raw_;
  std::string_view block_;  // what is left of the raw block
  bool ended_ = false;
};

#endif  // RUKC_TEXT_TEXT_MODE_H_
