#include "parser/com_interfaces.h"

#include <string_view>

#include "text/char_tests.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

bool IsText(const ScanToken* token, std::string_view text) {
  return token != nullptr && token->text == text;
}

bool IsStringLiteral(const ScanToken* token) {
  return token != nullptr && !token->text.empty() && token->text[0] == '"';
}

// The index after "( S )" at `open`, S one string literal; 0 when the
// tokens there are not that.
std::size_t AfterUuid(const ScanState& scan, std::size_t open) {
  if (IsText(scan.TokenAt(open), "("sv) && IsStringLiteral(scan.TokenAt(open + 1)) &&
      IsText(scan.TokenAt(open + 2), ")"sv)) {
    return open + 3;
  }
  return 0;
}

// The index after an optional DECLSPEC_NOVTABLE at `at`.
std::size_t AfterNoVtable(const ScanState& scan, std::size_t at) {
  return IsText(scan.TokenAt(at), "DECLSPEC_NOVTABLE"sv) ? at + 1 : at;
}

// The index after a MIDL head, 0 when the line begins with none.
std::size_t AfterMidlHead(const ScanState& scan) {
  const ScanToken* first = scan.TokenAt(0);
  if (first == nullptr) return 0;
  std::size_t after = 0;
  if (first->text == "MIDL_INTERFACE"sv) {
    after = AfterUuid(scan, 1);
    return after == 0 ? 0 : AfterNoVtable(scan, after);
  }
  if (first->text == "interface"sv && IsText(scan.TokenAt(1), "DECLSPEC_UUID"sv)) {
    after = AfterUuid(scan, 2);
    return after == 0 ? 0 : AfterNoVtable(scan, after);
  }
  if (first->text == "DECLSPEC_UUID"sv) {
    after = AfterUuid(scan, 1);
    if (after != 0 && IsText(scan.TokenAt(after), "DECLSPEC_NOVTABLE"sv)) return after + 1;
  }
  return 0;
}

}  // namespace

std::size_t TakeInterfaceHead(ScanState& scan) {
  if (scan.depths.brace() != 0 || scan.top() != ContextKind::None) return 0;
  if (std::size_t after = AfterMidlHead(scan); after != 0) {
    scan.PushContext(ContextKind::Class);
    scan.name_seen = false;
    scan.DropDeclaration();
    return after;
  }
  const ScanToken* first = scan.TokenAt(0);
  const ScanToken* name = scan.TokenAt(2);
  if (first == nullptr || !IsText(scan.TokenAt(1), "("sv) || name == nullptr ||
      !StartsAsName(name->text)) {
    return 0;
  }
  const bool head = first->text == "DECLARE_INTERFACE"sv
                        ? IsText(scan.TokenAt(3), ")"sv)
                        : (first->text == "DECLARE_INTERFACE_"sv ||
                           first->text == "DECLARE_INTERFACE_IID_"sv) &&
                              IsText(scan.TokenAt(3), ","sv);
  if (!head) return 0;
  scan.AddLineRecord(name->text, 'c');
  scan.PushContext(ContextKind::Class);
  scan.name_seen = true;
  return scan.BalancingParen(1) + 1;
}

bool StructHasBase(const ScanState& scan) {
  const ScanToken* next = scan.TokenAt(scan.token_index + 1);
  if (next == nullptr) return false;
  std::string_view name = next->text;
  if (StartsAsName(name) && name.find(':') != std::string_view::npos &&
      name.find(':') == name.rfind(':')) {
    return true;
  }
  const ScanToken* second = scan.TokenAt(scan.token_index + 2);
  return second != nullptr && !second->text.empty() && second->text[0] == ':' &&
         second->text.substr(0, 2) != "::"sv;
}

bool PassOverMethodMacro(ScanState& scan, const ScanToken& token) {
  if (token.text != "STDMETHOD"sv && token.text != "STDMETHOD_"sv) return false;
  const std::size_t open = scan.token_index + 1;
  if (!IsText(scan.TokenAt(open), "("sv)) return false;
  std::size_t name = ScanState::kNoToken;
  std::size_t i = open + 1;
  for (const ScanToken* t = scan.TokenAt(i); t != nullptr && t->text != ")"sv;
       t = scan.TokenAt(++i)) {
    if (StartsAsName(t->text)) name = i;
  }
  scan.PassOverTokens(scan.BalancingParen(open), name);
  return true;
}
