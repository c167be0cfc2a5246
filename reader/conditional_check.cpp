#include "reader/conditional_check.h"

#include "reader/my_file.h"
#include "reader/source_pass.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"

namespace {

// The position just after `extern "..."` and the blanks around it when the
// line begins with them (`first` is the position past its leading blanks);
// kNoPosition otherwise. A literal with a backslash or a line feed in it
// names no linkage.
std::size_t LinkageHeadEnd(std::string_view line, std::size_t first) {
  constexpr std::string_view kExtern = "extern";
  if (line.substr(first, kExtern.size()) != kExtern) return kNoPosition;
  std::size_t pos = SkipBlanks(line, first + kExtern.size());
  if (pos >= line.size() || line[pos] != '"') return kNoPosition;
  std::size_t close = line.find_first_of("\"\\\n", pos + 1);
  if (close == std::string_view::npos || line[close] != '"') return kNoPosition;
  return SkipBlanks(line, close + 1);
}

// A line holding nothing but `extern "..."` (`head_end` is its
// LinkageHeadEnd): its "{" may come on the next code line.
bool IsLinkageHead(std::string_view line, std::size_t head_end) {
  return head_end != kNoPosition && (head_end == line.size() || line.substr(head_end) == "\n");
}

// Whether the first "{" of the line opens a linkage block: it follows
// `extern "..."` on the line, or begins the line after such a head.
bool OpensLinkage(std::string_view line, std::size_t first, std::size_t head_end,
                  bool after_head) {
  if (head_end != kNoPosition && head_end < line.size() && line[head_end] == '{') return true;
  return after_head && first < line.size() && line[first] == '{';
}

// Adds the braces of one code line to *balance, one by one as BraceBalance
// counts them, except those of linkage blocks: the opener notes the balance
// before it in `linkage`, and the "}" met at the balance noted last ends
// that block.
void AddBraces(std::string_view line, bool opener, std::vector<int>* linkage, int* balance) {
  // Only the opener and a "}" can be a linkage block's: without them the
  // plain count of the whole line, much the quicker, gives the same.
  if (!opener && (linkage->empty() || line.find('}') == std::string_view::npos)) {
    *balance += BraceBalance(line);
    return;
  }
  for (std::size_t pos = NextPlainChar(line, 0); pos != kNoPosition;
       pos = NextPlainChar(line, pos + 1)) {
    if (line[pos] == '{') {
      if (opener) {
        linkage->push_back(*balance);
        opener = false;
      } else {
        ++*balance;
      }
    } else if (line[pos] == '}') {
      if (!linkage->empty() && linkage->back() == *balance) {
        linkage->pop_back();
      } else {
        --*balance;
      }
    }
  }
}

}  // namespace

void ConditionalCheck::Open() {
  if (!open_.empty() && open_.back().balance == balance_) {
    ++open_.back().count;
  } else {
    open_.push_back({balance_, 1});
  }
}

bool ConditionalCheck::Close() {
  int began = open_.back().balance;
  if (--open_.back().count == 0) open_.pop_back();
  return began == balance_;
}

bool ConditionalCheck::TakeLine(std::string_view text, LineKind kind) {
  if (failed_) return false;
  if (kind != LineKind::Code) return true;
  // Every test looks past the line's leading blanks.
  std::size_t first = SkipBlanks(text, 0);
  std::string_view rest = text.substr(first);
  // Each "#endif" closes the innermost open block.
  if (!open_.empty() && StartsWith(rest, "#endif")) {
    if (!Close()) {
      failed_ = true;
      return false;
    }
  } else if (StartsWith(rest, "#if")) {
    Open();
  }
  std::size_t head_end = LinkageHeadEnd(text, first);
  AddBraces(text, OpensLinkage(text, first, head_end, after_head_), &linkage_, &balance_);
  after_head_ = IsLinkageHead(text, head_end);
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
