// The raw bytes of a file, a block at a time: what a reader reads from.
#ifndef RUKC_TEXT_BYTE_BLOCKS_H_
#define RUKC_TEXT_BYTE_BLOCKS_H_

#include <string_view>

class ByteBlocks {
 public:
  // The next block, valid until the next call; empty at the end.
  virtual std::string_view NextBlock() = 0;

 protected:
  ~ByteBlocks() = default;
};

// Bytes held whole: one block.
class WholeBytes final : public ByteBlocks {
 public:
  explicit WholeBytes(std::string_view bytes = {}) : bytes_(bytes) {}
  std::string_view NextBlock() override {
    std::string_view block = bytes_;
    bytes_ = {};
    return block;
  }

 private:
  std::string_view bytes_;
};

#endif  // RUKC_TEXT_BYTE_BLOCKS_H_
