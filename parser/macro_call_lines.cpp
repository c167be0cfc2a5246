#include "parser/macro_call_lines.h"

#include "text/char_tests.h"
#include "text/user_name.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

bool IsInterfaceHead(std::string_view word) {
  return word == "MIDL_INTERFACE"sv || word == "DECLSPEC_UUID"sv ||
         word == "DECLARE_INTERFACE"sv || word == "DECLARE_INTERFACE_"sv ||
         word == "DECLARE_INTERFACE_IID_"sv;
}

}  // namespace

bool IsMacroCallLine(const ScanState& scan) {
  // The cheap tests first: most lines fail one of them.
  const ScanToken* open = scan.TokenAt(1);
  if (open == nullptr || open->text != "("sv || scan.LastToken()->text != ")"sv) return false;
  const std::int32_t brace = scan.depths.brace();
  const bool at_file_level = scan.top() == ContextKind::None && brace == 0;
  const bool in_class_body = scan.top() == ContextKind::Class && brace == 1;
  if (!(at_file_level || in_class_body) || scan.depths.paren() != 0 || scan.after_paren ||
      scan.in_template_args) {
    return false;
  }
  if (!scan.statement_tokens.empty() && scan.statement_tokens.back() == "="sv) return false;
  std::string_view name = scan.TokenAt(0)->text;
  if (!StartsAsName(name) || !IsUserName(name) || IsInterfaceHead(name)) return false;
  // The "(" is balanced by the last token and by no token before it.
  int depth = 0;
  std::size_t i = 1;
  for (const ScanToken* token = open; token != nullptr; token = scan.TokenAt(++i)) {
    if (token->text == ";"sv) return false;
    depth += token->counts.parens;
    if (depth <= 0) return scan.TokenAt(i + 1) == nullptr;
  }
  return false;
}

bool EndsMacroCallLine(std::string_view first) {
  if (first.empty()) return false;
  if (first[0] == '#' || first == "}"sv) return true;
  if (!StartsAsName(first)) return false;
  return first != "const"sv && first != "volatile"sv && first != "throw"sv &&
         first != "noexcept"sv && first != "override"sv && first != "final"sv &&
         first != "try"sv;
}
