#include "reader/conditional_check.h"

#include "reader/block_heads.h"
#include "reader/my_file.h"
#include "reader/source_pass.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"
#include "text/spaced_directive.h"

namespace {

// Adds the braces of one code line to *balance, one by one as BraceBalance
// counts them, except those of linkage blocks and namespaces: the opener
// notes the balance before it in `headed`, and the "}" met at the balance
// noted last ends that block.
void AddBraces(std::string_view line, bool opener, std::vector<int>* headed, int* balance) {
  // Only the opener and a "}" can be such a block's: without them the
  // plain count of the whole line, much the quicker, gives the same.
  if (!opener && (headed->empty() || line.find('}') == std::string_view::npos)) {
    *balance += BraceBalance(line);
    return;
  }
  for (std::size_t pos = NextPlainChar(line, 0); pos != kNoPosition;
       pos = NextPlainChar(line, pos + 1)) {
    if (line[pos] == '{') {
      if (opener) {
        headed->push_back(*balance);
        opener = false;
      } else {
        ++*balance;
      }
    } else if (line[pos] == '}') {
      if (!headed->empty() && headed->back() == *balance) {
        headed->pop_back();
      } else {
        --*balance;
      }
    }
  }
}

// A line that ends with a backslash before its line feed: the next line
// goes on with it.
bool EndsContinued(std::string_view line) {
  return CharFromEnd(line, '\\', 1) != kNoPosition && EndsWithChar(line, '\n');
}

}  // namespace

ConditionalCheck::Block ConditionalCheck::TakeInnermost() {
  Block block = open_.back().block;
  if (--open_.back().count == 0) open_.pop_back();
  return block;
}

void ConditionalCheck::PutInnermost(const Block& block) {
  if (!open_.empty() && open_.back().block == block) {
    ++open_.back().count;
  } else {
    open_.push_back({block, 1});
  }
}

void ConditionalCheck::Open() { PutInnermost(Block{balance_, false, 0}); }

bool ConditionalCheck::Branch() {
  Block block = TakeInnermost();
  bool same = true;
  if (!block.first_ended) {
    block.first_ended = true;
    block.first_end = balance_;
  } else {
    same = balance_ == block.first_end;
  }
  // Each branch starts from where the block began.
  balance_ = block.start;
  PutInnermost(block);
  return same;
}

bool ConditionalCheck::Close() {
  Block block = TakeInnermost();
  // Alternative branches may each open the same braces: the block then
  // leaves the balance where its branches end.
  return balance_ == (block.first_ended ? block.first_end : block.start);
}

bool ConditionalCheck::TakeLine(std::string_view text, LineKind kind) {
  if (failed_) return false;
  if (kind != LineKind::Code) {
    // A comment with its line feed ends the physical line a directive was
    // cut on, and the directive with it unless a backslash continues that
    // line (as in a block comment inside a macro's body); one without goes
    // on to the rest of that line.
    if (directive_ == DirectiveGoesOn::kAfterComment && EndsWithChar(text, '\n')) {
      directive_ = EndsContinued(text) ? DirectiveGoesOn::kAfterBackslash : DirectiveGoesOn::kNo;
    }
    return true;
  }
  // "# if" is "#if"; every test looks past the line's leading blanks.
  text = CloseDirectiveGap(text, &closed_);
  std::size_t first = SkipBlanks(text, 0);
  std::string_view rest = text.substr(first);
  // Each "#endif" closes the innermost open block, and each "#else" or
  // "#elif" starts its next branch.
  if (!open_.empty() && (StartsWith(rest, "#endif") || StartsWith(rest, "#el"))) {
    bool kept = rest[2] == 'l' ? Branch() : Close();
    if (!kept) {
      failed_ = true;
      return false;
    }
  } else if (StartsWith(rest, "#if")) {
    Open();
  }
  // The braces of a directive are a macro's text, not the header's: they
  // count on no line of its logical line.
  if (directive_ != DirectiveGoesOn::kNo || StartsWith(rest, "#")) {
    if (EndsContinued(text)) {
      directive_ = DirectiveGoesOn::kAfterBackslash;
    } else if (!EndsWithChar(text, '\n')) {
      directive_ = DirectiveGoesOn::kAfterComment;
    } else {
      directive_ = DirectiveGoesOn::kNo;
    }
    after_head_ = false;
    return true;
  }
  std::size_t head_end = BlockHeadEnd(text, first);
  AddBraces(text, OpensHeadedBlock(text, first, head_end, after_head_), &headed_, &balance_);
  after_head_ = IsHeadAlone(text, head_end);
  return true;
}

bool CheckConditionalBlocks(const SourceFile& source, Diagnostics* diagnostics) {
  SourcePass pass(source);
  CMyFile reader;
  reader.Open(pass.reader(0), source.kind, diagnostics);
  ConditionalCheck check;
  std::string_view text;
  LineKind kind = LineKind::Code;
  // A failed block ends the reading at once.
  while (reader.ReadLine(&text, &kind)) {
    if (!check.TakeLine(text, kind)) return false;
  }
  return true;
}
