#include "app/said_lines.h"

#include "text/message_text.h"

namespace {

constexpr char kMark = '\0';

}  // namespace

platform::ConsoleText ConsoleLine(std::string_view pattern, std::string_view first,
                                  std::string_view second) {
  platform::ConsoleText line;
  FillMessagePieces(pattern, first, second, [&line](std::string_view piece, bool filled) {
    if (filled) {
      line.System(piece);
    } else {
      line.Own(piece);
    }
  });
  line.Own("\n");
  return line;
}

std::string HeldLine(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string line;
  FillMessagePieces(pattern, first, second, [&line](std::string_view piece, bool filled) {
    if (filled) line.push_back(kMark);
    line.append(piece);
    if (filled) line.push_back(kMark);
  });
  line.push_back('\n');
  return line;
}

platform::ConsoleText HeldLines::Take(std::string_view bytes) {
  platform::ConsoleText text;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t mark = bytes.find(kMark, start);
    std::size_t end = mark == std::string_view::npos ? bytes.size() : mark;
    std::string_view piece = bytes.substr(start, end - start);
    if (in_filled_) {
      text.System(piece);
    } else {
      text.Own(piece);
    }
    if (mark == std::string_view::npos) break;
    in_filled_ = !in_filled_;
    start = mark + 1;
  }
  return text;
}
