/*
 * Picks the name out of the words of a class head, preferring a word with small letters to one all
 * in capitals, and a later word to an earlier one.
 */
#include "parser/class_name.h"

#include "text/char_tests.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

// Digits and underscores count as capitals, and an empty word passes.
bool IsCapitals(std::string_view word) {
  for (char c : word) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

bool HasSmallLetter(std::string_view word) {
  for (char c : word) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

}  // namespace

std::string_view ClassNameFrom(const ScanState& scan, std::size_t from) {
  // A head has few words: the last two candidates of either sort decide.
  std::string_view last, last_small;
  bool small = false;
  std::size_t i = from;
  while (const ScanToken* token = scan.TokenAt(i)) {
    std::string_view text = token->text;
    if (!StartsAsName(text)) break;
    if (std::size_t colon = text.find(':'); colon != std::string_view::npos) {
      text = text.substr(0, colon);
      last = text;
      if (HasSmallLetter(text) || !IsCapitals(text)) last_small = text;
      small = small || HasSmallLetter(text);
      break;
    }
    const ScanToken* next = scan.TokenAt(i + 1);
    if (next != nullptr && next->text == "("sv) {
      // Neither this word nor what its parentheses hold becomes a candidate: `ALIGN(8) Foo` gives
      // `Foo`.
      i = scan.BalancingParen(i + 1) + 1;
      continue;
    }
    if (text != "final"sv && text != "sealed"sv && text != "abstract"sv) {
      last = text;
      if (!IsCapitals(text)) last_small = text;
      small = small || HasSmallLetter(text);
    }
    ++i;
  }
  // `Foo EXPORT` gives `Foo`, but `EXPORT FOO`, with no small letter anywhere, gives `FOO`; with
  // no candidate the result is empty.
  return small ? last_small : last;
}
