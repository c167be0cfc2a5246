#include "parser/extern_context.h"

#include <string_view>

#include "parser/statement_level.h"
#include "text/word_list.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

// No token here counts braces: the "{" of a linkage block ends the context
// uncounted, so the block's declarations are read at the depth around it;
// its "}" is paired with it (TakeGeneral). An extern variable's tokens are
// collected and analysed at its ";" (V, T); a function's name is the token
// before its "(" (x), and its parameter list is passed over, over as many
// lines as it takes, up to the ";" after it.
void TakeExtern(ScanState& scan, const ScanToken& token, const ScanToken* previous) {
  ExternState& state = scan.extern_state;
  state.first_on_line = false;
  std::string_view text = token.text;
  if (state.in_parens) {
    if (state.paren_depth > 0) {
      state.paren_depth += token.counts.parens;
    } else if (text == ";"sv || (scan.token_index == 0 && text[0] == '#')) {
      // A directive line ends a head that never came to its ";" (the
      // value of a macro written "# define").
      scan.EndContext();
      scan.EndStatementAndLine();
    } else if (text == "{"sv) {
      // A function defined here: its body is read as any other.
      scan.EndContext();
      scan.EndStatement();
      TakeGeneral(scan, token);
    }
    return;
  }
  if (text[0] == '(') {
    // A "(" first on its line has no name before it.
    if (previous != nullptr) scan.AddLineRecord(previous->text, 'x');
    state.in_parens = true;
    state.paren_depth = 1;
    return;
  }
  if (!state.linkage && text == ";"sv) {
    scan.statement_tokens = state.tokens;
    scan.statement_tokens.emplace_back(";");
    scan.EmitDeclaredNames(ScanState::Collected::kDeclaration);
  }
  if (!MatchListWord(text, ";,{").empty()) {
    if (text == "{"sv) scan.depths.OpenUncountedBlock();
    scan.EndContext();
    scan.EndStatementAndLine();
    return;
  }
  if (state.linkage) return;
  if (text == "<"sv) {
    ++state.angle_depth;
  } else if (text == ">"sv) {
    if (state.angle_depth > 0) --state.angle_depth;
  } else if (state.angle_depth == 0) {
    state.tokens.emplace_back(text);
    scan.RegisterToken(text);
  }
}
