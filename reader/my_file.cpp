#include "reader/my_file.h"

#include <cstring>
#include <string_view>

#include "reader/stop_bytes.h"
#include "text/char_tests.h"
#include "text/shift_jis.h"

namespace {

constexpr int kEnd = -1;

constexpr char kReaderOverrun[] = "FgetsC inBuf Overrun \n";

// 0xFF never occurs in Shift_JIS text; the reader takes it as the end.
inline bool IsEndOfInput(int c) { return c == kEnd || c == 0xFF; }

// The bytes that may change the C-mode reading in each state, besides
// those of every state (stop_bytes.h). Every other byte is only copied into
// the line.
const StopTable kCodeStops("\"'/");
const StopTable kLineCommentStops("");
const StopTable kBlockCommentStops("*");
const StopTable kDoubleQuoteStops("\"");
const StopTable kSingleQuoteStops("'");

}  // namespace

CMyFile::CMyFile() = default;

void CMyFile::Open(std::string_view bytes, FileKind kind, Diagnostics* diagnostics) {
  whole_ = WholeBytes(bytes);
  Open(&whole_, kind, diagnostics);
}

void CMyFile::Open(ByteBlocks* blocks, FileKind kind, Diagnostics* diagnostics) {
  text_ = TextModeReader(blocks);
  opened_ = true;
  diagnostics_ = diagnostics;
  block_ = nullptr;
  block_pos_ = 0;
  block_end_ = 0;
  pending_[0] = '\0';
  unread_count_ = 0;
  ended_ = false;
  length_ = 0;
  first_zero_ = kNoZero;
  reads_c_ = kind == FileKind::CSource || kind == FileKind::Header;
  state_ = CommentState::Code;

  // A UTF-8 byte order mark would glue itself to the first token of the
  // file; anything else at the start is given back untouched.
  int b0 = NextByte();
  if (b0 != 0xEF) {
    Unread(b0);
    return;
  }
  int b1 = NextByte();
  if (b1 != 0xBB) {
    Unread(b1);
    Unread(b0);
    return;
  }
  int b2 = NextByte();
  if (b2 != 0xBF) {
    Unread(b2);
    Unread(b1);
    Unread(b0);
  }
}

bool CMyFile::ReadLine(std::string_view* line, LineKind* kind) {
  bool delivered = reads_c_ ? ReadC(kind) : false;
  // A zero byte ends the delivered text.
  *line = std::string_view(line_, first_zero_ < length_ ? first_zero_ : length_);
  return delivered;
}

int CMyFile::Refill() {
  std::string_view piece = text_.NextPiece();
  block_ = piece.data();
  block_pos_ = 0;
  block_end_ = piece.size();
  if (block_end_ == 0) return kEnd;
  return static_cast<unsigned char>(block_[block_pos_++]);
}

void CMyFile::CopyPlainRun(const StopTable& table) {
  std::size_t room = kMaxLine - length_;
  std::size_t available = block_end_ - block_pos_;
  std::size_t limit = room < available ? room : available;
  // Past the end of input there is no block at all.
  if (limit == 0) return;
  const char* from = block_ + block_pos_;
  std::size_t n = PlainRunLength(from, limit, table);
  std::memcpy(line_ + length_, from, n);
  length_ += n;
  block_pos_ += n;
}

LineKind CMyFile::EndLineC() {
  switch (state_) {
    case CommentState::LineComment:
      state_ = CommentState::Code;
      return LineKind::LineComment;
    case CommentState::BlockClosed:
      state_ = CommentState::Code;
      return LineKind::BlockComment;
    case CommentState::BlockComment:
      return LineKind::BlockComment;
    case CommentState::BlockStar:
      state_ = CommentState::BlockComment;
      return LineKind::BlockComment;
    default:
      // Code, and Slash: a "/" at the end of a line may open a comment with
      // the first byte of the next one.
      return LineKind::Code;
  }
}

void CMyFile::TakePending() {
  // Characters carried over are the start of this line; only a comment
  // opener among them sets the state, a quote opens nothing.
  if (pending_[0] == '\0') return;
  for (const char* p = pending_; *p != '\0'; ++p) line_[length_++] = *p;
  if (pending_[0] == '/') {
    if (pending_[1] == '\0') {
      state_ = CommentState::Slash;
    } else if (pending_[1] == '/') {
      state_ = CommentState::LineComment;
    } else if (pending_[1] == '*') {
      state_ = CommentState::BlockComment;
    }
  }
  pending_[0] = '\0';
}

const StopTable* CMyFile::PlainStops(const Literal& literal) const {
  if (literal.in_double) return &kDoubleQuoteStops;
  if (literal.in_single) return &kSingleQuoteStops;
  switch (state_) {
    case CommentState::Code:
      return &kCodeStops;
    case CommentState::LineComment:
      return &kLineCommentStops;
    case CommentState::BlockComment:
      return &kBlockCommentStops;
    default:
      return nullptr;  // the states that look at the very next byte
  }
}

