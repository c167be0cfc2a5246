// platform/cp932.h: code page 932 shown as its characters, for a person's
// console. The literal cases say what was decided (U+FFFD, the backslash);
// every pair is checked against the system's own converter as well.
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include "utf8_of_cp932.h"

namespace {

struct Case {
  const char* what;
  std::string cp932;
  std::string utf8;
};

std::string Utf8(const char* text) { return text; }

const Case kCases[] = {
    {"ASCII, backslash and tilde as Windows maps them", "int a; // C:\\x ~y\t\n",
     "int a; // C:\\x ~y\t\n"},
    {"the terminator is a character too", std::string("a\0b", 3), std::string("a\0b", 3)},
    {"half-width katakana, first and last", "\xA1\xB6\xDA\xDD\xC4\xDF", Utf8(u8"｡ｶﾚﾝﾄﾟ")},
    {"kana and kanji of the banner", "\x83v\x83\x8d\x83W\x83""F\x83N\x83g\x89\xf0\x90\xcd",
     Utf8(u8"プロジェクト解析")},
    {"0x5C as second byte", "\x83\x5c\x95\x5c", Utf8(u8"ソ表")},
    {"symbols where code page 932 differs from JIS",
     "\x81\x40\x81\x5f\x81\x60\x81\x7c\x81\x91", Utf8(u8"　＼～－￠")},
    {"NEC special characters (row 13)", "\x87\x40\x87\x54\x87\x82", Utf8(u8"①Ⅰ№")},
    {"NEC-selected and IBM extensions", "\xed\x40\xfa\x40\xfa\x5c\xfc\x4b", Utf8(u8"纊ⅰ纊黑")},
    {"user-defined area, first and last", "\xf0\x40\xf9\xfc", "\xee\x80\x80\xee\x9d\x97"},
    {"bytes that stand for no character", "\x80\xa0\xfd\xfe\xff", Utf8(u8"�����")},
    {"an unassigned pair is one U+FFFD", "a\x85\x40z", Utf8(u8"a�z")},
    {"a lead byte before a line end keeps the line end", "\x83\n\x83 \x81\x7f",
     Utf8(u8"�\n� �\x7f")},
    {"a lead byte at the end", "ab\x83", Utf8(u8"ab�")},
};

TEST(Cp932ToUtf8, GivesTheCharactersOfEachCase) {
  for (const Case& c : kCases) EXPECT_EQ(Utf8OfCp932(c.cp932), c.utf8) << c.what;
}

// What the system's own converter makes of one character: its UTF-8, or
// empty when it finds none there.
std::string SystemCp932(const std::string& bytes) {
#if defined(_WIN32)
  wchar_t wide[4];
  int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                   static_cast<int>(bytes.size()), wide, 4);
  std::string utf8;
  for (int i = 0; i < length; ++i) platform::AppendUtf8(static_cast<char16_t>(wide[i]), &utf8);
  return utf8;
#else
  static iconv_t conversion = iconv_open("UTF-8", "CP932");
  if (conversion == reinterpret_cast<iconv_t>(-1)) return "no converter";
  std::string in = bytes;
  char out[16];
  char* in_ptr = &in[0];
  char* out_ptr = out;
  std::size_t in_left = in.size(), out_left = sizeof out;
  iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  if (iconv(conversion, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0) {
    return "";
  }
  return std::string(out, sizeof out - out_left);
#endif
}

// The generated table against the system: every pair of a lead byte and a
// trail byte, and every byte that stands alone for a character.
TEST(Cp932ToUtf8, AgreesWithTheSystemsConverter) {
  int differences = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      std::string system = SystemCp932(pair);
      std::string ours = Utf8OfCp932(pair);
      if (ours != (system.empty() ? Utf8(u8"�") : system) && ++differences <= 10) {
        ADD_FAILURE() << std::hex << "pair " << lead << " " << trail;
      }
    }
  }
  for (int byte = 0; byte <= 0xDF; ++byte) {
    if (byte == 0x80 || byte == 0xA0 || IsLeadByte(static_cast<unsigned char>(byte))) continue;
    std::string single(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8OfCp932(single), SystemCp932(single)) << std::hex << "byte " << byte;
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
