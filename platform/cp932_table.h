// The double-byte characters of code page 932, generated once by
// tools/make_cp932_table.py into cp932_table.cpp. Read through
// platform/cp932.h, which adds the user-defined area and the single bytes.
#ifndef RUKC_PLATFORM_CP932_TABLE_H_
#define RUKC_PLATFORM_CP932_TABLE_H_

namespace platform {
namespace cp932_table {

// Trail bytes 0x40..0x7E, then 0x80..0xFC: the column of a pair in its row.
inline constexpr int kTrailCount = 188;
inline constexpr unsigned char kNoRow = 0xFF;

// The row of kRows that holds each lead byte's characters; kNoRow for the
// bytes that are no lead byte, for the lead bytes without characters and
// for the user-defined area 0xF0..0xF9.
extern const unsigned char kRowOfLead[256];
// By row and column: the character, or 0 where the pair stands for none.
extern const char16_t kRows[][kTrailCount];

}  // namespace cp932_table
}  // namespace platform

#endif  // RUKC_PLATFORM_CP932_TABLE_H_
