#include "parser/nested_context.h"

#include <string_view>

#include "parser/class_name.h"
#include "parser/statement_level.h"
#include "text/char_tests.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

// A class, structure or union declared in a class body: its first word is
// its name; a ";" or "(" before any body makes it part of a member ("class
// X;", "struct tm* Get();"); the body is passed over; the words after it
// are the members it declares (V).
void TakeNested(ScanState& scan, const ScanToken& token) {
  NestedState& state = scan.nested_state;
  ScanDepths& depths = scan.depths;
  std::string_view text = token.text;
  switch (state.phase) {
    case NestedState::Phase::kHead:
      if (!state.name_taken && StartsAsName(text)) {
        std::string_view name = ClassNameFrom(scan, scan.token_index);
        if (name.empty()) name = text.substr(0, text.find(':'));
        scan.AddLineRecord(name, state.kind);
        state.name_taken = true;
      }
      if (text == "{"sv) {
        state.phase = NestedState::Phase::kBody;
        scan.DropDeclaration();
        scan.depths.CountBraces(token.counts);
      } else if (text == ";"sv || text == "("sv) {
        scan.PopContext();
        TakeStatementLevel(scan, token);
      } else {
        scan.record_text.SetView(text);
        scan.depths.CountBraces(token.counts);
        TakeStatementLevel(scan, token);
      }
      return;
    case NestedState::Phase::kBody:
      scan.depths.CountBraces(token.counts);
      if (depths.brace() == state.base_depth) state.phase = NestedState::Phase::kTail;
      return;
    case NestedState::Phase::kTail:
      scan.depths.CountBraces(token.counts);
      if (depths.brace() < state.base_depth) {
        scan.PopContext();
      } else if (text == "["sv) {
        ++state.bracket_depth;
      } else if (text == "]"sv) {
        --state.bracket_depth;
      } else if (text == ","sv || text == ";"sv) {
        if (!state.declarator.empty()) scan.AddLineRecord(state.declarator, 'V');
        state.declarator.clear();
        if (text == ";"sv) {
          scan.PopContext();
          scan.EndStatement();
        }
      } else if (state.bracket_depth == 0 && StartsAsName(text)) {
        state.declarator.assign(text);
      }
      return;
  }
}
