#include "platform/cp932.h"

#include "platform/cp932_table.h"

namespace platform {

namespace {

constexpr unsigned char kFirstUserDefinedLead = 0xF0;
constexpr unsigned char kLastUserDefinedLead = 0xF9;
constexpr char16_t kUserDefinedStart = 0xE000;

// The column of a trail byte: 0x7F is no trail byte, so the second run
// starts one lower.
int TrailColumn(unsigned char trail) { return trail < 0x80 ? trail - 0x40 : trail - 0x41; }

}  // namespace

char16_t Cp932Single(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xA1 && byte <= 0xDF) return static_cast<char16_t>(0xFF61 + (byte - 0xA1));
  return kReplacementChar;
}

char16_t Cp932Pair(unsigned char lead, unsigned char trail) {
  if (!IsLeadByte(lead) || !IsTrailByte(trail)) return kReplacementChar;
  int column = TrailColumn(trail);
  // The user-defined characters lie in the private use area in order.
  if (lead >= kFirstUserDefinedLead && lead <= kLastUserDefinedLead) {
    return static_cast<char16_t>(kUserDefinedStart +
                                 (lead - kFirstUserDefinedLead) * cp932_table::kTrailCount + column);
  }
  unsigned char row = cp932_table::kRowOfLead[lead];
  if (row == cp932_table::kNoRow) return kReplacementChar;
  char16_t c = cp932_table::kRows[row][column];
  return c != 0 ? c : kReplacementChar;
}

void AppendUtf8(char16_t c, std::string* utf8) {
  if (c < 0x80) {
    utf8->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    utf8->push_back(static_cast<char>(0xC0 | (c >> 6)));
    utf8->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    utf8->push_back(static_cast<char>(0xE0 | (c >> 12)));
    utf8->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    utf8->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace platform
