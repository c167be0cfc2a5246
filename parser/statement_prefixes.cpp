#include "parser/statement_prefixes.h"

#include <cstdint>
#include <string_view>

#include "text/char_tests.h"
#include "text/diagnostics.h"
#include "text/shift_jis.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

// A delimiter of the splitter is a token of one byte.
bool IsDelimiterToken(std::string_view token) {
  return token.size() == 1 && WordDelimiters.find(token[0]) != std::string_view::npos;
}

// STDAPI_, LWSTDAPI_, WINOLEAPI_: capitals, digits and "_", the last "_".
// Not the words of a COM interface's head and methods, which name what
// they declare in their parentheses.
bool IsWrapperWord(std::string_view token) {
  if (!StartsAsName(token) || !EndsWithChar(token, '_')) return false;
  if (token == "STDMETHOD_"sv || token == "DECLARE_INTERFACE_"sv ||
      token == "DECLARE_INTERFACE_IID_"sv) {
    return false;
  }
  for (char c : token) {
    if (!(c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// The macros that wrap the parameters of a prototype, for compilers
// without them.
bool IsPrototypeMacro(std::string_view token) {
  return token == "OF"sv || token == "__P"sv || token == "_ANSI_ARGS_"sv || token == "PARAMS"sv;
}

// False when the bytes after a "(" are surely not one word and ")": most
// "(" at depth 0 open a parameter list, which this tells without splitting.
// A word is a run of bytes that are no blank, delimiter, quote, backslash
// or double-byte character; where one of the last three comes, only the
// splitter can tell.
bool MayHoldOneWord(std::string_view rest) {
  std::size_t i = SkipBlanks(rest, 0);
  if (i == rest.size() || !(StartsAsName(rest.substr(i)) || IsLeadByte(rest[i]))) return false;
  auto special = [](char c) { return c == '"' || c == '\'' || c == '\\' || IsLeadByte(c); };
  while (i < rest.size() && !IsBlank(rest[i]) && !special(rest[i]) &&
         WordDelimiters.find(rest[i]) == std::string_view::npos) {
    ++i;
  }
  i = SkipBlanks(rest, i);
  return i < rest.size() && (rest[i] == ')' || special(rest[i]));
}

// The rest of a line the splitter took is shorter still, so it is never
// refused and nothing is said.
class NoDiagnostics final : public Diagnostics {
 public:
  void Report(std::string_view) override {}
};

}  // namespace

bool StatementPrefixes::PassesOver(std::string_view token, std::int32_t brace,
                                   std::int32_t paren, bool first) {
  // "operator<", "operator<<=", "operator->": the symbols are delimiters;
  // the "(" of the parameters, or any word ("operator new"), ends the name.
  if (in_operator_name_ && (token == "("sv || !IsDelimiterToken(token))) {
    in_operator_name_ = false;
  }
  if (token == "operator"sv) in_operator_name_ = true;

  if (in_wrapper_) {
    // A ";" or a brace ends a wrapper left open: its statement goes on
    // with that token.
    if (token == ";"sv || brace != wrapper_brace_) {
      in_wrapper_ = false;
    } else {
      if (token == "("sv) {
        ++wrapper_parens_;
      } else if (token == ")"sv && --wrapper_parens_ == 0) {
        in_wrapper_ = false;
      }
      return true;
    }
  }
  if (token == ")"sv && token.data() == name_close_) {
    name_close_ = nullptr;
    return true;
  }
  if (paren == 0 &&
      (token == "__declspec"sv || token == "__attribute__"sv || (first && IsWrapperWord(token))) &&
      NextIs(token, "("sv)) {
    in_wrapper_ = true;
    wrapper_parens_ = 0;
    wrapper_brace_ = brace;
    return true;
  }
  // "int ZEXPORT deflate OF((z_streamp strm));": the parameters are the
  // inner parentheses, read as usual.
  if (paren == 0 && !first && IsPrototypeMacro(token)) {
    LookAhead(token, 2);
    if (ahead_.size() == 2 && ahead_[0] == "("sv && ahead_[1] == "("sv) return true;
  }
  // "LUA_API int (lua_gettop) (lua_State *L);": the name is read as if
  // its parentheses were not there.
  if (paren == 0 && token == "("sv && MayHoldOneWord(RestAfter(token))) {
    LookAhead(token, 3);
    if (ahead_.size() == 3 && StartsAsName(ahead_[0]) && ahead_[1] == ")"sv &&
        ahead_[2] == "("sv) {
      name_close_ = ahead_[1].data();
      return true;
    }
  }
  return false;
}

bool StatementPrefixes::NextIs(std::string_view token, std::string_view next) {
  LookAhead(token, 1);
  return !ahead_.empty() && ahead_[0] == next;
}

std::string_view StatementPrefixes::RestAfter(std::string_view token) const {
  // A token is a view of the line, but for one the splitter copied out (it
  // left a double-byte character out), which is no token looked for here.
  const auto begin = reinterpret_cast<std::uintptr_t>(line_.data());
  const auto at = reinterpret_cast<std::uintptr_t>(token.data());
  if (at < begin || at - begin > line_.size() || token.size() > line_.size() - (at - begin)) {
    return {};
  }
  return line_.substr(at - begin + token.size());
}

void StatementPrefixes::LookAhead(std::string_view token, std::size_t count) {
  // Each token ends where the splitter starts anew (a blank, a delimiter,
  // the closing quote of a literal), so the rest splits as it did whole.
  wanted_ = count;
  NoDiagnostics quiet;
  SplitWordsInto(RestAfter(token), &ahead_, WordDelimiters, &quiet, this);
}
