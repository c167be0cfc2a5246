#include "parser/statement_prefixes.h"

#include <string_view>

#include "text/word_splitter.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

// A delimiter of the splitter is a token of one byte.
bool IsDelimiterToken(std::string_view token) {
  return token.size() == 1 && WordDelimiters.find(token[0]) != std::string_view::npos;
}

}  // namespace

bool StatementPrefixes::PassesOver(std::string_view token) {
  // "operator<", "operator<<=", "operator->": the symbols are delimiters;
  // the "(" of the parameters, or any word ("operator new"), ends the name.
  if (in_operator_name_ && (token == "("sv || !IsDelimiterToken(token))) {
    in_operator_name_ = false;
  }
  if (token == "operator"sv) in_operator_name_ = true;
  return false;
}
