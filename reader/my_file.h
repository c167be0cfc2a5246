// CMyFile: reads one source file as logical lines tagged as code or comment.
//
// It reads the file's bytes as they are on disk, the way the Windows C
// runtime's text mode reads a file: a CR LF pair is one line feed, a lone CR
// stays, and 0x1A ends the input.
//
// In C mode a physical line is cut before a comment that follows code and
// after a block comment followed by more text, so every logical line is
// either code or comment. A delivered line keeps its line feed when it ended
// a physical line; clients count source lines by those line feeds. A last
// line without a line feed is delivered too, without one.
//
// C mode takes a Shift_JIS pair (lead byte, trail byte) as one character
// without meaning, so a 0x5C second byte escapes nothing. Longer lines than
// kMaxLine are cut with the message "FgetsC inBuf Overrun ", the byte after
// the cut being lost.
#ifndef RUKC_READER_MY_FILE_H_
#define RUKC_READER_MY_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/byte_blocks.h"
#include "text/diagnostics.h"
#include "text/file_kind.h"
#include "text/text_mode.h"

struct StopTable;

enum class LineKind : std::int32_t {
  Code = 0,
  LineComment = 1,   // ended inside a // comment
  BlockComment = 2,  // ended inside a block comment, or ends with the closing */
};

enum class CommentState : std::int32_t {
  Code = 0,
  Slash = 1,
  LineComment = 2,
  BlockComment = 3,
  BlockStar = 4,
  BlockClosed = 5,
};

class CMyFile {
 public:
  // The longest logical line, in bytes.
  static constexpr std::size_t kMaxLine = 1024;

  CMyFile();
  CMyFile(const CMyFile&) = delete;
  CMyFile& operator=(const CMyFile&) = delete;

  // Starts reading the raw bytes of a file from `blocks` (which must outlive
  // the reader). Only C sources and headers are read: for a file of another
  // kind the reader delivers no line. A UTF-8 byte order mark at the start
  // is skipped.
  // The reader's messages go to `diagnostics`.
  void Open(ByteBlocks* blocks, FileKind kind, Diagnostics* diagnostics);
  // The same for bytes held whole, which must outlive the reader.
  void Open(std::string_view bytes, FileKind kind, Diagnostics* diagnostics);

  // Reads the next logical line, as a view of the reader's own buffer that
  // stays valid until the next read or open; a zero byte ends the text.
  // `kind` is the caller's variable, kept for the whole file. False at the
  // end of input, with the empty text.
  bool ReadLine(std::string_view* line, LineKind* kind);

 private:
  // Byte source of the reads: bytes given back first, then the stream.
  int NextByte() {
    if (unread_count_ > 0) return unread_[--unread_count_];
    if (block_pos_ < block_end_) return static_cast<unsigned char>(block_[block_pos_++]);
    return Refill();
  }
  int Refill();
  // Copies the bytes from the block that cannot change the C-mode state
  // (`table` marks the others, and zero bytes) straight into the line, up
  // to its limit.
  void CopyPlainRun(const StopTable& table);
  void Unread(int byte) {
    if (unread_count_ < 3) unread_[unread_count_++] = byte;  // never more are needed
  }
  // Puts the byte `c` read from the input at the end of the line.
  void PutByte(int c) {
    if (c == 0 && first_zero_ == kNoZero) first_zero_ = length_;
    line_[length_++] = static_cast<char>(c);
  }

  // Builds the next logical line in line_/length_.
  bool ReadC(LineKind* kind);
  // The pieces of ReadC. `Literal` is the state that lasts only while one
  // line is read.
  struct Literal {
    bool in_double = false;
    bool in_single = false;
    bool escape = false;  // the last byte was a backslash
  };
  // Starts the line with the characters the last one gave back.
  void TakePending();
  // The bytes that end a plain run in the current state; null when the
  // next byte must be looked at on its own.
  const StopTable* PlainStops(const Literal& literal) const;
  // The trail byte that follows the lead byte `c`, read; kEnd when `c` is no
  // lead byte or no trail byte follows (that byte is given back).
  int TrailOf(int c);
  // Takes the byte `c` (and its `trail`) that was just put on the line:
  // true when it ends the line, with the line's kind in *kind. StepComment
  // is the part outside literals, by the comment state. Inline: they run
  // for each byte that stops a run, and only my_file.cpp calls them.
  inline bool StepC(int c, int trail, Literal* literal, LineKind* kind);
  inline bool StepComment(int c, int trail, Literal* literal, LineKind* kind);
  // The kind a line feed gives the line in the current state, and the state
  // that follows it.
  LineKind EndLineC();

  WholeBytes whole_;
  TextModeReader text_;
  bool opened_ = false;
  Diagnostics* diagnostics_ = nullptr;
  CommentState state_ = CommentState::Code;
  char pending_[4] = {0, 0, 0, 0};  // at most two bytes and the terminator
  bool reads_c_ = false;  // the file is a C source or header
  // Set once the end of input was met; later reads report it again at once
  // (0xFF ends the input too, though the stream goes on past it).
  bool ended_ = false;
  // Bytes read ahead and given back, last in first out: the byte after a
  // lead byte, the bytes that turned out not to be a byte order mark.
  int unread_[3] = {0, 0, 0};
  int unread_count_ = 0;
  // The piece of text being read: one call per piece instead of one per
  // byte, and mostly the file's own bytes, not a copy.
  const char* block_ = nullptr;
  std::size_t block_pos_ = 0;
  std::size_t block_end_ = 0;
  // The work buffer: one logical line and room for its terminator.
  char line_[kMaxLine + 1] = {};
  std::size_t length_ = 0;
  // Where the line's first zero byte is (kMaxLine + 1 for none): the
  // delivered text ends there, and the line need not be searched for it.
  static constexpr std::size_t kNoZero = kMaxLine + 1;
  std::size_t first_zero_ = kNoZero;
};

#endif  // RUKC_READER_MY_FILE_H_
