// Letter case as Windows compares file names and extensions: A-Z and a-z
// only, every other byte exactly.
#ifndef RUKC_TEXT_ASCII_CASE_H_
#define RUKC_TEXT_ASCII_CASE_H_

#include <string_view>

#include "text/word_list.h"

// a-z to A-Z; every other byte as it is.
inline char FoldAsciiCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when `a` and `b` are equal after folding a-z to A-Z.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The same for names in code page 932: the second byte of a double-byte
// character may lie in a-z and is compared exactly (0x83 0x41 and 0x83 0x61
// are two different characters, not two cases of one).
bool EqualsNameIgnoringCase(std::string_view a, std::string_view b);

// The order Windows lists a folder in on NTFS: names compared with a-z
// folded to A-Z, ties by bytes.
bool NameBefore(std::string_view a, std::string_view b);

// True when `name` is longer than "." + `extension` and ends in it, ignoring
// case.
bool HasExtension(std::string_view name, std::string_view extension);

// True when `extension` equals one of `list`, ignoring case.
bool IsListedIgnoringCase(std::string_view extension, const WordList& list);

#endif  // RUKC_TEXT_ASCII_CASE_H_
