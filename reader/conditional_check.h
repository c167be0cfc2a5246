// The pre-pass that tells whether a header is fit for the declaration scan.
#ifndef RUKC_READER_CONDITIONAL_CHECK_H_
#define RUKC_READER_CONDITIONAL_CHECK_H_

#include <string>

// True when the file was read to its end without a conditional block
// ("#if..." up to the next "#endif") that changes the brace balance of its
// code lines; false when the file cannot be opened or a block does.
bool CheckConditionalBlocks(const std::string& path);

#endif  // RUKC_READER_CONDITIONAL_CHECK_H_
