#include "text/literal_scan.h"

#include "text/shift_jis.h"

#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#define RUKC_LITERAL_SCAN_SSE2 1
#endif

namespace {

// The walk over literals, escapes and double-byte characters: fed every
// byte in order, it says which bytes are plain. At a plain byte every flag
// is clear, just as a fresh walk would start.
class PlainWalk {
 public:
  bool IsPlain(char c) {
    if (escape_) {
      escape_ = false;
    } else if (second_byte_) {
      second_byte_ = false;
    } else if (IsLeadByte(c)) {
      second_byte_ = true;
    } else if (c == '\\') {
      escape_ = true;
    } else if (in_double_) {
      if (c == '"') in_double_ = false;
    } else if (in_single_) {
      if (c == '\'') in_single_ = false;
    } else if (c == '"') {
      in_double_ = true;
    } else if (c == '\'') {
      in_single_ = true;
    } else {
      return true;
    }
    return false;
  }

 private:
  bool escape_ = false, second_byte_ = false, in_double_ = false, in_single_ = false;
};

}  // namespace

std::size_t NextPlainChar(std::string_view text, std::size_t pos) {
  PlainWalk walk;
  for (std::size_t i = pos; i < text.size(); ++i) {
    if (text[i] == '\0') break;
    if (walk.IsPlain(text[i])) return i;
  }
  return kNoPosition;
}

int CountBracketBalance(std::string_view text, char open, char close) {
  // One walk over the text gives what restarting NextPlainChar after each
  // plain byte would. Most lines hold neither bracket: nothing to count.
  if (text.find(open) == std::string_view::npos && text.find(close) == std::string_view::npos) {
    return 0;
  }
  // Without quotes, backslashes, bytes from 0x80 up and terminators every
  // byte is plain, and a plain count does: sixteen bytes a step where SSE2
  // is there.
  int balance = 0;
  bool simple = true;
  std::size_t i = 0;
#ifdef RUKC_LITERAL_SCAN_SSE2
  const __m128i quote = _mm_set1_epi8('"'), apostrophe = _mm_set1_epi8('\'');
  const __m128i backslash = _mm_set1_epi8('\\'), zero = _mm_setzero_si128();
  const __m128i opens = _mm_set1_epi8(open), closes = _mm_set1_epi8(close);
  for (; i + 16 <= text.size(); i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, apostrophe)),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(bytes, zero)));
    // The top bit of each byte: set for a special byte and from 0x80 up.
    if (_mm_movemask_epi8(_mm_or_si128(special, bytes)) != 0) break;
    balance += __builtin_popcount(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, opens))));
    balance -= __builtin_popcount(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, closes))));
  }
#endif
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"' || c == '\'' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) >= 0x80) {
      simple = false;
      break;
    }
    balance += (c == open) - (c == close);
  }
  if (simple) return balance;
  balance = 0;
  PlainWalk walk;
  for (char c : text) {
    if (c == '\0') break;
    if (!walk.IsPlain(c)) continue;
    if (c == open) {
      ++balance;
    } else if (c == close) {
      --balance;
    }
  }
  return balance;
}

namespace {

struct BracketBytes {
  bool is_bracket[256];
  constexpr BracketBytes() : is_bracket() {
    for (char c : {'{', '}', '(', ')', '[', ']'}) is_bracket[static_cast<unsigned char>(c)] = true;
  }
};
constexpr BracketBytes kBracketBytes;

}  // namespace

BracketCounts CountBrackets(std::string_view text) {
  BracketCounts counts;
  // Most texts hold no bracket at all: nothing to count.
  std::size_t i = 0;
  while (i < text.size() && !kBracketBytes.is_bracket[static_cast<unsigned char>(text[i])]) ++i;
  if (i == text.size()) return counts;
  PlainWalk walk;
  for (char c : text) {
    if (c == '\0') break;
    if (!walk.IsPlain(c)) continue;
    switch (c) {
      case '{': ++counts.braces; break;
      case '}': --counts.braces; break;
      case '(': ++counts.parens; break;
      case ')': --counts.parens; break;
      case '[': ++counts.brackets; break;
      case ']': --counts.brackets; break;
      default: break;
    }
  }
  return counts;
}
