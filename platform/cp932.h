// Code page 932 (Shift_JIS) as the characters it stands for, for the text a
// person reads on a console; the rest of the tool keeps its text as bytes.
// Every character of the code page is in the Basic Multilingual Plane, so
// one char16_t holds it.
//
// ASCII stays itself, 0x5C the backslash and 0x7E the tilde, as Windows
// maps them (paths keep their separators). A byte or pair that stands for
// no character (0x80, 0xA0, 0xFD..0xFF, an unassigned pair) is U+FFFD, and
// so is a lead byte whose next byte is no trail byte; that next byte is then
// a character of its own, so a line end after a cut pair survives.
#ifndef RUKC_PLATFORM_CP932_H_
#define RUKC_PLATFORM_CP932_H_

#include <string>
#include <string_view>

#include "text/shift_jis.h"

namespace platform {

inline constexpr char16_t kReplacementChar = 0xFFFD;

// The character of a byte that is no lead byte.
char16_t Cp932Single(unsigned char byte);
// The character of a lead byte and the byte after it.
char16_t Cp932Pair(unsigned char lead, unsigned char trail);

// Decodes text that comes in pieces: a lead byte at the end of one piece
// waits for the first byte of the next.
class Cp932Decoder {
 public:
  // Calls emit(char16_t) for each character that `bytes` completes.
  template <typename Emit>
  void Decode(std::string_view bytes, Emit&& emit) {
    for (char c : bytes) {
      unsigned char byte = static_cast<unsigned char>(c);
      if (held_ != 0) {
        unsigned char lead = held_;
        held_ = 0;
        if (IsTrailByte(byte)) {
          emit(Cp932Pair(lead, byte));
          continue;
        }
        emit(kReplacementChar);
      }
      if (IsLeadByte(byte)) {
        held_ = byte;
      } else {
        emit(Cp932Single(byte));
      }
    }
  }

  // A lead byte still waiting is a character cut off: U+FFFD.
  template <typename Emit>
  void Finish(Emit&& emit) {
    if (held_ == 0) return;
    held_ = 0;
    emit(kReplacementChar);
  }

 private:
  unsigned char held_ = 0;  // never a lead byte's value when none waits
};

// Calls emit(char16_t) for each character of the whole of `cp932`; a lead
// byte at its end is U+FFFD.
template <typename Emit>
void DecodeCp932(std::string_view cp932, Emit&& emit) {
  Cp932Decoder decoder;
  decoder.Decode(cp932, emit);
  decoder.Finish(emit);
}

// Appends the UTF-8 bytes of `c` to `*utf8`.
void AppendUtf8(char16_t c, std::string* utf8);

}  // namespace platform

#endif  // RUKC_PLATFORM_CP932_H_