int CMyFile::TrailOf(int c) {
  // A Shift_JIS pair is one character without meaning here: its second
  // byte may be 0x5C, which must not act as a backslash.
  if (!IsLeadByte(static_cast<unsigned char>(c))) return kEnd;
  int next = NextByte();
  if (next != kEnd && IsTrailByte(static_cast<unsigned char>(next))) return next;
  Unread(next);
  return kEnd;
}

inline bool CMyFile::StepC(int c, int trail, Literal* literal, LineKind* kind) {
  if (literal->escape) {
    literal->escape = false;
    if (c != '\n') return false;
    // A backslash at the end of a line joins nothing.
    *kind = EndLineC();
    return true;
  }
  if (c == '\\') {
    literal->escape = true;
  } else if (c == '\n') {
    *kind = EndLineC();
    return true;
  } else if (literal->in_double) {
    if (c == '"') literal->in_double = false;
  } else if (literal->in_single) {
    if (c == '\'') literal->in_single = false;
  } else {
    return StepComment(c, trail, literal, kind);
  }
  return false;
}

inline bool CMyFile::StepComment(int c, int trail, Literal* literal, LineKind* kind) {
  switch (state_) {
    case CommentState::Code:
      if (c == '"') {
        literal->in_double = true;
      } else if (c == '\'') {
        literal->in_single = true;
      } else if (c == '/') {
        state_ = CommentState::Slash;
      }
      return false;
    case CommentState::Slash:
      if (c != '/' && c != '*') {
        state_ = CommentState::Code;
        return false;
      }
      if (length_ > 2) {
        const void* slash = std::memchr(line_, '/', length_);
        std::size_t before = slash ? static_cast<const char*>(slash) - line_ : length_;
        if (HasNonBlank(std::string_view(line_, before))) {
          // Code before the opener: cut the line, the opener starts the
          // next one.
          pending_[0] = line_[length_ - 2];
          pending_[1] = line_[length_ - 1];
          pending_[2] = '\0';
          length_ -= 2;
          state_ = CommentState::Code;
          *kind = LineKind::Code;
          return true;
        }
      }
      state_ = c == '/' ? CommentState::LineComment : CommentState::BlockComment;
      return false;
    case CommentState::BlockComment:
      if (c == '*') state_ = CommentState::BlockStar;
      return false;
    case CommentState::BlockStar:
      if (c == '/') {
        state_ = CommentState::BlockClosed;
      } else if (c != '*') {
        state_ = CommentState::BlockComment;
      }
      return false;
    case CommentState::BlockClosed:
      // The character after "*/" starts the next line; a double-byte
      // character goes back whole.
      pending_[0] = static_cast<char>(c);
      pending_[1] = trail == kEnd ? '\0' : static_cast<char>(trail);
      pending_[2] = '\0';
      --length_;
      if (first_zero_ == length_) first_zero_ = kNoZero;
      state_ = CommentState::Code;
      *kind = LineKind::BlockComment;
      return true;
    default:
      return false;  // a line comment: nothing but the line feed matters
  }
}

bool CMyFile::ReadC(LineKind* kind) {
  length_ = 0;
  first_zero_ = kNoZero;
  if (ended_ || !opened_) return false;
  TakePending();

  Literal literal;
  for (;;) {
    // Most bytes change nothing: copy them in runs, then take the next one
    // by the rules of StepC.
    if (unread_count_ == 0 && !literal.escape) {
      if (const StopTable* table = PlainStops(literal)) CopyPlainRun(*table);
      // The usual end of a run: a line feed, which ends the line in every
      // state when no backslash comes before it.
      if (block_pos_ < block_end_ && block_[block_pos_] == '\n' && length_ < kMaxLine) {
        ++block_pos_;
        line_[length_++] = '\n';
        *kind = EndLineC();
        return true;
      }
    }
    int c = NextByte();
    if (length_ == kMaxLine) {
      // This byte would be the 1025th: it is lost, the caller's kind and the
      // state stay, and the rest of the physical line comes as further lines.
      diagnostics_->Report(kReaderOverrun);
      return true;
    }
    if (IsEndOfInput(c)) {
      ended_ = true;
      if (length_ == 0) return false;
      // A last line without a line feed still counts.
      *kind = EndLineC();
      return true;
    }
    PutByte(c);
    int trail = TrailOf(c);
    if (StepC(c, trail, &literal, kind)) return true;
    if (trail != kEnd) {
      if (length_ == kMaxLine) {
        diagnostics_->Report(kReaderOverrun);
        return true;
      }
      line_[length_++] = static_cast<char>(trail);
    }
  }
}
