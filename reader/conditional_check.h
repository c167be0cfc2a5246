// The pre-pass that tells whether a header is fit for the declaration scan.
#ifndef RUKC_READER_CONDITIONAL_CHECK_H_
#define RUKC_READER_CONDITIONAL_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reader/my_file.h"
#include "reader/source_file.h"
#include "text/diagnostics.h"

// True when the file was read to its end without a conditional block
// ("#if..." up to its own "#endif", blocks nested in it included) that
// changes the brace balance of its code lines; false when a block does. An
// "#endif" with no block open is an ordinary line, and a block still open
// at the end does not fail. A directive may have blanks after its "#"
// ("# if", "#  endif"). The reader's messages go to `diagnostics`.
//
// A block with "#else" or "#elif" branches may change the balance, as
// alternative heads of one class do, as long as every branch ends at the
// same balance: each branch starts from the balance at the "#if", and the
// balance after the block is where its branches end.
//
// A directive's braces are not part of the balance either: those of a line
// that begins with "#", of the lines its backslashes continue (in a comment
// too), and of the rest of its physical line after a comment.
//
// The braces of a linkage block (extern "C" { ... }) and of a namespace
// are not part of the balance, so the usual guard that opens and closes one
// under "#ifdef __cplusplus" passes. Its "{" is the first of a line that
// begins with `extern "..." {` or `namespace Name {`, or of a line that
// begins with "{" right after a code line holding only such a head; its "}"
// is the first met at the balance the block began at.
bool CheckConditionalBlocks(const SourceFile& source, Diagnostics* diagnostics);

// The same check a line at a time, for a caller that reads the file itself.
class ConditionalCheck {
 public:
  // Takes the next logical line of the file with its kind; false once a
  // block has failed, and for every line after it.
  bool TakeLine(std::string_view line, LineKind kind);

 private:
  // An open block: the balance at its "#if", and where its first branch
  // ended once an "#else" or "#elif" was met.
  struct Block {
    int start;
    bool first_ended;
    int first_end;
    bool operator==(const Block& other) const {
      return start == other.start && first_ended == other.first_ended &&
             first_end == other.first_end;
    }
  };

  // Opens a block at the balance of now.
  void Open();
  // Starts the next branch of the innermost block; false when the branch
  // before it ended elsewhere than the first.
  bool Branch();
  // Closes the innermost open block; false when its last branch ended
  // elsewhere than the first, or, without branches, the balance moved in it.
  bool Close();
  Block TakeInnermost();
  void PutInnermost(const Block& block);

  bool failed_ = false;
  // The open blocks, innermost last, as runs of equal blocks: a flood of
  // "#if" lines with nothing between them takes one entry.
  struct OpenRun {
    Block block;
    std::size_t count;
  };
  std::vector<OpenRun> open_;
  int balance_ = 0;
  // Whether the directive of the last code line goes on over the next: its
  // line ended with a backslash (comment lines between change nothing), or
  // the reader cut it before a comment (the rest of its physical line is
  // still to come).
  enum class DirectiveGoesOn { kNo, kAfterBackslash, kAfterComment };
  DirectiveGoesOn directive_ = DirectiveGoesOn::kNo;
  std::vector<int> headed_;  // balances at which open linkage blocks and namespaces began
  bool after_head_ = false;  // the last code line was a block's head alone
  std::string closed_;       // a directive line with the blanks after its "#" taken out
};

#endif  // RUKC_READER_CONDITIONAL_CHECK_H_
