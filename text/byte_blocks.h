// The raw bytes of a file, a block at a time: what a reader reads from.
#ifndef RUKC_TEXT_BYTE_BLOCKS_H_
#define RUKC_TEXT_BYTE_BLOCKS_H_

#include <cstddef>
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

// Bytes handed out in blocks of one size (the last one shorter), as a large
// file reaches a reader; the tests and fuzz targets cut texts with it to
// show that where blocks end changes nothing.
class SplitBytes final : public ByteBlocks {
 public:
  SplitBytes(std::string_view bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  std::string_view NextBlock() override {
    std::string_view block = bytes_.substr(0, size_);
    bytes_.remove_prefix(block.size());
    return block;
  }

 private:
  std::string_view bytes_;
  std::size_t size_;
};

#endif  // RUKC_TEXT_BYTE_BLOCKS_H_
