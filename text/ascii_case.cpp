#include "text/ascii_case.h"

#include <algorithm>

#include "text/shift_jis.h"

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
  }
  return true;
}

bool EqualsNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(a[i])) {
      if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
      ++i;
      continue;
    }
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
  }
  return true;
}

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size()) return false;
  std::size_t dot = name.size() - extension.size() - 1;
  return name[dot] == '.' && EqualsIgnoringAsciiCase(name.substr(dot + 1), extension);
}

bool IsListedIgnoringCase(std::string_view extension, const WordList& list) {
  for (const std::string& entry : list) {
    if (EqualsIgnoringAsciiCase(extension, entry)) return true;
  }
  return false;
}

bool NameBefore(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(FoldAsciiCase(a[i]));
    unsigned char y = static_cast<unsigned char>(FoldAsciiCase(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}
