// One pass over a source file by one or more readers side by side: the
// bytes held whole, or the file read from its start in blocks, each block
// once for all the readers.
#ifndef RUKC_READER_SOURCE_PASS_H_
#define RUKC_READER_SOURCE_PASS_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "reader/shared_blocks.h"
#include "reader/source_file.h"
#include "text/byte_blocks.h"

class SourcePass {
 public:
  // `source` must outlive the pass.
  explicit SourcePass(const SourceFile& source, std::size_t readers = 1);

  // The bytes as reader `index` takes them.
  ByteBlocks* reader(std::size_t index);
  // How far reader `index` has come, in blocks taken: readers that go side
  // by side keep level by it, so that few blocks are held at once.
  std::size_t taken(std::size_t index) const {
    return shared_ != nullptr ? shared_->taken(index) : 0;
  }

 private:
  std::vector<WholeBytes> whole_;        // one per reader, for bytes held whole
  std::unique_ptr<SharedBlocks> shared_;  // for a file read in blocks
};

#endif  // RUKC_READER_SOURCE_PASS_H_
