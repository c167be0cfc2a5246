// A text meant for a person, in pieces that say whose text they are: the
// tool's own, in code page 932 (its messages, the banner, the source text
// it quotes), or the system's (paths, arguments, the system's reasons),
// which a console shows as the system gives it. To a file or a pipe only
// the bytes go, all pieces in order.
#ifndef RUKC_PLATFORM_CONSOLE_TEXT_H_
#define RUKC_PLATFORM_CONSOLE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"

namespace platform {

class ConsoleText {
 public:
  ConsoleText& Own(std::string_view cp932) { return Add(cp932, false); }
  ConsoleText& System(std::string_view bytes) { return Add(bytes, true); }

  const std::string& bytes() const { return bytes_; }

  // Hands each character of the own pieces to `own_char` through `own`,
  // which may hold a lead byte from an earlier text, and each system piece
  // whole to `system_bytes`; a lead byte cut off by a system piece is
  // U+FFFD before it.
  template <typename OwnChar, typename SystemBytes>
  void Decode(Cp932Decoder* own, OwnChar&& own_char, SystemBytes&& system_bytes) const {
    std::size_t start = 0;
    for (const Piece& piece : pieces_) {
      std::string_view bytes = std::string_view(bytes_).substr(start, piece.end - start);
      start = piece.end;
      if (!piece.system) {
        own->Decode(bytes, own_char);
        continue;
      }
      own->Finish(own_char);
      system_bytes(bytes);
    }
  }

 private:
  struct Piece {
    std::size_t end;  // in bytes_
    bool system;
  };
  ConsoleText& Add(std::string_view bytes, bool system);

  std::string bytes_;
  std::vector<Piece> pieces_;
};

// `text` for a terminal whose character set is UTF-8: the own pieces
// converted, the system's as the system gives them.
std::string ForUtf8Terminal(const ConsoleText& text, Cp932Decoder* own);

}  // namespace platform

#endif  // RUKC_PLATFORM_CONSOLE_TEXT_H_
