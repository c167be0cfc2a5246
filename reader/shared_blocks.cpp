#include "reader/shared_blocks.h"

#include <algorithm>

SharedBlocks::SharedBlocks(platform::InputFile* file, std::size_t readers,
                           std::size_t block_size)
    : file_(file), block_size_(block_size < 1 ? 1 : block_size), next_(readers, 0) {
  cursors_.reserve(readers);
  for (std::size_t i = 0; i < readers; ++i) cursors_.emplace_back(this, i);
}

std::string_view SharedBlocks::Next(std::size_t index) {
  std::size_t number = next_[index];
  // A reader's last block stays valid until its next call: only blocks
  // before every reader's last one may go.
  std::size_t keep_from = *std::min_element(next_.begin(), next_.end());
  if (keep_from > 0) --keep_from;
  while (first_ < keep_from && !blocks_.empty()) {
    blocks_.pop_front();
    ++first_;
  }
  if (number >= first_ + blocks_.size()) {
    if (ended_) return {};
    std::string block(block_size_, '\0');
    block.resize(file_->Read(&block[0], block_size_));
    if (block.empty()) {
      ended_ = true;  // the end, or a read error
      return {};
    }
    blocks_.push_back(std::move(block));
  }
  next_[index] = number + 1;
  return blocks_[number - first_];
}
