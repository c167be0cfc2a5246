// A large file's raw bytes read once, block by block, for readers that go
// through it at nearly the same pace (the conditional block check and the
// declaration scan side by side): a block stays in memory until every
// reader has passed it.
#ifndef RUKC_READER_SHARED_BLOCKS_H_
#define RUKC_READER_SHARED_BLOCKS_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "text/byte_blocks.h"

class SharedBlocks {
 public:
  // Reads `file` (which must outlive this object) from where it stands, in
  // blocks of `block_size` bytes, for `readers` readers.
  SharedBlocks(platform::InputFile* file, std::size_t readers, std::size_t block_size);
  SharedBlocks(const SharedBlocks&) = delete;
  SharedBlocks& operator=(const SharedBlocks&) = delete;

  // The blocks as reader `index` (below `readers`) takes them. A read error
  // ends them early; the file keeps its reason.
  ByteBlocks* reader(std::size_t index) { return &cursors_[index]; }
  // How many blocks reader `index` has taken: the one behind goes next.
  std::size_t taken(std::size_t index) const { return next_[index]; }

 private:
  class Cursor final : public ByteBlocks {
   public:
    Cursor(SharedBlocks* owner, std::size_t index) : owner_(owner), index_(index) {}
    std::string_view NextBlock() override { return owner_->Next(index_); }

   private:
    SharedBlocks* owner_;
    std::size_t index_;
  };

  std::string_view Next(std::size_t index);

  platform::InputFile* file_;
  const std::size_t block_size_;
  std::vector<Cursor> cursors_;
  std::vector<std::size_t> next_;  // per reader: the number of its next block
  std::deque<std::string> blocks_;
  std::size_t first_ = 0;  // the number of blocks_.front()
  bool ended_ = false;
};

#endif  // RUKC_READER_SHARED_BLOCKS_H_
