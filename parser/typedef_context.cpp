#include "parser/typedef_context.h"

#include <string>
#include <string_view>

#include "text/char_tests.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

// The typedef's current name as a t record, unless a body's "}" was the
// last thing recorded.
void RecordTypedefName(ScanState& scan) {
  std::string_view last = scan.record_text.get();
  if (!last.empty() && !Contains(last, '}')) scan.AddLineRecord(scan.current_name.get(), 't');
}

// A token of the typedef at depth 0, outside brackets, that neither ends a
// name nor opens a parameter list.
void TakeTypedefWord(ScanState& scan, std::string_view token) {
  TypedefState& state = scan.typedef_state;
  if (token == "<"sv) {
    ++state.angle_depth;
  } else if (token == ">"sv) {
    if (state.angle_depth > 0) --state.angle_depth;
  } else if (token == "struct"sv || token == "union"sv) {
    state.tag_kind = 's';
  } else if (token == "enum"sv) {
    state.tag_kind = 'g';
    state.enum_keyword = true;
  } else if (token == "{"sv && state.enum_keyword) {
    state.enum_keyword = false;
    state.enum_body = true;
    scan.DropDeclaration();
    scan.statement_tokens.emplace_back("enum");
  }
  if (!scan.name_seen) scan.current_name.SetView(token);
}

// The enumerators come out as the enumeration's; the typedef's names after
// the body go on from the current name of before.
void CloseTypedefEnumBody(ScanState& scan) {
  scan.typedef_state.enum_body = false;
  std::string before(scan.current_name.get());
  scan.EmitEnumerators(";"sv);
  scan.current_name.Own().assign(before);
  scan.DropDeclaration();
}

}  // namespace

// Each name of the typedef is the last word at depth 0 outside parentheses
// before its "," or ";", or before its first "["; the last word in
// parentheses (after their "*", if one came), followed by a parameter list,
// names a function pointer's or a function's type. The
// word after "struct", "union" or "enum" names the tag, and the body of a
// typedef'd enumeration is collected as an enumeration's is.
void TakeTypedef(ScanState& scan, const ScanToken& token) {
  TypedefState& state = scan.typedef_state;
  ScanDepths& depths = scan.depths;
  const bool group_closed = state.group_closed;
  const char tag_kind = state.tag_kind;
  state.group_closed = false;
  state.tag_kind = 0;
  std::string_view text = token.text;
  // The depth of the typedef's own words: 0, or 1 in a class body.
  const std::int32_t base = state.base_depth;
  if (depths.brace() == base && depths.paren() == 0) {
    if (tag_kind != 0 && StartsAsName(text)) scan.AddLineRecord(text, tag_kind);
    if (text == ";"sv) {
      RecordTypedefName(scan);
      if (!scan.EndContext()) {
        scan.name_seen = false;
        scan.EndStatementAtNextLine();
      }
    } else if (text == "("sv) {
      if (group_closed && !state.pointer_name.empty() && !scan.name_seen) {
        scan.current_name.Own().assign(state.pointer_name);
        scan.name_seen = true;
      }
      state.pointer_name.clear();
    } else if (text == "["sv) {
      scan.name_seen = true;
    } else if (text == ","sv && depths.bracket() == 0 && state.angle_depth == 0) {
      RecordTypedefName(scan);
      scan.name_seen = false;
    } else if (depths.bracket() == 0) {
      TakeTypedefWord(scan, text);
    }
  } else if (depths.brace() == base && depths.paren() == 1) {
    if (text == "*"sv) {
      state.pointer_name.clear();
    } else if (StartsAsName(text)) {
      // "(CALLBACK *DLGPROC)", and with a macro for the "*", "(APIENTRYP
      // PFNGLCLEARPROC)"; a "*" forgets the words before it.
      state.pointer_name.assign(text);
    }
  } else if (state.enum_body && depths.brace() == base + 1 && text != "}"sv) {
    scan.CollectEnumBodyToken(text);
  }
  depths.CountBraces(token.counts);
  depths.CountParens(token.counts);
  if (state.enum_body && depths.brace() == base) CloseTypedefEnumBody(scan);
  if (text == ")"sv && depths.brace() == base && depths.paren() == 0) state.group_closed = true;
}
