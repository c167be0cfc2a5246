// Byte tests of code page 932 (Shift_JIS). Text stays bytes everywhere;
// these only tell which bytes belong together.
#ifndef RUKC_TEXT_SHIFT_JIS_H_
#define RUKC_TEXT_SHIFT_JIS_H_

// 0x81..0x9F and 0xE0..0xFC: the first byte of a double-byte character.
inline bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
inline bool IsLeadByte(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }

// 0x40..0x7E and 0x80..0xFC: a byte that may follow a lead byte.
inline bool IsTrailByte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}
inline bool IsTrailByte(char c) { return IsTrailByte(static_cast<unsigned char>(c)); }

#endif  // RUKC_TEXT_SHIFT_JIS_H_
