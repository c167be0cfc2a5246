#include "reader/joined_lines.h"

#include "text/char_tests.h"
#include "text/spaced_directive.h"

bool JoinedLines::Next(std::string_view* line, std::int32_t* number) {
  bool complete = false;
  while (Step(line, number, &complete)) {
    if (complete) return true;
  }
  return false;
}

bool JoinedLines::Step(std::string_view* line, std::int32_t* number, bool* complete) {
  *complete = false;
  std::string_view read;
  if (!reader_->ReadLine(&read, &kind_)) return false;
  std::int32_t this_number = next_number_;
  if (EndsWithChar(read, '\n')) ++next_number_;
  if (kind_ != LineKind::Code) return true;
  // Joined in place: a macro of many continued lines costs its length
  // once. The escape is looked for in the joined text: a short next line
  // may leave a backslash of the lines before it in that place.
  if (continued_) {
    joined_.append(read);
    read = joined_;
  }
  continued_ = CharFromEnd(read, '\\', 1) != kNoPosition;
  if (continued_) {
    if (read.data() != joined_.data()) joined_.assign(read);
    joined_.resize(joined_.size() - 2);
    return true;
  }
  *line = CloseDirectiveGap(read, &closed_);
  *number = this_number;
  *complete = true;
  return true;
}
