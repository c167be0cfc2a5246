// Messages with the texts of the moment filled in.
#ifndef RUKC_TEXT_MESSAGE_TEXT_H_
#define RUKC_TEXT_MESSAGE_TEXT_H_

#include <cstddef>
#include <string_view>

// Hands `take` the pieces of `pattern` with "%1" replaced by `first` and
// "%2" by `second`, in order: each piece of the pattern with `filled`
// false, each text put in with `filled` true (even an empty one). The texts
// put in are not looked at again. No byte of a double-byte character can be
// "%", so the pattern is scanned as bytes.
template <typename Take>
void FillMessagePieces(std::string_view pattern, std::string_view first, std::string_view second,
                       Take&& take) {
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] != '%' || (pattern[i + 1] != '1' && pattern[i + 1] != '2')) continue;
    if (i > start) take(pattern.substr(start, i - start), false);
    take(pattern[i + 1] == '1' ? first : second, true);
    start = i + 2;
    ++i;
  }
  if (start < pattern.size()) take(pattern.substr(start), false);
}

#endif  // RUKC_TEXT_MESSAGE_TEXT_H_
