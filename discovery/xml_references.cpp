#include "discovery/xml_references.h"

#include <cstdint>

namespace {

struct NamedReference {
  std::string_view name;  // between "&" and ";"
  char character;
};

constexpr NamedReference kNamed[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

constexpr std::uint32_t kLastCharacter = 0x10FFFF;

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point of the numeric reference body `body` ("65", "x41");
// false when it is not well formed or names no allowed character.
bool NumericCharacter(std::string_view body, std::uint32_t* code) {
  int base = 10;
  if (!body.empty() && body[0] == 'x') {
    base = 16;
    body.remove_prefix(1);
  }
  if (body.empty()) return false;
  std::uint32_t value = 0;
  for (char c : body) {
    int digit = DigitValue(c, base);
    // Once past the last character the value only grows: stopping there
    // also keeps the sum from overflowing.
    if (digit < 0 || value > kLastCharacter) return false;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  if (value == 0 || value > kLastCharacter || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *code = value;
  return true;
}

void AppendUtf8(std::uint32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Appends the character of the reference body (between "&" and ";");
// false, with nothing appended, when it names none.
bool AppendReference(std::string_view body, std::string* out) {
  for (const NamedReference& named : kNamed) {
    if (body == named.name) {
      out->push_back(named.character);
      return true;
    }
  }
  std::uint32_t code = 0;
  if (body.empty() || body[0] != '#' || !NumericCharacter(body.substr(1), &code)) return false;
  AppendUtf8(code, out);
  return true;
}

}  // namespace

std::string DecodeXmlReferences(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  std::size_t i = 0;
  while (i < value.size()) {
    std::size_t amp = value.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(value.substr(i, amp - i));
    // A reference never holds another "&": "&&amp;" is a lone "&", then one.
    std::size_t stop = value.find_first_of("&;", amp + 1);
    if (stop != std::string_view::npos && value[stop] == ';' &&
        AppendReference(value.substr(amp + 1, stop - amp - 1), &out)) {
      i = stop + 1;
    } else {
      out.push_back('&');
      i = amp + 1;
    }
  }
  if (i < value.size()) out.append(value.substr(i));
  return out;
}
