#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace platform {

namespace {

bool IsAsciiLetterCaseless(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

// "UTF-8" and "utf8", in any letter case.
bool IsUtf8Name(std::string_view name) {
  for (std::string_view form : {"utf-8", "utf8"}) {
    if (name.size() == form.size() &&
        std::equal(name.begin(), name.end(), form.begin(), IsAsciiLetterCaseless)) {
      return true;
    }
  }
  return false;
}

// The character set a locale's name gives: "ja_JP.UTF-8@mod" gives "UTF-8".
std::string_view CodesetOfName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view codeset = name.substr(dot + 1);
  return codeset.substr(0, codeset.find('@'));
}

// The name of the locale the environment chooses for the character type.
std::string_view EnvironmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// Whether the user's locale shows text as UTF-8. It is looked up in a
// locale object of its own: the process's C locale, which the rest of the
// program relies on, stays as it is.
bool LocaleIsUtf8() {
  static const bool utf8 = [] {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale != static_cast<locale_t>(0)) {
      bool is_utf8 = IsUtf8Name(nl_langinfo_l(CODESET, locale));
      freelocale(locale);
      return is_utf8;
    }
    // A locale the system lacks (often so in containers): its name still
    // says what the terminal shows.
    return IsUtf8Name(CodesetOfName(EnvironmentLocale()));
  }();
  return utf8;
}

}  // namespace

bool IsPersonsTerminal(StdStream stream) {
  return isatty(fileno(FileOf(stream))) == 1 && LocaleIsUtf8();
}

void ShowOnTerminal(StdStream stream, const ConsoleText& text, Cp932Decoder* own) {
  std::string utf8 = ForUtf8Terminal(text, own);
  std::fwrite(utf8.data(), 1, utf8.size(), FileOf(stream));
}

}  // namespace platform
