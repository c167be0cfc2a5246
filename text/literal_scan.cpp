#include "text/literal_scan.h"

#include "text/shift_jis.h"

std::size_t NextPlainChar(std::string_view text, std::size_t pos) {
  bool escape = false, second_byte = false, in_double = false, in_single = false;
  for (std::size_t i = pos; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0') break;
    if (escape) {
      escape = false;
    } else if (second_byte) {
      second_byte = false;
    } else if (IsLeadByte(c)) {
      second_byte = true;
    } else if (c == '\\') {
      escape = true;
    } else if (in_double) {
      if (c == '"') in_double = false;
    } else if (in_single) {
      if (c == '\'') in_single = false;
    } else if (c == '"') {
      in_double = true;
    } else if (c == '\'') {
      in_single = true;
    } else {
      return i;
    }
  }
  return kNoPosition;
}

int BracketBalance(std::string_view text, char open, char close) {
  int balance = 0;
  for (std::size_t pos = NextPlainChar(text, 0); pos != kNoPosition;
       pos = NextPlainChar(text, pos + 1)) {
    if (text[pos] == open) ++balance;
    else if (text[pos] == close) --balance;
  }
  return balance;
}
