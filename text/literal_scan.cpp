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

int CountBracketBalance(std::string_view text, char open, char close) {
  // The same walk as NextPlainChar in one pass: at a plain byte every flag
  // is clear, just as a restart after it would find them. Most lines hold
  // neither bracket, and then there is nothing to count.
  if (text.size() > 32) {
    if (text.find(open) == std::string_view::npos && text.find(close) == std::string_view::npos) {
      return 0;
    }
  } else {
    bool any = false;
    for (char c : text) any |= c == open || c == close;
    if (!any) return 0;
  }
  int balance = 0;
  bool escape = false, second_byte = false, in_double = false, in_single = false;
  for (char c : text) {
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
    } else if (c == open) {
      ++balance;
    } else if (c == close) {
      --balance;
    }
  }
  return balance;
}
