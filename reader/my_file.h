// CMyFile: reads one source file as logical lines tagged as code or comment.
//
// In C mode a physical line is cut before a comment that follows code and
// after a block comment followed by more text, so every logical line is
// either code or comment. A delivered line keeps its line feed when it ended
// a physical line; clients count source lines by those line feeds.
#ifndef RUKC_READER_MY_FILE_H_
#define RUKC_READER_MY_FILE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file.h"

enum class LineKind : std::int32_t {
  Code = 0,
  LineComment = 1,   // ended inside a // comment (Basic: an apostrophe comment)
  BlockComment = 2,  // ended inside a block comment, or ends with the closing */
};

enum class CommentState : std::int32_t {
  Code = 0,
  Slash = 1,
  LineComment = 2,
  BlockComment = 3,
  BlockStar = 4,
  BlockClosed = 5,
  BasicComment = 6,
};

enum class ReadMode : std::int32_t {
  C = 0,
  Basic = 3,
  None = -1,  // every read reports the end of input
};

class CMyFile {
 public:
  // The longest logical line of C mode, in bytes; buffers hold one more.
  static constexpr std::size_t kMaxLine = 1024;
  // The work buffer of Basic mode holds this many bytes of a line.
  static constexpr std::size_t kMaxBasicLine = 255;

  CMyFile();
  virtual ~CMyFile();
  CMyFile(const CMyFile&) = delete;
  CMyFile& operator=(const CMyFile&) = delete;

  // Opens `path` in text mode and picks the reading mode from its file kind.
  // False, changing nothing, when the file cannot be opened.
  bool Open(const std::string& path);

  // Reads the next logical line into `buffer` (room for kMaxLine + 1 bytes)
  // as terminated text. `kind` is the caller's variable, kept for the whole
  // file. False at the end of input, with the empty text.
  bool ReadLine(char* buffer, LineKind* kind);
  // The same into a string; the empty text on false.
  bool ReadLine(std::string* line, LineKind* kind);

  bool FgetsC(char* buffer, LineKind* kind);
  bool FgetsBasic(char* buffer, LineKind* kind);

  ReadMode mode() const { return mode_; }

 private:
  std::unique_ptr<platform::File> file_;
  CommentState state_ = CommentState::Code;
  char pending_[4] = {0, 0, 0, 0};
  ReadMode mode_ = ReadMode::None;
};

#endif  // RUKC_READER_MY_FILE_H_
