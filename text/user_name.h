// Which keywords of the records are names a user declared: the keyword file
// holds those and nothing else (no language keyword, number or symbol).
#ifndef RUKC_TEXT_USER_NAME_H_
#define RUKC_TEXT_USER_NAME_H_

#include <string_view>

// True when `keyword` is an identifier (its first byte an ASCII letter, "_"
// or a byte above 0x7F, every further byte one of those or an ASCII digit)
// and not a keyword of C++17 or of the Microsoft compiler (__int64 and the
// like). Case matters.
bool IsUserName(std::string_view keyword);

#endif  // RUKC_TEXT_USER_NAME_H_
