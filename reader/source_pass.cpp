#include "reader/source_pass.h"

SourcePass::SourcePass(const SourceFile& source, std::size_t readers) {
  if (source.whole()) {
    whole_.assign(readers, WholeBytes(source.bytes));
    return;
  }
  // A file may be gone through more than once (a tool's several scans); a
  // run's one pass starts where the open left it, at the start.
  source.stream->Rewind();
  shared_.reset(new SharedBlocks(source.stream.get(), readers, source.block_size));
}

ByteBlocks* SourcePass::reader(std::size_t index) {
  if (shared_ != nullptr) return shared_->reader(index);
  return &whole_[index];
}
