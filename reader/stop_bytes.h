// The bytes at which the C-mode reader must look at a byte on its own, per
// reading state, and the search for the next of them: most bytes of a line
// change nothing and are copied in runs.
#ifndef RUKC_READER_STOP_BYTES_H_
#define RUKC_READER_STOP_BYTES_H_

#include <cstddef>

// A line feed, a backslash, a zero byte, 0xFF and the lead bytes stop the
// run in every state (the reader notes where a line's first zero byte is);
// `own` adds the state's own characters (at most three, ASCII).
struct StopTable {
  explicit StopTable(const char* own);
  bool stops[256];
  char own[3];  // the state's own characters, the rest filled with '\n'
};

// The number of bytes from `from` (at most `limit`) before the first byte
// that `table` stops at.
std::size_t PlainRunLength(const char* from, std::size_t limit, const StopTable& table);

// The same one byte at a time; PlainRunLength gives the same everywhere.
std::size_t PlainRunLengthByByte(const char* from, std::size_t limit, const StopTable& table);

#endif  // RUKC_READER_STOP_BYTES_H_
