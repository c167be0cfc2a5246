#include "reader/stop_bytes.h"

#include "text/shift_jis.h"

#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#define RUKC_STOP_BYTES_SSE2 1
#endif

StopTable::StopTable(const char* own_characters) : stops(), own{'\n', '\n', '\n'} {
  for (int c = 0; c < 256; ++c) {
    stops[c] = c == '\n' || c == '\\' || c == '\0' || c == 0xFF ||
               IsLeadByte(static_cast<unsigned char>(c));
  }
  for (int i = 0; i < 3 && own_characters[i] != '\0'; ++i) {
    own[i] = own_characters[i];
    stops[static_cast<unsigned char>(own_characters[i])] = true;
  }
}

std::size_t PlainRunLengthByByte(const char* from, std::size_t limit, const StopTable& table) {
  std::size_t n = 0;
  while (n < limit && !table.stops[static_cast<unsigned char>(from[n])]) ++n;
  return n;
}

std::size_t PlainRunLength(const char* from, std::size_t limit, const StopTable& table) {
  std::size_t n = 0;
#ifdef RUKC_STOP_BYTES_SSE2
  // Sixteen bytes a step. Every stop byte is a line feed, a backslash, a
  // zero byte, one of the state's own characters or a byte from 0x80 up, so
  // such a byte may end the run; the table decides (half-width katakana, for
  // one, do not).
  const __m128i zero = _mm_setzero_si128();
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i own0 = _mm_set1_epi8(table.own[0]);
  const __m128i own1 = _mm_set1_epi8(table.own[1]);
  const __m128i own2 = _mm_set1_epi8(table.own[2]);
  while (n + 16 <= limit) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n));
    __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, newline),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(bytes, zero))),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, own0),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, own1), _mm_cmpeq_epi8(bytes, own2))));
    // The top bit of each byte: set for a hit and for a byte from 0x80 up.
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(hits, bytes)));
    if (mask == 0) {
      n += 16;
      continue;
    }
    n += static_cast<std::size_t>(__builtin_ctz(mask));
    if (table.stops[static_cast<unsigned char>(from[n])]) return n;
    ++n;
  }
#endif
  return n + PlainRunLengthByByte(from + n, limit - n, table);
}
