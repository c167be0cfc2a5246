#include "text/user_name.h"

#include <iterator>

namespace {

using std::string_view_literals::operator""sv;

// The keywords of C++17 (its table of keywords and the alternative tokens
// spelled as words), and those of the Microsoft compiler that headers
// written for it use; sorted, so the words of one first byte stand
// together.
constexpr std::string_view kReservedWords[] = {
    "__asm"sv,        "__based"sv,        "__cdecl"sv,        "__declspec"sv,
    "__except"sv,     "__fastcall"sv,     "__finally"sv,      "__forceinline"sv,
    "__inline"sv,     "__int16"sv,        "__int32"sv,        "__int64"sv,
    "__int8"sv,       "__leave"sv,        "__stdcall"sv,      "__try"sv,
    "alignas"sv,      "alignof"sv,        "and"sv,            "and_eq"sv,
    "asm"sv,          "auto"sv,           "bitand"sv,         "bitor"sv,
    "bool"sv,         "break"sv,          "case"sv,           "catch"sv,
    "char"sv,         "char16_t"sv,       "char32_t"sv,       "class"sv,
    "compl"sv,        "const"sv,          "const_cast"sv,     "constexpr"sv,
    "continue"sv,     "decltype"sv,       "default"sv,        "delete"sv,
    "do"sv,           "double"sv,         "dynamic_cast"sv,   "else"sv,
    "enum"sv,         "explicit"sv,       "export"sv,         "extern"sv,
    "false"sv,        "float"sv,          "for"sv,            "friend"sv,
    "goto"sv,         "if"sv,             "inline"sv,         "int"sv,
    "long"sv,         "mutable"sv,        "namespace"sv,      "new"sv,
    "noexcept"sv,     "not"sv,            "not_eq"sv,         "nullptr"sv,
    "operator"sv,     "or"sv,             "or_eq"sv,          "private"sv,
    "protected"sv,    "public"sv,         "register"sv,       "reinterpret_cast"sv,
    "return"sv,       "short"sv,          "signed"sv,         "sizeof"sv,
    "static"sv,       "static_assert"sv,  "static_cast"sv,    "struct"sv,
    "switch"sv,       "template"sv,       "this"sv,           "thread_local"sv,
    "throw"sv,        "true"sv,           "try"sv,            "typedef"sv,
    "typeid"sv,       "typename"sv,       "union"sv,          "unsigned"sv,
    "using"sv,        "virtual"sv,        "void"sv,           "volatile"sv,
    "wchar_t"sv,      "while"sv,          "xor"sv,            "xor_eq"sv,
};
static_assert(std::size(kReservedWords) == 84 + 16, "84 of C++17 and 16 of the compiler");

constexpr bool IsSorted() {
  for (std::size_t i = 1; i < std::size(kReservedWords); ++i) {
    if (!(kReservedWords[i - 1] < kReservedWords[i])) return false;
  }
  return true;
}
static_assert(IsSorted(), "the words of one first byte must stand together");

// What each byte may be in a name: 1 its first byte or a later one, 2 only
// a later one (a digit), 0 neither.
struct NameBytes {
  unsigned char role[256];
  constexpr NameBytes() : role() {
    for (int c = 0; c < 256; ++c) {
      bool starts = c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c > 0x7F;
      role[c] = starts ? 1 : (c >= '0' && c <= '9') ? 2 : 0;
    }
  }
};
constexpr NameBytes kNameBytes;

// The reserved words that begin with each byte: [first, last) of the list.
struct FirstBytes {
  unsigned char first[256];
  unsigned char last[256];
  constexpr FirstBytes() : first(), last() {
    for (std::size_t i = std::size(kReservedWords); i-- > 0;) {
      auto c = static_cast<unsigned char>(kReservedWords[i][0]);
      first[c] = static_cast<unsigned char>(i);
      if (last[c] == 0) last[c] = static_cast<unsigned char>(i + 1);
    }
  }
};
constexpr FirstBytes kFirstBytes;

bool IsReservedWord(std::string_view word) {
  auto c = static_cast<unsigned char>(word[0]);
  for (std::size_t i = kFirstBytes.first[c]; i < kFirstBytes.last[c]; ++i) {
    if (kReservedWords[i] == word) return true;
  }
  return false;
}

}  // namespace

bool IsUserName(std::string_view keyword) {
  if (keyword.empty() || kNameBytes.role[static_cast<unsigned char>(keyword[0])] != 1) {
    return false;
  }
  for (char c : keyword.substr(1)) {
    if (kNameBytes.role[static_cast<unsigned char>(c)] == 0) return false;
  }
  return !IsReservedWord(keyword);
}
