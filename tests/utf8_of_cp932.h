// Text of code page 932 as a UTF-8 terminal shows it, for the tests to
// expect.
#ifndef RUKC_TESTS_UTF8_OF_CP932_H_
#define RUKC_TESTS_UTF8_OF_CP932_H_

#include <string>
#include <string_view>

#include "platform/cp932.h"

// The whole of `cp932` in UTF-8; a lead byte at its end is U+FFFD.
inline std::string Utf8OfCp932(std::string_view cp932) {
  std::string utf8;
  platform::DecodeCp932(cp932, [&utf8](char16_t c) { platform::AppendUtf8(c, &utf8); });
  return utf8;
}

#endif  // RUKC_TESTS_UTF8_OF_CP932_H_
