// Code lines as the scanners take them from a reader: comment lines are
// passed over, a code line whose byte before the last is a backslash (an
// escaped line end) is joined with the next code line, a directive written
// with blanks after its "#" comes without them ("# define" as "#define",
// as the conditional block check reads it too), and each line comes with
// the number of the physical line on which it ends.
#ifndef RUKC_READER_JOINED_LINES_H_
#define RUKC_READER_JOINED_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/my_file.h"

class JoinedLines {
 public:
  // `reader` must be open and outlive this object.
  explicit JoinedLines(CMyFile* reader) : reader_(reader) {}

  // The next complete code line, valid until the next call, and its number.
  // False at the end of the input; a line still waiting for its
  // continuation then is never delivered.
  bool Next(std::string_view* line, std::int32_t* number);

  // The same one logical line of the reader at a time, for a caller that
  // keeps pace with another reader: true while there is input, with
  // `complete` telling whether `line` and `number` now hold a code line.
  bool Step(std::string_view* line, std::int32_t* number, bool* complete);

 private:
  CMyFile* reader_;
  LineKind kind_ = LineKind::Code;
  std::int32_t next_number_ = 1;  // the number of the next physical line
  bool continued_ = false;
  std::string joined_;  // the continued lines so far, without their escaped line ends
  std::string closed_;  // the line delivered last, when its directive had blanks taken out
};

#endif  // RUKC_READER_JOINED_LINES_H_
